/*
 * Composes the shell's short texts from localized strings without keeping any state. ShellModel
 * passes in the current localizations and, for tab names, digits it has already shaped, so its
 * labels, tooltips and spoken names all come from here.
 */
#include "app/features/shell/presentation/shell_texts.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/routing/app_router.h"
#include "app/core/widgets/avatar_rules.h"

namespace ShellTexts {

QString avatarInitial(const QString& name) {
    // Trimming comes first, so " anna" gives "A" and a name of spaces alone leaves no grapheme and
    // falls back to "?".
    const QString first = AppAvatar::firstGrapheme(name.trimmed());
    return first.isEmpty() ? QStringLiteral("?") : first.toUpper();
}

QString accountTypeLabel(const AppLocalizations& l10n, const QString& accountType) {
    if (accountType == u"business") return l10n.accountsTexts().accountTypeBusiness();
    if (accountType == u"personal") return l10n.accountsTexts().accountTypePersonal();
    return {};
}

QString withShortcut(const AppLocalizations& l10n, const QString& label, const QString& keys) {
    return l10n.frameTexts().desktopShortcutHint(label, QChar(kLri) + keys + QChar(kPdi));
}

QString tabSpokenName(const AppLocalizations& l10n, int tab, int count, const QString& digits) {
    // The last branch takes every other number, so an out-of-range tab would be named like the me
    // tab.
    const QString label = tab == int(MainTab::home)      ? l10n.frameTexts().navHome()
                          : tab == int(MainTab::debts)   ? l10n.frameTexts().navDebts()
                          : tab == int(MainTab::friends) ? l10n.frameTexts().navFriends()
                                                         : l10n.frameTexts().navMe();
    if (count < 1) return label;
    // The two phrases take the number itself, not the digits: 3 on the debts tab gives the label,
    // ", " and waitingBadge(3).
    const QString phrase = tab == int(MainTab::debts)     ? l10n.frameTexts().waitingBadge(count)
                           : tab == int(MainTab::friends) ? l10n.frameTexts().requestsBadge(count)
                                                          : digits;
    return label + QStringLiteral(", ") + phrase;
}

}  // namespace ShellTexts
