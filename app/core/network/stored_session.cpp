/*
 * Builds a client whose session is frozen into its default headers. The token is loaded first and
 * decides whether there is a client at all; then the language is read, with a fallback, and
 * finally the headers and the transport are put together. A later change of token or language does
 * not reach a client already built, so a new one is needed for that.
 */
#include "app/core/network/stored_session.h"

#include "app/core/config/env.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/qt_transport.h"
#include "app/core/startup/boot.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/token_store.h"
#include "framework/async/detach.h"

#include <QDebug>

HttpHeaders baseHeaders() { return HttpHeaders{{"Accept", "application/json"}, {"Content-Type", "application/json"}}; }

StoredSessionDeps StoredSessionDeps::system() {
    StoredSessionDeps d;
    d.secureStorage = std::make_shared<fw::KeychainStorage>();
    d.openPrefs = []() -> QCoro::Task<std::shared_ptr<AppPrefs>> { co_return co_await SharedAppPrefs::create(); };
    d.makeTransport = [] { return std::make_shared<QtTransport>(); };
    d.baseUrl = Env::apiUrl();
    d.appVersion = [] { return startupVersion; };
    return d;
}

QCoro::Task<std::shared_ptr<HttpClient>> storedSessionClient(StoredSessionOptions options) {
    co_return co_await storedSessionClient(options, StoredSessionDeps::system());
}

// Both parameters are taken by value, so the coroutine frame owns them while it is suspended at
// the awaits below.
QCoro::Task<std::shared_ptr<HttpClient>> storedSessionClient(StoredSessionOptions options, StoredSessionDeps deps) {
    SecureTokenStore tokens(deps.secureStorage);
    std::optional<QString> token = co_await tokens.load();
    // A missing token and one unfit for a header both end in a null client, which callers must
    // check for. Neither the preferences nor the transport is created by then.
    if (!token || !isHeaderSafeToken(*token)) co_return std::shared_ptr<HttpClient>();

    // Through the language list: the stored text is never copied into a header.
    AppLanguage language = AppLanguage::ckb;
    // The language is optional to the request, so a failure here is logged and the default set
    // above stays.
    try {
        auto prefs = co_await deps.openPrefs();
        if (prefs) language = readStoredLanguage(*prefs);
    } catch (...) {
        // An unreadable preference store means the default language.
        qDebug().noquote() << "[kivora.session] language preference not read:"
                           << fw::describe(std::current_exception());
    }

    HttpClientOptions o;
    o.baseUrl = deps.baseUrl;
    o.timeouts.connect = options.connectTimeout;
    o.timeouts.receive = options.receiveTimeout;
    o.timeouts.send = std::chrono::seconds(60);
    o.headers = baseHeaders();
    o.headers.set("Authorization", "Bearer " + token->toUtf8());
    o.headers.set("Accept-Language", languageCode(language).toUtf8());
    o.headers.set("X-App-Platform", AppPlatform::apiName().toUtf8());
    // Two cases leave the version header out: no function was given, or it returned none.
    if (deps.appVersion) {
        if (auto version = deps.appVersion()) o.headers.set("X-App-Version", version->toUtf8());
    }
    co_return std::make_shared<HttpClient>(std::move(o), deps.makeTransport());
}
