/*
 * Sends the survey answer and the invite count through the API client; failures pass to the caller
 * as exceptions.
 */
#include "app/features/growth/data/growth_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/network/network_providers.h"

QCoro::Task<User> GrowthRepository::answerSurvey(std::optional<AcquisitionSource> source,
                                                 std::optional<QString> friendName) {
    // The key is present even without a source: a skipped survey sends {"source": null}.
    nlohmann::ordered_json body{{"source", source ? nlohmann::ordered_json(wireWordOf(*source)) : nullptr}};
    if (source == AcquisitionSource::friend_ && friendName) body["friend"] = friendName->toStdString();
    // The local copy keeps the client alive across the await even if this repository is released
    // meanwhile.
    auto api = api_;
    auto r = co_await api->post(QStringLiteral("/me/acquisition"), Decode::object(&User::fromJson),
                                PostOptions{std::move(body), {}});
    co_return r.data;
}

QCoro::Task<void> GrowthRepository::inviteShared() {
    auto api = api_;
    co_await api->post(QStringLiteral("/me/invite/shared"), Decode::none());
}

const fw::Provider<std::shared_ptr<GrowthRepository>> growthRepositoryProvider(
    "growthRepositoryProvider",
    [](fw::Ref& ref) {
        // Watching the account ties the repository to it, so calls for one account don't go
        // through another's instance.
        AccountScope::watchAccount(ref);
        return std::make_shared<GrowthRepository>(ref.watch(apiClientProvider));
    },
    fw::Lifetime::WhileWatched);
