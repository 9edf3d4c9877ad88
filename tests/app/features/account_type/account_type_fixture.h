/*
 * Gives the account-type tests a signed-in container in which the profile repository is scripted
 * and preferences live in memory. A test scripts an answer or a refusal, calls start() and then
 * signIn(), since no container exists before start(). A facade call ends in reply(), which logs
 * it, may wait, and then throws or answers; user() shows what the session adopted. The fixture
 * keeps its own pointers to the preferences and the profile, so both outlast a restarted
 * container.
 */
#pragma once
// A signed-in container whose account repository answers each account-type call with a scripted user.
#include "app/core/data/data_refresher.h"
#include "app/core/data/shop_suggestion_dismissed.h"
#include "app/core/session/account_type_prompts.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/account_type/application/account_type_actions.h"
#include "framework/async/completer.h"
#include "tests/support/test_session.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace account_type_test {

// Records each call ("choose business", "request personal <reason>|-", "cancel", "dismiss", "offer yes|no") and
// answers `answer`, or throws `refusal`.
class ScriptedProfile : public ProfileRepository {
public:
    User answer;
    std::optional<ApiException> refusal;
    QStringList calls;
    bool held = false;  // answers wait for release.complete()
    // Completes once, so a test that holds a second call puts a new completer here first.
    fw::Completer<bool> release;

    QCoro::Task<User> chooseAccountType(AccountType type) override { return reply("choose " + type.wire()); }
    QCoro::Task<User> requestAccountTypeChange(AccountType wanted, std::optional<QString> reason) override {
        // "-" marks an absent reason in the log.
        return reply("request " + wanted.wire() + " " + reason.value_or("-"));
    }
    QCoro::Task<User> cancelAccountTypeChange() override { return reply("cancel"); }
    QCoro::Task<User> dismissAccountTypeQuestion() override { return reply("dismiss"); }
    QCoro::Task<User> answerShopModeOffer(bool accept) override { return reply(accept ? "offer yes" : "offer no"); }

private:
    // Takes the text by value because the coroutine may pause. Logging happens before the wait, so
    // a held call is already visible; the refusal is looked up after it and wins over the answer.
    QCoro::Task<User> reply(QString call) {
        calls << call;
        if (held) co_await release.wait();
        if (refusal) throw *refusal;
        co_return answer;
    }
};

struct SignedInFixture : ::testing::Test {
    testing_support::TestSession parts;
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<ScriptedProfile> profile = std::make_shared<ScriptedProfile>();
    std::unique_ptr<fw::ProviderContainer> c;

    void start(std::vector<fw::Override> extra = {}) {
        extra.push_back(appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)));
        extra.push_back(profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(profile)));
        c = std::make_unique<fw::ProviderContainer>(parts.with(std::move(extra)));
    }
    void signIn(User u) { testing_support::TestSession::signIn(*c, std::move(u)); }
    std::optional<User> user() { return c->read(sessionProvider.notifier())->user(); }
    std::shared_ptr<AccountTypeActions> actions() { return c->read(accountTypeActionsProvider); }
};

inline User userOf(qint64 id) {
    User u = testing_support::testUser(id);
    u.name = QStringLiteral("Rawa Karim");
    return u;
}

}  // namespace account_type_test
