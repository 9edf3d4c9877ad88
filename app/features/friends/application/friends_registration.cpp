#include "app/features/friends/application/friends_registration.h"

#include "app/core/data/friends_repository.h"
#include "app/core/registry/app_registry.h"

void registerFriends(AppRegistry& registry) {
    registry.refreshTargets().addList(
        QString::fromStdString(friendsListProvider.name()),
        [](fw::ProviderContainer& c, const std::optional<QString>&) { return c.exists(friendsListProvider); },
        [](fw::ProviderContainer& c, const std::optional<QString>&) {
            fw::detach(c.read(friendsListProvider.notifier())->refresh(), "[kivora.friends] refresh");
        });
}
