/*
 * Listens to the language and digit settings and, when either changes, hands the scope both
 * current values. The constructor rebuilds once as well, so a scope made from earlier settings
 * catches up.
 */
#include "app/core/l10n/l10n_binding.h"

L10nSettingsBinding::L10nSettingsBinding(fw::ProviderContainer& container, L10nScope& scope)
    : container_(container),
      scope_(&scope),
      language_(container.listen(languageProvider,
                                 [this](const std::optional<AppLanguage>&, const AppLanguage&) { rebuild(); })),
      numerals_(container.listen(numeralsSettingProvider,
                                 [this](const std::optional<Numerals>&, const Numerals&) { rebuild(); })) {
    rebuild();
}

std::unique_ptr<L10nScope> L10nSettingsBinding::makeScope(fw::ProviderContainer& container, QObject* parent) {
    return std::make_unique<L10nScope>(container.read(languageProvider),
                                       localizationsDelegatesFor(container.read(numeralsSettingProvider)), parent);
}

void L10nSettingsBinding::rebuild() {
    // The scope is held by a QPointer: once it has been deleted, later setting changes end here.
    if (!scope_) return;
    scope_->rebuild(container_.read(languageProvider),
                    localizationsDelegatesFor(container_.read(numeralsSettingProvider)));
}
