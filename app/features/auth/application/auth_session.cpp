/*
 * Carries the session through restore, sign-in, user updates, sign-out and expiry. State changes
 * go through set, which keeps the account epoch, the gate projection and the data refresher in
 * step with the session. The operations are coroutines and the session may be gone when a wait
 * ends, so they check alive before touching it again. The ways to end a session meet in end, which
 * clears the token, publishes the new state and then cleans the device. The provider at the bottom
 * starts the restore and turns unauthorized events into expiry.
 */
#include "app/features/auth/application/auth_session.h"

#include "app/core/data/data_refresher.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/network_providers.h"
#include "app/core/platform/push_registration.h"
#include "app/core/routing/gate_session.h"
#include "app/core/startup/bounded.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/theme/app_theme_mode.h"
#include "app/features/auth/application/account_cleaner.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/async/detach.h"
#include "framework/async/timeout.h"
#include "framework/platform/secure_storage.h"

#include <QDebug>

// Something may still hold the object after its provider has let it go, so a pointer that locks is
// not enough: the ref must be current too.
bool AuthSession::alive(const std::weak_ptr<Session>& self) {
    auto s = std::static_pointer_cast<AuthSession>(self.lock());
    return s && s->ref().isCurrent();
}

void AuthSession::set(SessionState next) {
    fw::Ref& r = ref();
    if (!r.isCurrent()) return;  // the container is going
    // Read before setState replaces the state. When updateUser puts in a newer copy of the same
    // user, both ids are equal and neither the epoch nor the refresher is touched.
    const std::optional<qint64> before = accountIdOf(state());
    const std::optional<qint64> after = accountIdOf(next);
    const bool accountChanges = before != after;
    // First the epoch, so a request that a watcher starts on hearing of the new account is not cancelled at once.
    if (accountChanges) r.read(sessionEpochProvider)->next();
    {
        // Watchers of the session and of the gate projection hear of both together.
        fw::ProviderContainer::Batch batch(r.container());
        // Computed first, because the next line moves the state away.
        const GateSession gate = gateSessionOf(next);
        setState(std::move(next));
        setGate(*r.read(gateSessionProvider.notifier()), gate);
    }
    // A refresher that does not exist yet keeps nothing of the previous account.
    if (accountChanges && r.exists(dataRefresherProvider)) r.read(dataRefresherProvider)->forgetAccount();
}

QCoro::Task<void> AuthSession::adopt(User user) {
    auto language = ref().read(languageProvider.notifier());
    auto theme = ref().read(appThemeModeProvider.notifier());
    // Any locale other than "ar" and "en", an empty one included, gives ckb.
    const AppLanguage chosen = user.locale == QLatin1String("ar")   ? AppLanguage::ar
                               : user.locale == QLatin1String("en") ? AppLanguage::en
                                                                    : AppLanguage::ckb;
    co_await language->set(chosen);
    co_await theme->set(themeModeFromName(user.theme));
}

// Ends in one of three ways: signed in; signed out, when there is no token or the server answers
// 401; or still restoring with an error attached, which keeps the token for another try.
QCoro::Task<void> AuthSession::restore() {
    std::weak_ptr<Session> self = weak_from_this();
    set(kSessionRestoring);
    auto tokens = ref().read(tokenStoreProvider);
    const std::optional<QString> token = co_await bounded<std::optional<QString>>(
        QStringLiteral("session.token_read"), [tokens] { return tokens->load(); }, std::nullopt, kTokenReadLimit);
    if (!alive(self)) co_return;
    if (!token) {
        set(kSignedOut);
        co_return;
    }
    auto repo = ref().read(authRepositoryProvider);
    // The outcome is stored and handled after the try block, because C++ does not allow co_await
    // inside a catch handler and the 401 path has to await the token's removal.
    std::optional<ApiException> refusal;
    std::exception_ptr failure;
    bool timedOut = false;
    std::optional<User> user;
    try {
        user = co_await fw::withTimeout<User>(repo->me(), kMeLimit, repo);
        if (!alive(self)) co_return;
        startupMark(u"session.me");
        // Inside the try, so a failure to apply the language or theme also ends in the restoring
        // state with an error, not in a sign-in.
        co_await adopt(*user);
    } catch (const ApiException& e) { refusal = e; } catch (const fw::TimeoutError&) {
        failure = std::current_exception();
        timedOut = true;
    } catch (...) { failure = std::current_exception(); }
    if (!alive(self)) co_return;
    if (refusal && refusal->statusCode() == 401) {
        // The 401 also raised the unauthorized event, which does nothing while restoring.
        co_await boundedStep(
            QStringLiteral("session.token_clear"), [tokens] { return tokens->clear(); }, kTokenClearLimit);
        if (alive(self)) set(kSignedOut);
        co_return;
    }
    if (refusal) {
        // No connection, the client's time-out, a server error: the token stays for the retry.
        set(SessionRestoring{*refusal});
        co_return;
    }
    // The state carries an ApiException, so other failures are translated: a time-out to
    // timeout(), the rest to invalidResponse().
    if (failure) {
        reportStepFailure(QStringLiteral("session.restore"), failure);
        set(SessionRestoring{timedOut ? ApiException::timeout() : ApiException::invalidResponse()});
        co_return;
    }
    startupMark(u"session.adopted");
    set(SignedIn{*user});
    startupMark(u"session.signed_in");
}

// The token is saved before anything else, so a storage failure leaves the session as it was. Both
// kinds of storage failure reach the caller as the same ApiException.
QCoro::Task<void> AuthSession::signIn(AuthResponse response) {
    std::weak_ptr<Session> self = weak_from_this();
    auto tokens = ref().read(tokenStoreProvider);
    try {
        co_await tokens->save(response.token);
    } catch (const fw::SecureStorageError& e) {
        qWarning().noquote() << QStringLiteral("[kivora.session] secure storage %1: %2")
                                    .arg(fw::SecureStorageError::kindName(e.kind()), e.backendText());
        throw ApiException::secureStorageUnavailable();
    } catch (const fw::TimeoutError& e) {
        qWarning().noquote() << QStringLiteral("[kivora.session] secure storage timeout: ") +
                                    QString::fromUtf8(e.what());
        throw ApiException::secureStorageUnavailable();
    }
    if (!alive(self)) co_return;
    // A failure here keeps the state; the stored token serves the next restore.
    co_await adopt(response.user);
    if (!alive(self)) co_return;
    set(SignedIn{std::move(response.user)});
}

// The caller passes the account, because after set the state no longer names it.
QCoro::Task<void> AuthSession::end(SessionState signedOut, SessionEnd how, std::optional<qint64> account) {
    std::weak_ptr<Session> self = weak_from_this();
    auto tokens = ref().read(tokenStoreProvider);
    auto cleaner = ref().read(accountCleanerProvider);
    co_await tokens->clear();
    if (!alive(self)) co_return;
    set(std::move(signedOut));
    // Lowered only after the new state is set: from then on expire is stopped by the state itself,
    // which is no longer SignedIn.
    endingOnPurpose_ = false;
    // Last, so that the signed-out state does not wait for files and caches to be deleted.
    co_await cleaner->clear(how, account);
}

QCoro::Task<void> AuthSession::signOut() {
    std::weak_ptr<Session> self = weak_from_this();
    const std::optional<qint64> account = accountIdOf(state());
    // Raised before the first request: a 401 answer to the logout would otherwise run expire and
    // end the session as expired.
    endingOnPurpose_ = true;
    // The device signs out whatever the server answers: from here on nothing is fetched for this account.
    if (ref().exists(dataRefresherProvider)) ref().read(dataRefresherProvider)->holdUntilAccountChanges();
    auto push = ref().read(pushRegistrationProvider);
    auto repo = ref().read(authRepositoryProvider);
    // Comes before the logout and the token's removal, while the session still has its token.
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

// Unlike signOut, this needs the server's consent: if the call fails, for example over the code,
// the user stays signed in and the exception goes on to the caller. The refresher is therefore
// held only after success.
QCoro::Task<void> AuthSession::signOutEverywhere(QString code) {
    std::weak_ptr<Session> self = weak_from_this();
    const std::optional<qint64> account = accountIdOf(state());
    auto push = ref().read(pushRegistrationProvider);
    auto repo = ref().read(authRepositoryProvider);
    endingOnPurpose_ = true;
    try {
        co_await repo->logoutAll(std::move(code));
    } catch (...) {
        if (alive(self)) endingOnPurpose_ = false;
        throw;
    }
    if (!alive(self)) co_return;
    if (ref().exists(dataRefresherProvider)) ref().read(dataRefresherProvider)->holdUntilAccountChanges();
    co_await push->forgetLocal();
    if (!alive(self)) co_return;
    co_await end(kSignedOut, SessionEnd::signedOut, account);
}

QCoro::Task<void> AuthSession::expire() {
    std::weak_ptr<Session> self = weak_from_this();
    // An unauthorized event counts only while signed in and not already signing out.
    if (endingOnPurpose_ || !std::holds_alternative<SignedIn>(state())) co_return;
    const std::optional<qint64> account = accountIdOf(state());
    auto push = ref().read(pushRegistrationProvider);
    co_await push->forgetLocal();
    if (!alive(self)) co_return;
    co_await end(kSessionExpired, SessionEnd::expired, account);
}

void AuthSession::updateUser(User user) {
    const auto* in = std::get_if<SignedIn>(&state());
    // A late answer after a sign-out, or one for another account, is dropped.
    if (!in || in->user.id != user.id) return;
    set(SignedIn{std::move(user)});
}

// A failure goes to the caller and leaves the state alone. The account may change during the wait:
// an answer for user 7 that arrives when user 9 is signed in is dropped by updateUser.
QCoro::Task<void> AuthSession::refreshUser() {
    std::weak_ptr<Session> self = weak_from_this();
    auto repo = ref().read(authRepositoryProvider);
    User user = co_await repo->me();
    if (!alive(self)) co_return;
    updateUser(std::move(user));
}

const fw::NotifierProvider<Session> sessionProvider(
    "sessionProvider",
    [](fw::Ref& ref) {
        std::shared_ptr<Session> session = std::make_shared<AuthSession>();
        // The callbacks hold the session weakly, so neither the signal connection nor the deferred
        // restore keeps it alive.
        std::weak_ptr<Session> weak = session;
        auto events = ref.read(authEventsProvider);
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
