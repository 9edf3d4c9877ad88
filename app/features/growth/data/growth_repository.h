#pragma once
// The growth calls: the acquisition survey's answer and the count of shared invites. Never catches.
#include "app/core/network/api_client.h"
#include "app/core/records/user.h"
#include "app/features/growth/domain/growth_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class GrowthRepository {
public:
    explicit GrowthRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~GrowthRepository() = default;

    // POST "/me/acquisition" {"source": word or null}, with "friend" only for friend with a username; the
    // answered user.
    virtual QCoro::Task<User> answerSurvey(std::optional<AcquisitionSource> source, std::optional<QString> friendName);
    // POST "/me/invite/shared" without a body.
    virtual QCoro::Task<void> inviteShared();

protected:
    GrowthRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Per account; released when unwatched.
extern const fw::Provider<std::shared_ptr<GrowthRepository>> growthRepositoryProvider;
