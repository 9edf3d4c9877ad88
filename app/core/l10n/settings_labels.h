#pragma once
// How the settings rows and sheets (and the home's balances) name the current choices, in the given catalog.
#include "app/core/l10n/numerals.h"
#include "app/core/money/currency.h"
#include "app/core/theme/app_theme_mode.h"

#include <QString>

class AppLocalizations;  // the generated catalog; its users include it

// The name followed by sample digits of the style; the samples are fixed and never reshaped.
QString numeralsLabel(const AppLocalizations& l10n, Numerals value);
QString currencyLabel(const AppLocalizations& l10n, Currency currency);
QString themeLabel(const AppLocalizations& l10n, ThemeMode mode);
