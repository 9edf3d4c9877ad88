#include "app/features/shell/presentation/shell_texts.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/l10n/numerals.h"
#include "app/core/routing/app_router.h"
#include "app/core/widgets/avatar_rules.h"

namespace ShellTexts {

QString avatarInitial(const QString& name) {
    const QString first = AppAvatar::firstGrapheme(name.trimmed());
    return first.isEmpty() ? QStringLiteral("?") : first.toUpper();
}

QString accountTypeLabel(const AppLocalizations& l10n, const QString& accountType) {
    if (accountType == u"business") return l10n.accountTypeBusiness();
    if (accountType == u"personal") return l10n.accountTypePersonal();
    return {};
}

QString withShortcut(const AppLocalizations& l10n, const QString& label, const QString& keys) {
    return l10n.desktopShortcutHint(label, QChar(kLri) + keys + QChar(kPdi));
}

QString tabSpokenName(const AppLocalizations& l10n, int tab, int count, const QString& digits) {
    const QString label = tab == int(MainTab::home)      ? l10n.navHome()
                          : tab == int(MainTab::debts)   ? l10n.navDebts()
                          : tab == int(MainTab::friends) ? l10n.navFriends()
                                                         : l10n.navMe();
    if (count < 1) return label;
    const QString phrase = tab == int(MainTab::debts)     ? l10n.waitingBadge(count)
                           : tab == int(MainTab::friends) ? l10n.requestsBadge(count)
                                                          : digits;
    return label + QStringLiteral(", ") + phrase;
}

}  // namespace ShellTexts
