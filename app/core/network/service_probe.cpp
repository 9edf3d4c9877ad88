#include "app/core/network/service_probe.h"

#include "app/core/network/api_exception.h"
#include "app/core/network/network_providers.h"
#include "framework/async/detach.h"

#include <QPointer>

ServiceProbe::ServiceProbe(std::shared_ptr<OnlineStatus> status, std::function<QCoro::Task<void>()> ask,
                           QObject* parent)
    : QObject(parent), status_(std::move(status)), ask_(std::move(ask)) {
    timer_.setInterval(kInterval);
    connect(&timer_, &fw::AppTimer::timeout, this, [this] { fw::detach(probe(), "[kivora.network] service probe"); });
    connect(status_.get(), &OnlineStatus::stateChanged, this, &ServiceProbe::follow);
    follow();
}

void ServiceProbe::follow() {
    const bool wanted = !status_->state() && status_->hasNetwork();
    if (wanted == timer_.isActive()) return;
    if (wanted) timer_.start();
    else timer_.stop();
}

QCoro::Task<void> ServiceProbe::probe() {
    // A slow answer must not pile up probes behind it.
    if (asking_) co_return;
    asking_ = true;
    QPointer<ServiceProbe> self(this);
    try {
        co_await ask_();
    } catch (const ApiException&) {
        // Still unreachable, or it answered with a refusal: either way the status has heard it.
    }
    if (self) self->asking_ = false;
}

namespace {
// The lightest request every state of the app may send: the remote configuration, which needs no account.
QCoro::Task<void> askService(std::shared_ptr<ApiClient> api) {
    co_await api->get<NoData>(QStringLiteral("/app/config"), Decode::none());
}
}  // namespace

const fw::Provider<std::shared_ptr<ServiceProbe>> serviceProbeProvider("serviceProbeProvider", [](fw::Ref& ref) {
    auto api = ref.watch(apiClientProvider);
    auto ask = [api] { return askService(api); };
    return std::make_shared<ServiceProbe>(ref.read(onlineStatusProvider.notifier()), std::move(ask));
});
