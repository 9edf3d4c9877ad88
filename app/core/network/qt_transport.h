#pragma once
// The transport over QNetworkAccessManager: redirects are never followed, there is no cookie jar or cache,
// TLS errors are never ignored, and each phase (connect, send, receive) has its own timer.
#include "app/core/network/transport.h"

#include <QNetworkAccessManager>
#include <memory>

class QtTransport : public Transport {
public:
    QtTransport();
    ~QtTransport() override;
    QCoro::Task<RawResponse> send(const HttpRequest& request) override;

private:
    std::unique_ptr<QNetworkAccessManager> nam_;
};
