#pragma once
// A self-signed certificate for 127.0.0.1, for the fake server's TLS in tests and fixtures, and the TLS settings
// of a client that trusts only it.
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace fake_api {

struct LoopbackCertificate {
    QSslCertificate certificate;
    QSslKey key;
    // The default settings with this certificate as the only authority.
    QSslConfiguration trustingOnlyIt() const;
};

// Made once per process with the openssl tool; null without a TLS backend or without openssl.
const LoopbackCertificate* loopbackCertificate();

}  // namespace fake_api
