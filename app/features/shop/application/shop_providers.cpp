/*
 * Connects the shop repository to the state the screens watch and to the commands they run. Reads
 * go through customerProvider for one customer and CustomersController for the paged list, while
 * ShopActions carries out the mode switch and the poster download. Switching the mode updates the
 * session and then asks the refresher to reload by data key, so the lists are not edited here.
 */
#include "app/features/shop/application/shop_providers.h"

#include "app/core/data/data_refresher.h"
#include "app/core/data/read_helpers.h"
#include "app/core/data/shop_suggestion_dismissed.h"
#include "app/core/lists/paged_list_build.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"

namespace {
// Takes its arguments by value: the coroutine frame then owns the repository and the id across the
// wait, when the references given to the provider's lambda may be gone.
QCoro::Task<Customer> loadCustomer(std::shared_ptr<ShopRepository> repository, qint64 userId) {
    co_return co_await repository->customer(userId);
}
}  // namespace

const fw::AsyncFamily<qint64, Customer> customerProvider(
    "customerProvider",
    [](fw::Ref& ref, const qint64& userId) { return loadCustomer(ref.watch(shopRepositoryProvider), userId); },
    fw::Lifetime::WhileWatched);

QCoro::Task<CustomersController::Response> CustomersController::fetchPage(int page, ListQuery query,
                                                                          fw::CancelToken token) {
    auto repository = container_->read(shopRepositoryProvider);
    co_return rowsOf(co_await repository->customers(page, std::move(query), std::move(token)));
}

std::optional<PagedSnapshot<Customer>> CustomersController::snapshot() const {
    // The writer and the reader are a pair: what toJson stores must stay readable by readJson, or
    // kept pages cannot be restored.
    return PagedSnapshot<Customer>{QStringLiteral("customers"), [](const Customer& c) { return c.toJson(); },
                                   &readJson<Customer>};
}

const fw::NotifierProvider<CustomersController> customersListProvider(
    "customersListProvider",
    [](fw::Ref& ref) {
        return buildAccountScopedPagedList(ref, std::make_shared<CustomersController>(ref.container()));
    },
    fw::Lifetime::WhileWatched);

QCoro::Task<void> ShopActions::setShopMode(bool on) {
    auto repo = container_->read(profileRepositoryProvider);
    // Everything below waits for this reply; if it throws, the session, the suggestion and the
    // lists stay untouched.
    User user = co_await repo->update(nlohmann::ordered_json{{"shop_mode", on}});
    container_->read(sessionProvider.notifier())->updateUser(user);
    // Turning the mode off leaves the suggestion's state as it was.
    if (on) container_->read(shopSuggestionDismissedProvider.notifier())->dismiss();
    container_->read(dataRefresherProvider)->_reloadNow({"dashboard", "customers"});
}

QCoro::Task<QByteArray> ShopActions::poster(PosterFormat format, AppLanguage language) {
    auto repo = container_->read(shopRepositoryProvider);
    co_return co_await repo->poster(format, language);
}

const fw::Provider<std::shared_ptr<ShopActions>> shopActionsProvider("shopActionsProvider", [](fw::Ref& ref) {
    return std::make_shared<ShopActions>(ref.container());
});
