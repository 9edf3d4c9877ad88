/*
 * Moves the app between restoring, signed in and signed out, and builds the provider that sets
 * this going. Restoring and signing in run from the token store through adopt to set; signing out
 * and expiring finish in end. A coroutine may outlive its session, so those that go on using ref()
 * or the state after a wait take a weak pointer first and test it with alive. Whatever they need
 * from ref() later is mostly fetched before the first wait.
 */
#include "app/features/auth/application/session.h"

#include "app/core/data/data_refresher.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/network_providers.h"
#include "app/core/routing/gate_session.h"
#include "app/core/startup/bounded.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/core/platform/push_registration.h"
#include "app/core/theme/app_theme_mode.h"
#include "framework/async/detach.h"
#include "framework/async/timeout.h"
#include "framework/platform/secure_storage.h"

#include <QDebug>

std::optional<qint64> accountIdOf(const SessionState& state) {
    if (const auto* in = std::get_if<SignedIn>(&state)) return in->user.id;
    return std::nullopt;
}

// The gates see three cases only: a restore that failed still counts as restoring, and an expired
// session looks the same as a plain signed-out one. The error and the expired flag stay in
// SessionState.
GateSession gateSessionOf(const SessionState& state) {
    if (std::holds_alternative<SessionRestoring>(state)) return GateSession::restoring();
    const auto* in = std::get_if<SignedIn>(&state);
    if (!in) return GateSession::signedOut();
    const User& u = in->user;
    GateUser g;
    g.id = u.id;
    g.name = u.name;
    g.emailVerified = u.emailVerified;
    g.phoneVerified = u.phoneVerified;
    g.needsAccountType = u.needsAccountType;
    g.requiresUsername = u.requiresUsername;
    g.needsAcquisitionSurvey = u.needsAcquisitionSurvey;
    g.displayCurrency = u.displayCurrency.code();
    g.salaryDay = int(u.salaryDay);
    return GateSession::signedIn(std::move(g));
}

QString toString(const SessionState& state) {
    if (const auto* r = std::get_if<SessionRestoring>(&state))
        return r->error ? QStringLiteral("SessionRestoring(") + r->error->toString() + ")" : QStringLiteral("SessionRestoring()");
    if (const auto* in = std::get_if<SignedIn>(&state)) return QStringLiteral("SignedIn(%1)").arg(in->user.id);
    // std::get throws on the wrong alternative; it is reached only once the other two are ruled
    // out.
    return std::get<SignedOut>(state).expired ? QStringLiteral("SignedOut(expired)") : QStringLiteral("SignedOut()");
}

// The answer holds only until the next co_await, so it has to be asked again after each one. The
// second test covers a session object that something still holds while its container is being
// disposed.
bool Session::alive(const std::weak_ptr<Session>& self) {
    auto s = self.lock();
    return s && s->ref().isCurrent();
}

std::optional<User> Session::user() const {
    if (const auto* in = std::get_if<SignedIn>(&state())) return in->user;
    return std::nullopt;
}

void Session::set(SessionState next) {
    fw::Ref& r = ref();
    if (!r.isCurrent()) return;  // the container is going
    // Read before setState below replaces the state it comes from.
    const std::optional<qint64> before = accountIdOf(state());
    const std::optional<qint64> after = accountIdOf(next);
    // Optionals compare by presence and value: restoring to signed out is none to none, so no
    // change, and a newer copy of user 7 is none either. None to 7, 7 to none and 7 to 9 are
    // changes.
    const bool accountChanges = before != after;
    // First the epoch, so a request that a watcher starts on hearing of the new account is not cancelled at once.
    if (accountChanges) r.read(sessionEpochProvider)->next();
    {
        // Watchers of the session and of the gate projection hear of both together.
        fw::ProviderContainer::Batch batch(r.container());
        // Projected before next is moved from on the following line.
        const GateSession gate = gateSessionOf(next);
        setState(std::move(next));
        r.read(gateSessionProvider.notifier())->set(gate);
    }
    // A refresher that does not exist yet keeps nothing of the previous account.
    if (accountChanges && r.exists(dataRefresherProvider)) r.read(dataRefresherProvider)->forgetAccount();
}

// Both notifiers are fetched up front, so nothing touches ref() after the first wait. A throw from
// either step reaches the caller: restore turns it into a state with an error, signIn passes it
// on.
QCoro::Task<void> Session::adopt(User user) {
    auto language = ref().read(languageProvider.notifier());
    auto theme = ref().read(appThemeModeProvider.notifier());
    // Any other locale, an empty one included, selects ckb.
    const AppLanguage chosen = user.locale == QLatin1String("ar")   ? AppLanguage::ar
                               : user.locale == QLatin1String("en") ? AppLanguage::en
                                                                    : AppLanguage::ckb;
    co_await language->set(chosen);
    co_await theme->set(themeModeFromName(user.theme));
}

QCoro::Task<void> Session::restore() {
    std::weak_ptr<Session> self = weak_from_this();
    set(kSessionRestoring);
    auto tokens = ref().read(tokenStoreProvider);
    // The fallback is none, so a read that yields it ends signed out like an empty store, but
    // without clearing the token.
    const std::optional<QString> token = co_await bounded<std::optional<QString>>(
        QStringLiteral("session.token_read"), [tokens] { return tokens->load(); }, std::nullopt, kTokenReadLimit);
    if (!alive(self)) co_return;
    if (!token) {
        set(kSignedOut);
        co_return;
    }
    auto repo = ref().read(authRepositoryProvider);
    // Failures are noted here and handled after the try, because C++ forbids co_await inside a
    // catch handler and the 401 path has to wait for the token to be cleared.
    std::optional<ApiException> refusal;
    std::exception_ptr failure;
    bool timedOut = false;
    std::optional<User> user;
    try {
        user = co_await fw::withTimeout<User>(repo->me(), kMeLimit, repo);
        if (!alive(self)) co_return;
        startupMark(u"session.me");
        // Language and theme are in place before SignedIn is published, so watchers of the new
        // state find them already applied. adopt gets a copy; the user is needed again below.
        co_await adopt(*user);
    } catch (const ApiException& e) {
        refusal = e;
    } catch (const fw::TimeoutError&) {
        failure = std::current_exception();
        timedOut = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive(self)) co_return;
    // Only a 401 discards the token. A refusal without a status compares unequal to 401 and takes
    // the retry path below.
    if (refusal && refusal->statusCode() == 401) {
        // The 401 also raised the unauthorized event, which does nothing while restoring.
        co_await boundedStep(QStringLiteral("session.token_clear"), [tokens] { return tokens->clear(); }, kTokenClearLimit);
        if (alive(self)) set(kSignedOut);
        co_return;
    }
    if (refusal) {
        // No connection, the client's time-out, a server error: the token stays for the retry.
        set(SessionRestoring{*refusal});
        co_return;
    }
    if (failure) {
        // SessionRestoring can carry only an ApiException, so the original failure is reported
        // here and then mapped: the time limit becomes timeout, anything else invalidResponse.
        reportStepFailure(QStringLiteral("session.restore"), failure);
        set(SessionRestoring{timedOut ? ApiException::timeout() : ApiException::invalidResponse()});
        co_return;
    }
    set(SignedIn{*user});
    startupMark(u"session.signed_in");
}

QCoro::Task<void> Session::signIn(AuthResponse response) {
    std::weak_ptr<Session> self = weak_from_this();
    auto tokens = ref().read(tokenStoreProvider);
    // Saving comes first, so this path publishes SignedIn only with the token already stored. Both
    // kinds of keyring failure become the same ApiException, which leaves callers one case to
    // handle.
    try {
        co_await tokens->save(response.token);
    } catch (const fw::SecureStorageError& e) {
        qWarning().noquote() << QStringLiteral("[kivora.session] secure storage %1: %2")
                                    .arg(fw::SecureStorageError::kindName(e.kind()), e.backendText());
        throw ApiException::secureStorageUnavailable();
    } catch (const fw::TimeoutError& e) {
        qWarning().noquote() << QStringLiteral("[kivora.session] secure storage timeout: ") + QString::fromUtf8(e.what());
        throw ApiException::secureStorageUnavailable();
    }
    if (!alive(self)) co_return;
    // A failure here keeps the state; the stored token serves the next restore.
    co_await adopt(response.user);
    if (!alive(self)) co_return;
    set(SignedIn{std::move(response.user)});
}

// The account is passed in because the state no longer names it once set has run, yet the cleaner
// still needs it.
QCoro::Task<void> Session::end(SessionState signedOut, SessionEnd how, std::optional<qint64> account) {
    std::weak_ptr<Session> self = weak_from_this();
    auto tokens = ref().read(tokenStoreProvider);
    auto cleaner = ref().read(accountCleanerProvider);
    // If clearing throws, the state stays as it was and the cleaner does not run.
    co_await tokens->clear();
    if (!alive(self)) co_return;
    set(std::move(signedOut));
    co_await cleaner->clear(how, account);
}

QCoro::Task<void> Session::signOut() {
    std::weak_ptr<Session> self = weak_from_this();
    const std::optional<qint64> account = accountIdOf(state());
    // The device signs out whatever the server answers: from here on nothing is fetched for this account.
    if (ref().exists(dataRefresherProvider)) ref().read(dataRefresherProvider)->holdUntilAccountChanges();
    auto push = ref().read(pushRegistrationProvider);
    auto repo = ref().read(authRepositoryProvider);
    // Runs before the logout request and before end clears the token, while the session still
    // stands.
    co_await push->unregister();
    if (!alive(self)) co_return;
    try {
        co_await repo->logout();
    } catch (const ApiException&) {
        // Offline, an expired token or a server error: the device signs out all the same.
    }
    if (!alive(self)) co_return;
    co_await end(kSignedOut, SessionEnd::signedOut, account);
}

QCoro::Task<void> Session::signOutEverywhere(QString code) {
    std::weak_ptr<Session> self = weak_from_this();
    const std::optional<qint64> account = accountIdOf(state());
    auto push = ref().read(pushRegistrationProvider);
    auto repo = ref().read(authRepositoryProvider);
    // Not caught, unlike the logout in signOut: a refusal leaves here before the refresher is held
    // or the push registration forgotten.
    co_await repo->logoutAll(std::move(code));
    if (!alive(self)) co_return;
    if (ref().exists(dataRefresherProvider)) ref().read(dataRefresherProvider)->holdUntilAccountChanges();
    co_await push->forgetLocal();
    if (!alive(self)) co_return;
    co_await end(kSignedOut, SessionEnd::signedOut, account);
}

QCoro::Task<void> Session::expire() {
    std::weak_ptr<Session> self = weak_from_this();
    // During a restore the 401 is left to restore itself, and once signed out there is nothing to
    // end.
    if (!std::holds_alternative<SignedIn>(state())) co_return;
    const std::optional<qint64> account = accountIdOf(state());
    auto push = ref().read(pushRegistrationProvider);
    // No logout request goes out on this path; the push registration is dropped locally.
    co_await push->forgetLocal();
    if (!alive(self)) co_return;
    co_await end(kSessionExpired, SessionEnd::expired, account);
}

// The ids match, so set sees no account change: the epoch stays and the refresher keeps its data.
void Session::updateUser(User user) {
    const auto* in = std::get_if<SignedIn>(&state());
    // A late answer after a sign-out, or one for another account, is dropped.
    if (!in || in->user.id != user.id) return;
    set(SignedIn{std::move(user)});
}

QCoro::Task<void> Session::refreshUser() {
    std::weak_ptr<Session> self = weak_from_this();
    auto repo = ref().read(authRepositoryProvider);
    User user = co_await repo->me();
    if (!alive(self)) co_return;
    updateUser(std::move(user));
}

const fw::NotifierProvider<Session> sessionProvider(
    "sessionProvider",
    [](fw::Ref& ref) {
        // Has to be owned by a shared_ptr: weak_from_this in the coroutines gives an empty pointer
        // otherwise, and alive would then be false.
        auto session = std::make_shared<Session>();
        std::weak_ptr<Session> weak = session;
        auto events = ref.read(authEventsProvider);
        // The weak pointer keeps the connection from prolonging the session's life. A slot cannot
        // await, so the coroutine is detached under a label.
        auto connection = QObject::connect(events.get(), &AuthEvents::unauthorized, [weak] {
            if (auto s = weak.lock()) fw::detach(s->expire(), "[kivora.session] expiry");
        });
        // Capturing events keeps the sender in existence until the connection is cut.
        ref.onDispose([events, connection] { QObject::disconnect(connection); });
        // Watchers see SessionRestoring first; the restore runs right after this build.
        ref.defer([weak] {
            if (auto s = weak.lock()) fw::detach(s->restore(), "[kivora.session] restore");
        });
        return session;
    },
    fw::Lifetime::Kept);
