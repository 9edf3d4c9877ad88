#pragma once
// The digit-shaping facade: a catalog whose every message is the wrapped catalog's finished message passed
// through displayDigits. Every typed member of AppLocalizations goes through compose(), so this one override
// covers all of them; arguments reach the wrapped catalog unchanged (plural forms are chosen on raw counts).
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/generated/app_localizations_base.h"

#include <memory>

class DigitLocalizations final : public AppLocalizations {
public:
    explicit DigitLocalizations(std::shared_ptr<const AppLocalizations> wrapped);
    const AppLocalizations& wrapped() const { return *wrapped_; }

protected:
    QString compose(int id, std::span<const L10nArg> args) const override;

private:
    std::shared_ptr<const AppLocalizations> wrapped_;
};

// The language's catalog behind the digit facade, for work without the localization chain (home widgets): its
// texts follow the process-wide digit setting.
std::shared_ptr<const AppLocalizations> localizationsFor(AppLanguage language);
