/*
 * Turns the linked build configuration into Qt strings and answers questions about hosts and
 * schemes. The functions ending in `For` depend only on their arguments; the header's short forms
 * pass them the configured values.
 */
#include "app/core/config/env.h"

#include "app/build_constants.h"
#include "app/core/config/build_config.h"

#include <QHostAddress>
#include <QUrl>

QString Env::apiBaseAddress() { return QString::fromUtf8(buildConfig().apiBaseUrl); }
QString Env::webAddress() { return QString::fromUtf8(buildConfig().webUrl); }
QByteArray Env::extraRootCertificate() { return QByteArray(buildConfig().extraRootCertificate); }

bool Env::isLoopbackApiFor(const QString& base) {
    const QString host = QUrl(base, QUrl::StrictMode).host().toLower();
    if (host.isEmpty()) return false;
    if (host == QLatin1String("localhost")) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString Env::disallowedApiUrlLine() {
    return QStringLiteral("Release builds need an https API_BASE_URL: build with -D%1=config/prod.json")
        .arg(QLatin1String(build_constants::configFileOption));
}

QString Env::webHostFor(const QString& web) { return QUrl(web).host().toLower(); }

QString Env::defaultWebHost() { return QString::fromLatin1(build_constants::defaultWebHost); }

bool Env::isProductWebHostFor(const QString& host, const QString& defaultHost, const QString& configuredHost) {
    const QString h = host.toLower();
    if (h.isEmpty()) return false;
    const QString www = QStringLiteral("www.");
    for (const QString& known : {defaultHost.toLower(), configuredHost.toLower()})
        if (!known.isEmpty() && (h == known || h == www + known)) return true;
    return false;
}

bool Env::isAllowedApiUrlFor(const QString& base) {
    QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return false;
    return url.scheme() == QStringLiteral("https");
}
