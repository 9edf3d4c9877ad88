#pragma once
// Tests reach loopback only: a test container's API address has no service behind it unless the test starts one,
// and its transport refuses any host but the machine's own before a name is looked up.
#include "app/core/network/qt_transport.h"

#include <QDebug>
#include <QHostAddress>
#include <QUrl>
#include <memory>
#include <utility>

namespace testing_support {

// Nothing listens on the discard port: a request that reaches it fails at once.
inline const QString kUnservedApiUrl = QStringLiteral("https://127.0.0.1:9/api/v1");

inline bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

class LoopbackOnlyTransport : public Transport {
public:
    explicit LoopbackOnlyTransport(std::shared_ptr<Transport> inner = std::make_shared<QtTransport>())
        : inner_(std::move(inner)) {}
    QCoro::Task<RawResponse> send(const HttpRequest& request) override {
        const QString host = QUrl(request.url).host();
        if (!isLoopbackHost(host)) {
            qWarning().noquote() << "[tests] request refused, tests reach loopback only:" << host;
            throw TransportFailure(FailureKind::other, request, QStringLiteral("not a loopback host"));
        }
        co_return co_await inner_->send(request);
    }

private:
    std::shared_ptr<Transport> inner_;
};

}  // namespace testing_support
