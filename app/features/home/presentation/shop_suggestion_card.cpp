/*
 * Decides whether the shop mode suggestion shows and carries out its two answers. The view sets
 * the suggested flag, the dismissed flag follows its provider, and the card shows only while the
 * first is true and the second false. notNow goes through the provider's notifier, so the change
 * comes back through the watch.
 */
#include "app/features/home/presentation/shop_suggestion_card.h"

#include "app/core/data/shop_suggestion_dismissed.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/widgets/feedback.h"
#include "app/features/home/presentation/home_ports.h"
#include "framework/routing/router.h"

#include <stdexcept>

ShopSuggestionCardModel::ShopSuggestionCardModel(QObject* parent) : L10nViewModel(parent) {}

void ShopSuggestionCardModel::setSuggested(bool suggested) {
    if (suggested == suggested_) return;
    suggested_ = suggested;
    emit changed();
}

void ShopSuggestionCardModel::onContainerReady() {
    const auto take = [this] {
        const bool next = read(shopSuggestionDismissedProvider);
        if (next == dismissed_) return;
        dismissed_ = next;
        emit changed();
    };
    watch(shopSuggestionDismissedProvider, take);
    take();
}

QCoro::QmlTask ShopSuggestionCardModel::turnOn() { return runTurnOn(); }

QCoro::Task<void> ShopSuggestionCardModel::runTurnOn() {
    if (!container() || busy_) co_return;
    // The card can be destroyed while the port call is awaited, so members are touched again only
    // after this pointer is checked. Keeping the exception for later lets success and failure
    // share the code that clears busy_.
    QPointer<ShopSuggestionCardModel> self(this);
    fw::ProviderContainer* c = container();
    const auto registry = read(appRegistryProvider);
    busy_ = true;
    emit changed();
    std::exception_ptr failure;
    try {
        co_await registry->port<ShopModePorts>().setShopMode(*c, true);
    } catch (...) { failure = std::current_exception(); }
    if (!self) co_return;
    busy_ = false;
    emit changed();
    if (failure) {
        Toast::failure(self, failure);
        co_return;
    }
    c->read(routerProvider)->router().push(QStringLiteral("/friends/customers"));
}

void ShopSuggestionCardModel::notNow() {
    if (container()) read(shopSuggestionDismissedProvider.notifier())->dismiss();
}
