#include "app/core/network/online_status.h"

#include "framework/async/detach.h"

#include <QDebug>
#include <QNetworkInformation>
#include <QPointer>
#include <stdexcept>

bool hasConnection(const QList<ConnectionKind>& kinds) {
    if (kinds.isEmpty()) return true;
    for (auto k : kinds)
        if (k != ConnectionKind::none) return true;
    return false;
}

namespace {
QList<ConnectionKind> kindsOf(QNetworkInformation::Reachability r) {
    switch (r) {
    case QNetworkInformation::Reachability::Disconnected: return {ConnectionKind::none};
    case QNetworkInformation::Reachability::Unknown: return {};
    default: return {ConnectionKind::other};
    }
}
}  // namespace

SystemConnectivityMonitor::SystemConnectivityMonitor(QObject* parent) : ConnectivityMonitor(parent) {
    loaded_ = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (loaded_) {
        if (auto* info = QNetworkInformation::instance()) {
            connect(info, &QNetworkInformation::reachabilityChanged, this,
                    [this](QNetworkInformation::Reachability r) { emit changed(kindsOf(r)); });
        }
    }
}

QCoro::Task<QList<ConnectionKind>> SystemConnectivityMonitor::check() {
    auto* info = loaded_ ? QNetworkInformation::instance() : nullptr;
    if (!info) throw std::runtime_error("no connectivity backend");
    co_return kindsOf(info->reachability());
}

NetworkAvailability::NetworkAvailability(std::shared_ptr<ConnectivityMonitor> monitor, QObject* parent)
    : QObject(parent), monitor_(std::move(monitor)) {
    connect(monitor_.get(), &ConnectivityMonitor::changed, this, [this](const QList<ConnectionKind>& kinds) {
        changedBeforeQuery_ = true;
        emitValue(hasConnection(kinds));
    });
    // On a later turn, so listeners attached right after construction hear the first value.
    QMetaObject::invokeMethod(
        this, [this] { fw::detach(start(), "[kivora.network] first connectivity read"); }, Qt::QueuedConnection);
}

QCoro::Task<void> NetworkAvailability::start() {
    QPointer<NetworkAvailability> self(this);
    auto monitor = monitor_;
    bool value = true;
    try {
        value = hasConnection(co_await monitor->check());
    } catch (...) {
        qDebug().noquote() << "[kivora.network] connectivity not read, taken as online:"
                           << fw::describe(std::current_exception());
        value = true;
    }
    // A change reported while the query ran is newer than the query's answer.
    if (self && !self->changedBeforeQuery_) self->emitValue(value);
}

void NetworkAvailability::emitValue(bool value) {
    latest_ = value;
    emit available(value);
}

void OnlineStatus::listenTo(NetworkAvailability* availability) {
    connect(availability, &NetworkAvailability::available, this, &OnlineStatus::networkAvailable);
}

void OnlineStatus::networkAvailable(bool value) {
    hasNetwork_ = value;
    if (value) reached_ = true;
    update();
}

void OnlineStatus::requestSucceeded() {
    if (reached_) return;
    reached_ = true;
    update();
}

void OnlineStatus::requestFailedOffline() {
    reached_ = false;
    update();
}

void OnlineStatus::update() {
    bool next = hasNetwork_ && reached_;
    if (next == state()) return;
    setState(next);
    emit stateChanged(next);
}
