#include "app/features/shell/presentation/shell_texts.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/l10n/numerals.h"
#include "app/core/routing/app_router.h"

#include <QTextBoundaryFinder>

namespace ShellTexts {

QString avatarInitial(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("?");
    // The first grapheme: a surrogate pair, a letter with its combining marks, a joined emoji stay whole.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    return trimmed.left(end > 0 ? end : 1).toUpper();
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
