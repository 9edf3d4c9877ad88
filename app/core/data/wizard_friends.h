#pragma once
// The paged list of friends that people are picked from (the debt wizard's person step, the reports' people
// picker), reloaded by data key through the data refresher.
#include "app/core/data/debt_entity_store.h"
#include "app/core/data/friends_repository.h"
#include "app/core/lists/paged_controller.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

class WizardFriendsController : public PagedController<Friend> {
public:
    WizardFriendsController(std::function<std::shared_ptr<FriendsRepository>()> repo,
                            std::shared_ptr<EntityStore> store)
        : repo_(std::move(repo)), store_(std::move(store)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    std::shared_ptr<EntityCache<Friend>> cache() const override;
    std::optional<PagedSnapshot<Friend>> snapshot() const override;
    ListQuery initialQuery() const override { return ListQuery(QString(), QStringLiteral("recent")); }

private:
    std::function<std::shared_ptr<FriendsRepository>()> repo_;
    std::shared_ptr<EntityStore> store_;
};

// Released when nobody watches it.
extern const fw::NotifierProvider<WizardFriendsController> wizardFriendsProvider;
