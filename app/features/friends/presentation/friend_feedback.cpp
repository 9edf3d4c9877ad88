/*
 * Sorts the error codes of friend actions into three kinds and shows the toast that fits each,
 * with texts from the context's catalog.
 */
#include "app/features/friends/presentation/friend_feedback.h"

#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/widgets/feedback.h"
#include "app/features/friends/application/friends_providers.h"

// The stale codes come from isStaleFriendCode, so the message and the refresh logic agree on them.
// Unknown codes fall into other, which shows the error itself.
FriendErrorKind friendErrorKind(const QString& code) {
    if (isStaleFriendCode(code)) return FriendErrorKind::stale;
    if (code == QLatin1String("USER_NOT_FOUND")) return FriendErrorKind::notFound;
    return FriendErrorKind::other;
}

void presentFriendError(QObject* context, const ApiException& error) {
    if (!context) return;
    const auto l10n = catalogFor(context);
    switch (friendErrorKind(error.code())) {
    case FriendErrorKind::stale:
        Toast::show(context, l10n->receiptsTexts().friendStateChanged(), ToastKind::Info);
        return;
    case FriendErrorKind::notFound: Toast::error(context, l10n->receiptsTexts().userUnavailable()); return;
    case FriendErrorKind::other: Toast::failure(context, std::make_exception_ptr(error)); return;
    }
}
