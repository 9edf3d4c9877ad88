#pragma once
// The transport over QNetworkAccessManager: redirects are never followed, there is no cookie jar or cache,
// TLS errors are never ignored, and each phase (connect, send, receive) has its own timer.
#include "app/core/network/transport.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <memory>

class QtTransport : public Transport {
public:
    QtTransport();
    // Requests still running end as cancelled, so no awaiting coroutine is left suspended for good.
    ~QtTransport() override;
    QCoro::Task<RawResponse> send(const HttpRequest& request) override;

private:
    std::unique_ptr<QNetworkAccessManager> nam_;
    QList<QPointer<QObject>> running_;  // the watches of replies in flight
};
