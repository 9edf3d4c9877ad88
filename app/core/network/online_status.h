#pragma once
// Whether the app is online: the device reports a network connection and the last request that could tell
// reached the server. Both facts start true.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <memory>

// The connection kinds a monitor reports; "none" means no connection, the others are not told apart.
enum class ConnectionKind { none, wifi, ethernet, mobile, other };

// The platform's connectivity monitor: a one-off query and a report after each change.
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // May throw when the platform cannot answer.
    virtual QCoro::Task<QList<ConnectionKind>> check() = 0;

signals:
    void changed(QList<ConnectionKind> kinds);
};

// Over QNetworkInformation (reachability) where a backend loads; otherwise check() throws and no change is
// ever reported, so the device counts as connected.
class SystemConnectivityMonitor : public ConnectivityMonitor {
    Q_OBJECT
public:
    explicit SystemConnectivityMonitor(QObject* parent = nullptr);
    QCoro::Task<QList<ConnectionKind>> check() override;

private:
    bool loaded_ = false;
};

// True when the list is empty or holds any kind other than "none".
bool hasConnection(const QList<ConnectionKind>& kinds);

// The stream of "the device has a network connection": the first query (true when it fails), then every change.
class NetworkAvailability : public QObject {
    Q_OBJECT
public:
    explicit NetworkAvailability(std::shared_ptr<ConnectivityMonitor> monitor, QObject* parent = nullptr);
    // The last value, none until the first query answers.
    std::optional<bool> latest() const { return latest_; }

signals:
    void available(bool value);

private:
    QCoro::Task<void> start();
    void emitValue(bool value);
    std::shared_ptr<ConnectivityMonitor> monitor_;
    std::optional<bool> latest_;
    bool changedBeforeQuery_ = false;
};

// The state (true is online) is what watchers of onlineStatusProvider see; stateChanged tells the same.
class OnlineStatus : public QObject, public fw::Notifier<bool> {
    Q_OBJECT
public:
    explicit OnlineStatus(QObject* parent = nullptr) : QObject(parent), fw::Notifier<bool>(true) {}

    bool hasNetwork() const { return hasNetwork_; }

    // Feeds the device fact; a reported connection also clears an earlier failed request.
    void networkAvailable(bool value);
    void requestSucceeded();
    void requestFailedOffline();
    // Listens to the availability stream (without asking for its current value).
    void listenTo(NetworkAvailability* availability);

signals:
    // Only real changes.
    void stateChanged(bool online);

private:
    void update();
    bool hasNetwork_ = true;
    bool reached_ = true;
};
