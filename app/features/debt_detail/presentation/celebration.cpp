/*
 * Shows the plain paid-off sheet: the sentence is chosen by the debt's type, put into a map of
 * texts and passed to the QML sheet, and the coroutine waits until that closes.
 */
#include "app/features/debt_detail/presentation/celebration.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"

QUrl celebrationSheetUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Kivora/DebtDetail/CelebrationSheet.qml")); }

QVariantMap celebrationTexts(const AppLocalizations& l10n, const Debt& debt) {
    // Isolated so that a right-to-left title or name cannot reorder the sentence around it.
    const QString title = isolate(debt.title);
    const QString name = isolate(debt.otherParty.name);
    // An open account is closed rather than paid off.
    const QString body = debt.type == DebtType::open ? l10n.celebrateBodyClosed(title, name) : l10n.celebrateBody(title, name);
    return {{QStringLiteral("title"), l10n.celebrateTitle()},
            {QStringLiteral("message"), body},
            {QStringLiteral("doneLabel"), l10n.celebrateDone()}};
}

// The debt is taken by value, so it stays valid however the caller goes on.
QCoro::Task<void> showCelebration(QObject* context, Debt debt) {
    if (!context) co_return;
    const auto l10n = catalogFor(context);
    co_await showAppSheet<bool>(context, celebrationSheetUrl(), celebrationTexts(*l10n, debt));
}
