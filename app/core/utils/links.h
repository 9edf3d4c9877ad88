#pragma once
// Every external link the app opens goes through here: https pages, the mail links and the messaging links the
// app builds itself. Anything else (file:, UNC paths, custom protocols, http) is refused like a failed launch,
// so a link from the server can never start a local program.
#include "app/core/l10n/app_language.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

enum class LaunchMode { externalApplication, page };

class Links {
public:
    // The platform's URL opener; tests replace it. May throw.
    static std::function<bool(const QUrl& uri, LaunchMode mode)> launch;
    // Shows the error toast over the context's window; the toast host installs it (until then: a log line).
    static std::function<void(QObject* context, const QString& text)> showError;

    // Opens the uri in an external application; on refusal or failure shows "Couldn't open it." while the
    // context still exists. True when it opened.
    static bool openApp(QObject* context, const QUrl& uri);
    // Parses the text and opens it as a page (the system browser on this build).
    static bool openPage(QObject* context, const QString& url);

    // A "mailto:" link with the address as its path, or an empty url when the address is not an e-mail address.
    static QUrl email(const QString& address);
    // The click-to-chat link of the number (every character but 0-9 removed).
    static QUrl whatsapp(const QString& phone);
    // The url with its "lang" query parameter set to the language code (in place when present).
    static QString withLanguage(const QString& url, AppLanguage language);
    // The update target: the product's web address.
    static QUrl store();

    // https with a host, or a mailto link with one valid address and nothing else.
    static bool isAllowed(const QUrl& uri);

private:
    static bool defaultLaunch(const QUrl& uri, LaunchMode mode);
    static void defaultShowError(QObject* context, const QString& text);
    static bool open(QObject* context, const QUrl& uri, LaunchMode mode);
};
