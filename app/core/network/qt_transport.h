#pragma once
// The transport over QNetworkAccessManager: redirects are never followed, there is no cookie jar or cache,
// TLS errors are never ignored, and each phase (connect, send, receive) has its own timer.
#include "app/core/network/transport.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <memory>
#include <optional>

// Extra root certificates trusted only for one scheme-https host and port (a demo build's own CA). Verification
// itself is never relaxed: the peer must still present a valid chain for the requested host.
struct ExtraTrust {
    QString host;  // lower case
    int port = 443;
    QList<QSslCertificate> roots;

    bool appliesTo(const QUrl& url) const;
    // Gives a request to this host and port the default roots and these; leaves any other request as it is.
    void applyTo(QNetworkRequest& request) const;
};

// The trust for the API base address from the PEM text; none when the text is empty, holds no certificate, or the
// address is not https with a host.
std::optional<ExtraTrust> extraTrustFor(const QString& apiBase, const QByteArray& pem);

class QtTransport : public Transport {
public:
    explicit QtTransport(std::optional<ExtraTrust> trust = std::nullopt);
    // Requests still running end as cancelled, so no awaiting coroutine is left suspended for good.
    ~QtTransport() override;
    QCoro::Task<RawResponse> send(const HttpRequest& request) override;

private:
    std::unique_ptr<QNetworkAccessManager> nam_;
    std::optional<ExtraTrust> trust_;
    QList<QPointer<QObject>> running_;  // the watches of replies in flight
};
