#pragma once
// Build constants and what derives from them. The values are compiled in from the configuration file.
#include <QString>

class Env {
public:
    static QString apiBaseAddress();  // as configured
    static QString webAddress();      // as configured
    // The configured extra root certificate (PEM), empty when none.
    static QByteArray extraRootCertificate();
    // The configured API host is a loopback address (127.0.0.0/8, ::1 or "localhost").
    static bool apiHostIsLoopback() { return isLoopbackApiFor(apiBaseAddress()); }
    static bool isLoopbackApiFor(const QString& base);

    static QString apiUrl() { return apiUrlFor(apiBaseAddress()); }
    static QString webHost() { return webHostFor(webAddress()); }
    // The host of the production web address (config/prod.json), fixed in the code whatever the build's address.
    static QString defaultWebHost();
    // A link host of the product: the default web host, the configured one, or either's "www." form; nothing else.
    static bool isProductWebHost(const QString& host) { return isProductWebHostFor(host, defaultWebHost(), webHost()); }
    static QString webPage(const QString& path) { return webPageFor(webAddress(), path); }
    static bool isAllowedApiUrl() { return isAllowedApiUrlFor(apiBaseAddress()); }
    // The debug line of a build whose API address is refused.
    static QString disallowedApiUrlLine();

    // The same rules over a given address, for tests.
    static QString apiUrlFor(const QString& base) { return _trimSlash(base) + QStringLiteral("/api/v1"); }
    static QString webHostFor(const QString& web);
    static bool isProductWebHostFor(const QString& host, const QString& defaultHost, const QString& configuredHost);
    static QString webPageFor(const QString& web, const QString& path) {
        return _trimSlash(web) + QStringLiteral("/") + path;
    }
    static bool isAllowedApiUrlFor(const QString& base);
    static QString _trimSlash(const QString& text) { return text.endsWith(u'/') ? text.chopped(1) : text; }
};

class AppPlatform {
public:
    // Reported to the server as "X-App-Platform" and used by the release check; deliberately "android".
    static QString apiName() { return QStringLiteral("android"); }
};
