#pragma once
// A self-signed certificate for 127.0.0.1, for the fake server's TLS in tests and fixtures, and the trust a client
// gives it as a demo build gives its own CA.
#include "app/core/network/qt_transport.h"

#include <QSslCertificate>
#include <QSslKey>
#include <optional>

namespace fake_api {

struct LoopbackCertificate {
    QSslCertificate certificate;
    QSslKey key;
    // This certificate as an extra root for the host and port of this origin only ("https://127.0.0.1:<port>").
    std::optional<ExtraTrust> trustFor(const QString& origin) const;
};

// Made once per process with the openssl tool; null without a TLS backend or without openssl.
const LoopbackCertificate* loopbackCertificate();

}  // namespace fake_api
