/*
 * Runs the openssl tool to make a one-day self-signed certificate and its key, then reads both PEM
 * files back as Qt objects. Callers share one result per process and can turn it into a client's
 * trust for a single origin. A failure at any step ends in null.
 */
#include "tests/support/fake_api/loopback_tls.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <optional>

namespace fake_api {

std::optional<ExtraTrust> LoopbackCertificate::trustFor(const QString& origin) const {
    return extraTrustFor(origin, certificate.toPem());
}

namespace {
std::optional<LoopbackCertificate> make() {
    if (!QSslSocket::supportsSsl()) return std::nullopt;
    QTemporaryDir dir;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                              dir.filePath("k.pem"), "-out", dir.filePath("c.pem"), "-days", "1",
                                              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    // waitForFinished() is also false when the tool could not start or ran past 30 seconds, so a
    // missing openssl ends here too.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        return std::nullopt;
    QFile cf(dir.filePath("c.pem")), kf(dir.filePath("k.pem"));
    if (!cf.open(QIODevice::ReadOnly) || !kf.open(QIODevice::ReadOnly)) return std::nullopt;
    LoopbackCertificate c{QSslCertificate(cf.readAll()), QSslKey(kf.readAll(), QSsl::Rsa)};
    if (c.certificate.isNull() || c.key.isNull()) return std::nullopt;
    return c;
}
}  // namespace

const LoopbackCertificate* loopbackCertificate() {
    // A failed attempt is kept as well, so openssl is not run again in this process.
    static const std::optional<LoopbackCertificate> made = make();
    return made ? &*made : nullptr;
}

}  // namespace fake_api
