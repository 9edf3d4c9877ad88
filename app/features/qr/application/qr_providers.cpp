/*
 * Ties the two keyed loads to their sources: a token goes to the friends repository, a user id
 * goes through the bound debts port and then the openDebts filter.
 */
#include "app/features/qr/application/qr_providers.h"

#include "app/core/data/friends_repository.h"
#include "app/core/registry/app_registry.h"
#include "app/features/qr/application/qr_ports.h"
#include "app/features/qr/domain/friend_qr.h"

namespace {

// The repository and the token come by value because a coroutine keeps its own copies, which must
// last until the reply arrives.
QCoro::Task<UserProfile> lookUp(std::shared_ptr<FriendsRepository> repository, QString token) {
    co_return co_await repository->byQrToken(std::move(token));
}

// The container is held by plain pointer, so it has to outlive the load.
QCoro::Task<QList<Debt>> loadOpenDebts(std::shared_ptr<const AppRegistry> registry, fw::ProviderContainer* container,
                                       qint64 userId, fw::CancelToken token) {
    co_return openDebts(co_await registry->port<QrPorts>().activeDebtsWith(*container, userId, std::move(token)));
}

}  // namespace

const fw::AsyncFamily<QString, UserProfile> qrLookupProvider(
    "qrLookupProvider",
    [](fw::Ref& ref, const QString& token) { return lookUp(ref.watch(friendsRepositoryProvider), token); },
    fw::Lifetime::WhileWatched);

const fw::AsyncFamily<qint64, QList<Debt>> openDebtsWithProvider(
    "openDebtsWithProvider",
    [](fw::Ref& ref, const qint64& userId) {
        return loadOpenDebts(ref.watch(appRegistryProvider), &ref.container(), userId, ref.cancelToken());
    },
    fw::Lifetime::WhileWatched);
