/*
 * Shows the people the viewer blocked and lifts a block on request. The paged list is made once
 * the container is ready, and its rows carry a translated subtitle, so a language change makes
 * them compute again. An unblock runs as a coroutine: it finds the person in the loaded rows,
 * asks, calls the server, and only then drops the row and toasts. The screen can go away at either
 * wait, so what is needed afterwards is taken beforehand.
 */
#include "app/features/friends/presentation/screens/blocked_users_screen.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/feedback.h"
#include "app/features/friends/presentation/friend_feedback.h"
#include "app/features/friends/presentation/user_identity.h"

BlockedUsersScreenModel::BlockedUsersScreenModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        // The list is null until the container is ready, and texts can change before that.
        if (list_) list_->model()->invalidateValues();
    });
}

void BlockedUsersScreenModel::onContainerReady() {
    const auto values = [this](const BlockedUser& b) {
        const QString subtitle =
            b.blockedAt ? l10n().receiptsTexts().blockedOn(DateL10n::fullDate(friendsLocalDate(*b.blockedAt)))
                        : QString();
        return QHash<int, QVariant>{{PersonRole, QVariant::fromValue(personRowOf(b.user, subtitle))}};
    };
    list_ = makePagedListHandle(*container(), blockedUsersProvider, {{PersonRole, "person"}}, values, this);
    emit changed();
}

QString BlockedUsersScreenModel::title() const { return l10n().receiptsTexts().blockedUsers(); }
QString BlockedUsersScreenModel::hint() const { return l10n().receiptsTexts().blockedUsersHint(); }
QString BlockedUsersScreenModel::emptyTitle() const { return l10n().receiptsTexts().blockedEmptyTitle(); }
QString BlockedUsersScreenModel::emptyBody() const { return l10n().receiptsTexts().blockedEmptyBody(); }
QString BlockedUsersScreenModel::unblockLabel() const { return l10n().receiptsTexts().unblock(); }

// The id arrives as a QML number, a double, which holds whole numbers exactly up to 2^53.
QCoro::QmlTask BlockedUsersScreenModel::unblock(double userId) { return unblockTask(qint64(userId)); }

QCoro::Task<void> BlockedUsersScreenModel::unblockTask(qint64 userId) {
    if (!list_ || !container()) co_return;
    QPointer<BlockedUsersScreenModel> self(this);
    fw::ProviderContainer* c = container();
    // Shared ownership keeps the controller alive through both waits, even when the screen and its
    // list are gone.
    std::shared_ptr<BlockedUsersController> controller = list_->controller();
    PublicUser person;
    // Copied out of the row, since the name is still needed for the toast after the row is
    // removed.
    for (const auto& row : controller->state().items)
        if (row->user.id == userId) person = row->user;
    // An id of 0 means no loaded row matched, for example after a second tap whose row is already
    // gone.
    if (person.id == 0) co_return;
    const auto l10n = catalog();
    // The block icon, not a warning: lifting a block is not destructive.
    const bool confirmed = co_await confirmSheet(this, l10n->receiptsTexts().unblockTitle(person.name),
                                                 l10n->receiptsTexts().unblockBody(), l10n->receiptsTexts().unblock(),
                                                 false, Icon::text(Icon::Cancel));
    if (!confirmed || !self) co_return;
    try {
        co_await c->read(friendActionsProvider)->unblock(userId);
    } catch (const ApiException& e) {
        if (self) presentFriendError(self, e);
        co_return;
    }
    // Reached only when the server call did not throw, so a refusal leaves the row in place. It
    // needs no check of the screen: the row leaves the controller's list even if the screen closed
    // meanwhile.
    controller->removeWhere([userId](const BlockedUser& b) { return b.user.id == userId; });
    if (self) Toast::show(self, l10n->receiptsTexts().unblockedToast(person.name));
}
