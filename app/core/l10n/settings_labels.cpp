/*
 * Turns a settings value into its display name from the catalog passed in, so the result follows
 * that catalog's language and nothing is stored here.
 */
#include "app/core/l10n/settings_labels.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"

QString numeralsLabel(const AppLocalizations& l10n, Numerals value) {
    // The escapes are the Arabic-Indic digits 1, 2 and 3, the same number as the western sample.
    return value == Numerals::eastern ? l10n.frameTexts().numeralsEastern() + QStringLiteral(" (\u0661\u0662\u0663)")
                                      : l10n.frameTexts().numeralsWestern() + QStringLiteral(" (123)");
}

QString currencyLabel(const AppLocalizations& l10n, Currency currency) {
    return currency == Currency::usd ? l10n.frameTexts().currencyUsd() : l10n.frameTexts().currencyIqd();
}

QString themeLabel(const AppLocalizations& l10n, ThemeMode mode) {
    switch (mode) {
    case ThemeMode::light: return l10n.frameTexts().themeLight();
    case ThemeMode::dark: return l10n.frameTexts().themeDark();
    case ThemeMode::system: break;
    }
    return l10n.frameTexts().themeSystem();
}
