#pragma once
// Digit handling for money texts. Display texts go through one digit shaper (the user's digit setting); until the
// language settings install theirs, texts keep western digits. Typed text is read with both Arabic-Indic forms.
#include <QString>
#include <functional>

// Shapes the digits of a finished display text (identity unless a shaper is installed).
QString moneyDisplayDigits(const QString& text);

// Installs the app's digit shaper; an empty function restores western digits.
void setMoneyDigitShaper(std::function<QString(const QString&)> shaper);

// Arabic-Indic (U+0660..U+0669) and Extended Arabic-Indic (U+06F0..U+06F9) digits become ASCII digits.
QString moneyNormalizeDigits(const QString& text);
