#pragma once
// The shop's shared state: one customer by user id, the customers list (held for the account, its first page of
// the initial query kept for offline use), and the facade that switches shop mode and fetches the poster.
#include "app/core/lists/paged_controller.h"
#include "app/features/shop/data/shop_repository.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

// A customer by user id; a member is released when nobody watches it.
extern const fw::AsyncFamily<qint64, Customer> customerProvider;

class CustomersController : public PagedController<Customer> {
public:
    explicit CustomersController(fw::ProviderContainer& container) : container_(&container) {}

protected:
    // The repository read at each call.
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    ListQuery initialQuery() const override { return ListQuery(QString(), QStringLiteral("balance")); }
    std::optional<PagedSnapshot<Customer>> snapshot() const override;

private:
    fw::ProviderContainer* container_;
};

// Held for the signed-in account once built; no entity cache.
extern const fw::NotifierProvider<CustomersController> customersListProvider;

class ShopActions {
public:
    explicit ShopActions(fw::ProviderContainer& container) : container_(&container) {}

    // PATCH "/me" {"shop_mode": on}, then the signed-in user, (on) the suggestion dismissed, and the dashboard and
    // customers reloaded. A refused PATCH changes nothing and reaches the caller.
    QCoro::Task<void> setShopMode(bool on);
    QCoro::Task<QByteArray> poster(PosterFormat format, AppLanguage language);

private:
    fw::ProviderContainer* container_;
};

// Kept for the run.
extern const fw::Provider<std::shared_ptr<ShopActions>> shopActionsProvider;
