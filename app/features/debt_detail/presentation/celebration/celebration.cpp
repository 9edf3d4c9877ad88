/*
 * Opens the full-screen celebration for a cleared debt and, if the user chose to share, goes on to
 * the share card. Everything that needs the context is fetched before the wait; afterwards the
 * context is checked again.
 */
#include "app/features/debt_detail/presentation/celebration/celebration.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"

#include <QPointer>

namespace {
const QmlFile kCelebrationDialog("DebtDetail", "celebration/CelebrationDialog.qml");
}  // namespace

QUrl celebrationDialogUrl() { return kCelebrationDialog; }

QString celebrationBody(const Debt& debt, const AppLocalizations& l10n) {
    const QString title = isolate(debt.title);
    const QString name = isolate(debt.otherParty.name);
    return debt.type == DebtType::open ? l10n.frameTexts().celebrateBodyClosed(title, name)
                                       : l10n.frameTexts().celebrateBody(title, name);
}

QCoro::Task<void> showCelebration(QObject* context, Debt debt) {
    if (!context) co_return;
    // The context may be destroyed while the dialog is open; this pointer then turns null and the
    // push is skipped.
    QPointer<QObject> alive = context;
    const auto l10n = catalogFor(context);
    fw::ProviderContainer* c = containerFor(context);
    QPointer<fw::SheetHost> host = fw::rootSheetHost();
    // With no root sheet host there is nowhere to show the dialog, so the coroutine ends and
    // nothing is shared.
    if (!host) co_return;
    const auto choice = co_await host->openTyped<QString>(celebrationDialogUrl(),
                                                          {{QStringLiteral("body"), celebrationBody(debt, *l10n)}},
                                                          fw::SheetHost::Presentation::fullScreen);
    // The dialog is gone by now, so going back from the share card returns to the debt without it.
    if (alive && c && choice == QStringLiteral("share"))
        c->read(routerProvider)->router().push(QStringLiteral("/share/cleared"));
}
