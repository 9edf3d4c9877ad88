#include "app/features/qr/application/qr_providers.h"

#include "app/core/data/friends_repository.h"
#include "app/features/debts/data/debts_repository.h"
#include "app/features/qr/domain/friend_qr.h"

namespace {

QCoro::Task<UserProfile> lookUp(std::shared_ptr<FriendsRepository> repository, QString token) {
    co_return co_await repository->byQrToken(std::move(token));
}

QCoro::Task<QList<Debt>> loadOpenDebts(std::shared_ptr<DebtsRepository> repository, qint64 userId, fw::CancelToken token) {
    const ListQuery query(QString(), std::nullopt,
                          {{QStringLiteral("friend"), {QString::number(userId)}}, {QStringLiteral("status"), {QStringLiteral("active")}}});
    const auto page = co_await repository->debts(1, query, std::move(token), 50);
    co_return openDebts(page.data);
}

}  // namespace

const fw::AsyncFamily<QString, UserProfile> qrLookupProvider(
    "qrLookupProvider",
    [](fw::Ref& ref, const QString& token) { return lookUp(ref.watch(friendsRepositoryProvider), token); },
    fw::Lifetime::WhileWatched);

const fw::AsyncFamily<qint64, QList<Debt>> openDebtsWithProvider(
    "openDebtsWithProvider",
    [](fw::Ref& ref, const qint64& userId) {
        return loadOpenDebts(ref.watch(debtsRepositoryProvider), userId, ref.cancelToken());
    },
    fw::Lifetime::WhileWatched);
