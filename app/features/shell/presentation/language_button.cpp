#include "app/features/shell/presentation/language_button.h"

#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/l10n/language_sheet.h"
#include "framework/async/detach.h"

QString LanguageButtonModel::label() const {
    // The scope's catalog is the current language's, so its own name comes from it.
    const AppLanguage language = appLanguageFromCode(l10n().localeName());
    return nativeName(language, l10n());
}

void LanguageButtonModel::open() { fw::detach(showLanguageSheet(), "[kivora.shell] language sheet"); }
