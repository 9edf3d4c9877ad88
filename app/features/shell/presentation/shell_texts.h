#pragma once
// The shell's composed texts, kept out of QML so that each rule has one place and a table test.
#include <QString>

class AppLocalizations;

namespace ShellTexts {

// The first character of the trimmed name in upper case, as the reader sees it (a whole grapheme, never half a
// surrogate pair); "?" for a blank name.
QString avatarInitial(const QString& name);
// "personal" and "business" as the account type's label; anything else none.
QString accountTypeLabel(const AppLocalizations& l10n, const QString& accountType);
// The label, then the keys in parentheses, the keys kept left to right.
QString withShortcut(const AppLocalizations& l10n, const QString& label, const QString& keys);
// What a screen reader hears for a tab: the label, then ", " and the badge phrase from a count of 1. The
// phrase of the debts tab is waitingBadge, of the friends tab requestsBadge, of the others the count itself;
// `digits` is the count already in the chosen digits.
QString tabSpokenName(const AppLocalizations& l10n, int tab, int count, const QString& digits);

}  // namespace ShellTexts
