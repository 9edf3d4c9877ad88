#pragma once
// How view models reach their texts: the catalog installed in the localization scope of their engine.
#include "app/core/l10n/app_language.h"

#include <QObject>
#include <memory>
#include <stdexcept>

class AppLocalizations;  // the generated catalog; its users include it

class L10nScope;

class L10nContext {
public:
    explicit L10nContext(const L10nScope& scope);
    // The context of an object that lives in a QML engine with an installed scope; throws std::logic_error
    // when there is none (every screen lives inside the root app).
    static L10nContext of(const QObject* objectInEngine);

    const AppLocalizations& l10n() const { return *catalog_; }
    std::shared_ptr<const AppLocalizations> catalog() const { return catalog_; }
    // Where a language decides something that is not a message: "ar" is ar, "en" is en, anything else ckb.
    AppLanguage language() const { return language_; }

private:
    std::shared_ptr<const AppLocalizations> catalog_;
    AppLanguage language_;
};
