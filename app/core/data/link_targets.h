#pragma once
// How a notification link reads the records it opens (a person's summary, a debt, a change request, a transfer):
// the features that own those providers are bound here by the composition root. Each read subscribes to the
// provider for as long as the caller keeps the subscription, so the record stays loaded while the link's screen
// lives, and gives the provider's pending result.
#include "app/core/records/change_models.h"
#include "app/core/records/debt_models.h"
#include "framework/async/completer.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>
#include <vector>

struct LinkTargetReads {
    using Held = std::vector<fw::Subscription>;
    std::function<QCoro::Task<FriendSummary>(fw::ProviderContainer&, Held&, qint64 userId)> friendSummary;
    std::function<QCoro::Task<Debt>(fw::ProviderContainer&, Held&, QString debtId)> debt;
    std::function<QCoro::Task<ChangeRequest>(fw::ProviderContainer&, Held&, QString id)> changeRequest;
    std::function<QCoro::Task<DebtTransfer>(fw::ProviderContainer&, Held&, QString id)> transfer;
    // The loaded remote configuration's link for "terms" or "privacy" (which may be missing); none while no
    // configuration has been loaded.
    std::function<std::optional<std::optional<QString>>(fw::ProviderContainer&, QString document)> legalLink;
};

namespace link_targets_detail {
template <typename T>
void settle(fw::Completer<T> done, const fw::AsyncValue<T>& v) {
    if (v.isLoading() || done.isCompleted()) return;
    if (v.hasError()) done.fail(v.error());
    else if (v.hasValue()) done.complete(v.value());
}
}  // namespace link_targets_detail

// The provider's value once it is not loading, listening until the held subscription closes.
template <typename T, typename P>
QCoro::Task<T> heldValue(fw::ProviderContainer& container, LinkTargetReads::Held& held, const P& provider) {
    fw::Completer<T> done;
    held.push_back(container.listen(
        provider, [done](const auto&, const fw::AsyncValue<T>& next) { link_targets_detail::settle(done, next); }));
    link_targets_detail::settle(done, container.read(provider));
    co_return co_await done.wait();
}
