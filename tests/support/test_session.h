#pragma once
// The real session for tests and fixtures: an in-memory keyring, a scripted account repository and a cleaner
// that records, so a test signs in and out through the same setter as the app (epoch, gate projection, account
// id). Add overrides() to a container's overrides; signIn keeps the device's language and theme.
#include "app/core/l10n/language_settings.h"
#include "app/core/network/network_providers.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/storage/token_store.h"
#include "app/core/theme/app_theme_mode.h"
#include "app/features/auth/application/account_cleaner.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/async/completer.h"
#include "framework/platform/secure_storage.h"
#include "tests/support/loopback_only.h"
#include "tests/support/run_task.h"

#include <QStringList>
#include <QtCore/qtestsupport_core.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace testing_support {

// Answers "/me" with `me_` (or throws `meFailure`, or a non-server error with `meBroken`; while `holdMe`, waits for
// meGate.complete()), answers a verification send as sent, records logout and logout-all, refuses a logout-all
// code other than "123456" as the server does.
class FakeAuthRepository : public AuthRepository {
public:
    std::optional<User> me_;
    std::optional<ApiException> meFailure;
    bool meBroken = false;
    bool holdMe = false;
    fw::Completer<bool> meGate;
    std::optional<ApiException> logoutFailure;
    // Runs as the logout is sent, e.g. to raise what the server's refusal raises meanwhile.
    std::function<void()> duringLogout;
    QStringList calls;

    QCoro::Task<User> me() override {
        calls << "me";
        if (holdMe) co_await meGate.wait();
        if (meFailure) throw *meFailure;
        if (meBroken) throw std::runtime_error("unexpected answer");
        if (!me_) throw ApiException(401, QStringLiteral("UNAUTHENTICATED"));
        co_return *me_;
    }
    // The verification gate asks for a code as it opens: answered as sent, unrecorded.
    QCoro::Task<ApiResponse<OtpTiming>> sendVerification(OtpChannel, std::optional<PhoneChannel>) override {
        co_return ApiResponse<OtpTiming>{};
    }
    QCoro::Task<ApiResponse<NoData>> logout() override {
        calls << "logout";
        if (duringLogout) duringLogout();
        if (logoutFailure) throw *logoutFailure;
        co_return ApiResponse<NoData>{};
    }
    QCoro::Task<ApiResponse<NoData>> logoutAll(QString code) override {
        calls << "logoutAll " + code;
        if (code != QLatin1String("123456")) throw ApiException(422, QStringLiteral("OTP_INVALID"));
        co_return ApiResponse<NoData>{};
    }
};

// The account update: records each body, answers `user` with the sent currency or salary day applied, or throws
// `refusal`; while `held`, every answer waits for answer.complete().
class FakeProfileRepository : public ProfileRepository {
public:
    User user;
    std::vector<nlohmann::ordered_json> sent;
    std::optional<ApiException> refusal;
    bool held = false;
    fw::Completer<bool> answer;

    int welcomeSeenMarks = 0;
    QCoro::Task<void> markWelcomeSeen() override {
        ++welcomeSeenMarks;
        co_return;
    }

    QCoro::Task<User> update(nlohmann::ordered_json fields) override {
        sent.push_back(fields);
        if (held) co_await answer.wait();
        if (refusal) throw *refusal;
        User u = user;
        if (fields.contains("display_currency"))
            u.displayCurrency =
                Currency::fromCode(QString::fromStdString(fields["display_currency"].get<std::string>()));
        if (fields.contains("salary_day")) u.salaryDay = fields["salary_day"].get<qint64>();
        co_return u;
    }
};

class RecordingCleaner : public AccountCleaner {
public:
    struct Run {
        SessionEnd end;
        std::optional<qint64> account;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;
    QCoro::Task<void> clear(SessionEnd end, std::optional<qint64> account) override {
        runs.push_back({end, account});
        co_return;
    }
};

struct TestSession {
    std::shared_ptr<fw::MemorySecureStorage> keyring = std::make_shared<fw::MemorySecureStorage>();
    std::shared_ptr<SecureTokenStore> tokens = std::make_shared<SecureTokenStore>(keyring);
    std::shared_ptr<FakeAuthRepository> auth = std::make_shared<FakeAuthRepository>();
    std::shared_ptr<RecordingCleaner> cleaner = std::make_shared<RecordingCleaner>();

    std::vector<fw::Override> overrides() const {
        return {tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(tokens)),
                // The lock store shares the token store's keyring, as the boot supplies them.
                secureStorageProvider.overrideWithValue(std::shared_ptr<fw::SecureStorage>(keyring)),
                authRepositoryProvider.overrideWithValue(std::shared_ptr<AuthRepository>(auth)),
                accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(cleaner)),
                // Never the production host: a test that needs a service overrides both with its own.
                apiBaseUrlProvider.overrideWithValue(kUnservedApiUrl),
                transportProvider.overrideWith(
                    [](fw::Ref&) -> std::shared_ptr<Transport> { return std::make_shared<LoopbackOnlyTransport>(); })};
    }

    // The session's parts, then the given overrides (which win).
    std::vector<fw::Override> with(std::vector<fw::Override> extra) const {
        auto all = overrides();
        all.insert(all.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
        return all;
    }

    // Builds the session and lets its first restore settle.
    static std::shared_ptr<Session> settled(fw::ProviderContainer& c) {
        auto session = c.read(sessionProvider.notifier());
        const auto restoring = [&session] {
            return std::holds_alternative<SessionRestoring>(session->state()) &&
                   !std::get<SessionRestoring>(session->state()).error;
        };
        for (int i = 0; i < 50 && restoring(); ++i) drainEvents(1);
        // A real keyring answers from its own thread: its answer may still be on the way.
        if (restoring()) (void)QTest::qWaitFor([&] { return !restoring(); }, 2000);
        return session;
    }
    // Signs the user in as the sign-in screens do, keeping the device's language and theme.
    static void signIn(fw::ProviderContainer& c, User user) {
        auto session = settled(c);
        user.locale = languageCode(c.read(languageProvider));
        user.theme = themeModeName(c.read(appThemeModeProvider));
        AuthResponse answer;
        answer.token = QStringLiteral("test-token-%1").arg(user.id);
        answer.user = std::move(user);
        runTask(session->signIn(std::move(answer)));
    }
    static void signOut(fw::ProviderContainer& c) { runTask(settled(c)->signOut()); }
};

// A ready account (verified e-mail, nothing left to set up).
inline User testUser(qint64 id, bool emailVerified = true) {
    User u;
    u.id = id;
    u.name = QStringLiteral("Shilan Aziz");
    u.email = QStringLiteral("shilan@example.com");
    u.emailVerified = emailVerified;
    return u;
}

}  // namespace testing_support
