/*
 * Builds links and opens them through one gate. Both openApp and openPage end in open, which
 * checks isAllowed, calls the replaceable launch function and reports a refusal, a false result or
 * an exception in the same way, through showError. The builders only return addresses, so what
 * they make is still checked when it is opened.
 */
#include "app/core/utils/links.h"

#include "app/core/config/env.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/l10n_context.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/utils/validators.h"
#include "framework/async/detach.h"
#include "framework/ui/sheet_host.h"

#include <QDebug>
#include <QDesktopServices>
#include <QPointer>
#include <QUrlQuery>
#include <exception>

namespace {
QString linkOpenFailedText(QObject* context) {
    try {
        return L10nContext::of(context).l10n().frameTexts().linkOpenFailed();
    } catch (const std::exception&) {
        // When the context's texts cannot be had, the message falls back to the system language,
        // so reporting a failed link does not itself fail on that lookup.
        return lookupAppLocalizations(languageCode(systemLanguageOrKurdish()))->frameTexts().linkOpenFailed();
    }
}
}  // namespace

std::function<bool(const QUrl&, LaunchMode)> Links::launch = Links::defaultLaunch;
std::function<void(QObject*, const QString&)> Links::showError = Links::defaultShowError;

namespace {
// Scheme and host only: a path or query may hold a code or an address the log must not keep.
QString linkForLog(const QUrl& uri) {
    return uri.host().isEmpty() ? uri.scheme() + u':' : uri.scheme() + QStringLiteral("://") + uri.host();
}
}  // namespace

bool Links::defaultLaunch(const QUrl& uri, LaunchMode) { return QDesktopServices::openUrl(uri); }

// An error toast on the root overlay; before the root app exists there is only the log.
void Links::defaultShowError(QObject*, const QString& text) {
    if (auto* host = fw::rootSheetHost()) {
        host->toast(text, fw::SheetHost::ToastKind::Error);
        return;
    }
    qWarning().noquote() << "[kivora.links]" << text;
}

bool Links::isAllowed(const QUrl& uri) {
    if (!uri.isValid()) return false;
    const QString scheme = uri.scheme().toLower();
    if (scheme == QStringLiteral("https")) return !uri.host().isEmpty() && uri.userInfo().isEmpty();
    if (scheme == QStringLiteral("mailto"))
        return !uri.hasQuery() && !uri.hasFragment() && Validators::isEmail(uri.path()) && !uri.path().contains(u',');
    return false;
}

bool Links::open(QObject* context, const QUrl& uri, LaunchMode mode) {
    // The context may be destroyed while launch runs; the guard then turns null and no error is
    // shown. A null context is likewise silent.
    QPointer<QObject> guard(context);
    bool opened = false;
    if (isAllowed(uri)) {
        try {
            opened = launch(uri, mode);
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("Could not open ") + linkForLog(uri) + QStringLiteral(": ") +
                                      QString::fromUtf8(e.what());
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Could not open ") + linkForLog(uri) + QStringLiteral(": ") +
                                      fw::describe(std::current_exception());
        }
    }
    if (!opened && guard) showError(guard, linkOpenFailedText(guard));
    return opened;
}

bool Links::openApp(QObject* context, const QUrl& uri) { return open(context, uri, LaunchMode::externalApplication); }

bool Links::openPage(QObject* context, const QString& url) {
    // Strict parsing leaves malformed text as an invalid url, which isAllowed refuses, where
    // tolerant parsing would try to repair it.
    return open(context, QUrl(url, QUrl::StrictMode), LaunchMode::page);
}

QUrl Links::email(const QString& address) {
    const QString trimmed = address.trimmed();
    // A comma would separate several recipients, and "?" or "#" would start a query or fragment in
    // a mailto link.
    if (!Validators::isEmail(trimmed) || trimmed.contains(u',') || trimmed.contains(u'?') || trimmed.contains(u'#'))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded mode takes a "%" in the address literally instead of as the start of an escape.
    url.setPath(trimmed, QUrl::DecodedMode);
    return url;
}

QUrl Links::whatsapp(const QString& phone) {
    QString digits;
    for (QChar c : phone)
        if (c >= u'0' && c <= u'9') digits.append(c);
    return QUrl(QStringLiteral("https://wa.me/") + digits);
}

QString Links::withLanguage(const QString& url, AppLanguage language) {
    QUrl parsed(url);
    QUrlQuery query(parsed);
    // The items stay encoded from here to setQuery, so an escaped "&" or "=" inside a value is not
    // mistaken for a separator.
    auto items = query.queryItems(QUrl::FullyEncoded);
    const QString code = languageCode(language);
    bool replaced = false;
    QList<std::pair<QString, QString>> out;
    for (const auto& item : items) {
        if (item.first == QStringLiteral("lang")) {
            // The first "lang" keeps its place with the new code and later ones are dropped:
            // a=1&lang=x&b=2&lang=y keeps a, lang and b, in that order.
            if (!replaced) out.append({item.first, code});
            replaced = true;
        } else {
            out.append(item);
        }
    }
    if (!replaced) out.append({QStringLiteral("lang"), code});
    QUrlQuery next;
    next.setQueryItems(out);
    parsed.setQuery(next.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return parsed.toString(QUrl::FullyEncoded);
}

QUrl Links::store() { return QUrl(Env::webAddress()); }
