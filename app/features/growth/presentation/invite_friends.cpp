/*
 * Runs the invite share for a QML button, doing nothing without a provider container.
 */
#include "app/features/growth/presentation/invite_friends.h"

#include "app/features/growth/application/invite_share.h"
#include "framework/async/settle.h"

QCoro::QmlTask InviteFriendsModel::share() { return fw::settle(shareTask(), "[kivora.growth] invite share"); }

QCoro::Task<void> InviteFriendsModel::shareTask() {
    if (!container()) co_return;
    auto actions = read(inviteActionsProvider);
    // The local holds the catalog while the share, which takes it by reference, is awaited.
    auto catalog = this->catalog();
    co_await actions->share(this, *catalog);
}
