/*
 * Connects the friends feature to the app registry: what can be refreshed, the requests badge, the
 * people search and the screens. registerFriends stores providers, callbacks and QML addresses and
 * loads no data itself; searchPeople runs later, when the registry's user calls it with a
 * container and a text.
 */
#include "app/features/friends/application/friends_registration.h"

#include "app/core/data/friends_repository.h"
#include "app/core/data/refresh_lists.h"
#include "app/core/registry/app_registry.h"
#include "app/features/friends/application/friends_providers.h"

#include <QVariant>

namespace {

// Page 1 of the user search; each row the person's "username" (empty without one), "name", "avatarUrl",
// "isBusiness" and the profile itself.
QCoro::Task<QVariantList> searchPeople(fw::ProviderContainer& container, QString text) {
    // The container is used only before the first suspension; afterwards the local shared pointer
    // keeps the repository alive while the page loads.
    auto repo = container.read(friendsRepositoryProvider);
    const auto page = co_await repo->search(1, ListQuery(text));
    QVariantList rows;
    // Optional fields become empty strings so that QML sees plain strings. The whole profile
    // travels along as a variant, which lets the receiver use it without loading it again.
    for (const UserProfile& p : page.data)
        rows.append(QVariantMap{{"username", p.user.username.value_or(QString())},
                                {"name", p.user.name},
                                {"avatarUrl", p.user.avatarUrl.value_or(QString())},
                                {"isBusiness", p.user.isBusiness()},
                                {"profile", QVariant::fromValue(p)}});
    co_return rows;
}

}  // namespace

void registerFriends(AppRegistry& registry) {
    RefreshTargets& t = registry.refreshTargets();
    addList(t, friendsListProvider, "[kivora.friends] refresh");
    addList(t, incomingRequestsProvider, "[kivora.friends] incoming refresh");
    addList(t, outgoingRequestsProvider, "[kivora.friends] outgoing refresh");
    addList(t, blockedUsersProvider, "[kivora.friends] blocked refresh");
    // Profiles are registered as a family, since there is one provider member per username rather
    // than a single list.
    t.addFamily(userProfileProvider);
    // The reload table names the count the shell shows; this is its source.
    t.addProvider(QStringLiteral("incomingRequestCountProvider"), incomingRequestCountAsyncProvider);
    // The badge watches the count provider, so it is computed again when the count changes;
    // requestBadgeOf turns a missing count into 0.
    registry.setBadge(Badge::incomingRequests,
                      [](fw::Ref& ref) { return requestBadgeOf(ref.watch(incomingRequestCountAsyncProvider)); });
    registry.setSearchPeople(&searchPeople);
    // The common resource folder of the screens; the file names below are appended to it, so
    // moving or renaming a QML file means changing it here too.
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/FriendsScreens/");
    registry.addScreen(Screen::friends, base + QStringLiteral("FriendsScreen.qml"));
    registry.addScreen(Screen::friendSearch, base + QStringLiteral("FriendSearchScreen.qml"));
    registry.addScreen(Screen::userProfile, base + QStringLiteral("UserProfileScreen.qml"));
    registry.addScreen(Screen::blockedUsers, base + QStringLiteral("BlockedUsersScreen.qml"));
}
