#pragma once
// The way back online when the service, not the network, stopped answering: while the app is offline although the
// device reports a network, the service is asked again every 10 s on the app clock. Any answer brings the app back
// through the client's status feed, so the offline bar goes without waiting for the user's next action. Without a
// network nothing is asked: the monitor's next report of a connection clears that by itself.
#include "app/core/network/online_status.h"
#include "framework/platform/app_timer.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class ServiceProbe : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval{10'000};

    // `ask` sends one request; its outcome reaches `status` through the client, never through the probe.
    ServiceProbe(std::shared_ptr<OnlineStatus> status, std::function<QCoro::Task<void>()> ask,
                 QObject* parent = nullptr);

    bool running() const { return timer_.isActive(); }

private:
    void follow();
    QCoro::Task<void> probe();

    std::shared_ptr<OnlineStatus> status_;
    std::function<QCoro::Task<void>()> ask_;
    fw::AppTimer timer_;
    bool asking_ = false;
};

// Built by the root app, which keeps it for the whole run.
extern const fw::Provider<std::shared_ptr<ServiceProbe>> serviceProbeProvider;
