/*
 * One shared atomic holds the number of open replies: track() raises it, and the first end signal
 * of a reply lowers it.
 */
#include "app/core/network/requests_in_flight.h"

#include <QNetworkReply>
#include <atomic>
#include <memory>
#include <utility>

namespace requests_in_flight {
namespace {
std::atomic<int> open{0};
}

int count() { return open.load(); }

void track(QNetworkReply* reply) {
    if (!reply || reply->isFinished()) return;
    ++open;
    // Both connections share this flag, so a reply that finishes and is later destroyed lowers the
    // count once.
    auto counted = std::make_shared<bool>(true);
    const auto done = [counted] {
        if (std::exchange(*counted, false)) --open;
    };
    QObject::connect(reply, &QNetworkReply::finished, reply, done);
    QObject::connect(reply, &QObject::destroyed, done);
}

}  // namespace requests_in_flight
