#pragma once
// Keeps a localization scope in step with the language and digit settings of a container: each change
// rebuilds the chain for the current pair (the digit setting has already written DisplayDigits::current).
#include "app/core/l10n/language_settings.h"
#include "app/core/l10n/localization_chain.h"

#include <memory>

class L10nSettingsBinding {
public:
    L10nSettingsBinding(fw::ProviderContainer& container, L10nScope& scope);

    // A scope built from the container's current settings.
    static std::unique_ptr<L10nScope> makeScope(fw::ProviderContainer& container, QObject* parent = nullptr);

private:
    void rebuild();

    fw::ProviderContainer& container_;
    QPointer<L10nScope> scope_;
    fw::Subscription language_;
    fw::Subscription numerals_;
};
