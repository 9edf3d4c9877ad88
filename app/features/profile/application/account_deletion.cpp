/*
 * Decides how an owner proves their identity, words a scheduled deletion and cancels it. A
 * cancellation goes to the profile repository first, and the user it returns then replaces the one
 * in the session, so whatever watches the session follows without a call from here.
 */
#include "app/features/profile/application/account_deletion.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/widgets/feedback.h"

#include <QPointer>

OwnerProofMethod ownerProofMethod(const User& user) {
    return !user.hasPassword && user.hasGoogle ? OwnerProofMethod::google : OwnerProofMethod::code;
}

QString deletionBannerText(const AppLocalizations& l10n, const PendingDeletion& deletion) {
    if (deletion.daysLeft <= 0) return l10n.profileTexts().deletionBannerToday();
    // Clamped before the narrowing cast, so a count above 2147483647 shows as that maximum instead
    // of turning into another number.
    return l10n.profileTexts().deletionBanner(int(std::min<qint64>(deletion.daysLeft, INT32_MAX)));
}

QString deletionScheduledTitle(const AppLocalizations& l10n, const PendingDeletion& deletion) {
    QString date;
    try {
        date = DateL10n::fullDate(deletion.date());
    } catch (...) { date = QChar(0x2066) + deletion.scheduledFor + QChar(0x2069); }
    return l10n.profileTexts().deletionScheduledTitle(date);
}

QCoro::Task<void> cancelAccountDeletion(QObject* context, fw::ProviderContainer& container) {
    if (!context) co_return;
    // The caller can be destroyed during the request. The session is still updated then, and just
    // the toast is dropped.
    QPointer<QObject> caller(context);
    auto repo = container.read(profileRepositoryProvider);
    auto session = container.read(sessionProvider.notifier());
    try {
        const auto answer = co_await repo->cancelDeletion();
        session->updateUser(answer.data);
    } catch (const ApiException&) {
        // Other exception types are not caught here and reach whoever awaits the task. Returning
        // at once keeps the success toast from following the failure.
        if (caller) Toast::failure(caller, std::current_exception());
        co_return;
    }
    if (caller) Toast::success(caller, catalogFor(caller)->profileTexts().deletionCancelledToast());
}
