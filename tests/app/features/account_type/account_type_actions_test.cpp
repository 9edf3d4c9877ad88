// The account-type facade over a scripted repository: what each call adopts, when the shop suggestion is marked
// dismissed and the home data reload; the status texts and the rows of the profile's account-type group.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/features/account_type/application/account_type_texts.h"
#include "tests/app/features/account_type/account_type_fixture.h"

using namespace account_type_test;
using testing_support::runTask;

namespace {

// Unicode direction isolates: the first takes its direction from the text inside, the second
// forces left to right, and the third closes either one. The status text puts the note in the
// first kind and the date in the second, so the expected strings must carry these invisible
// characters too.
const char16_t kFsi = 0x2068, kLri = 0x2066, kPdi = 0x2069;

// Every test begins with user 7 signed in. The table test repeats the setup for each case, because
// both the session and the stored flag change as a call succeeds.
struct ActionsTest : SignedInFixture {
    void SetUp() override {
        start();
        signIn(userOf(7));
    }
    // Both keys have to be fetched for this to hold, so a reload of just one of the two counts as
    // no reload.
    bool reloaded() {
        auto r = c->read(dataRefresherProvider);
        return r->wasFetched(DataKey("dashboard")) && r->wasFetched(DataKey("customers"));
    }
    bool suggestionDismissed() { return c->read(shopSuggestionDismissedProvider); }
};

// Runs each facade call against an answer that differs from the signed-in user, then checks four
// effects: the returned user, the session, the suggestion flag in memory and in preferences, and
// the reload. The two request calls adopt the answer and stop there.
TEST_F(ActionsTest, EachCallAdoptsTheAnswerAndOnlyTheQuestionsApplyTheHomeSteps) {
    struct Case {
        const char* name;
        std::function<QCoro::Task<User>(AccountTypeActions&)> call;
        const char* sent;
        // Scripted into the answer rather than derived from the call, so a case can pair any call
        // with either value.
        bool shopMode;
        bool applies;  // suggestion (with shop mode) and the reload
    };
    // "offer no" and "choose personal" separate the two home steps: the reload runs, but with shop
    // mode off the suggestion stays. "request" and "cancel" do the reverse check, since shop mode
    // is on in the answer and still nothing is dismissed.
    const std::vector<Case> cases = {
        {"choose", [](AccountTypeActions& a) { return a.choose(AccountType::business); }, "choose business", true,
         true},
        {"choose personal", [](AccountTypeActions& a) { return a.choose(AccountType::personal); }, "choose personal",
         false, true},
        {"dismiss", [](AccountTypeActions& a) { return a.dismiss(); }, "dismiss", true, true},
        {"offer", [](AccountTypeActions& a) { return a.answerShopModeOffer(true); }, "offer yes", true, true},
        {"offer no", [](AccountTypeActions& a) { return a.answerShopModeOffer(false); }, "offer no", false, true},
        {"request",
         [](AccountTypeActions& a) { return a.requestChange(AccountType::business, QStringLiteral("shop")); },
         "request business shop", true, false},
        {"cancel", [](AccountTypeActions& a) { return a.cancelRequest(); }, "cancel", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Fresh preferences have to come before start(), which binds this pointer into the new
        // container. Otherwise the "1" stored by "choose" would still be there for "choose
        // personal", where the flag is expected to be unset.
        prefs = std::make_shared<MemoryAppPrefs>();
        start();
        signIn(userOf(7));
        // The scripted profile is kept across cases, so its log would otherwise grow and the
        // one-entry comparison below would fail from the second case on.
        profile->calls.clear();
        User answer = userOf(7);
        // The signed-in user is called "Rawa Karim", so this name can reach the session only
        // through the answer.
        answer.name = QStringLiteral("Answered");
        answer.shopMode = k.shopMode;
        profile->answer = answer;
        const User got = runTask(k.call(*actions()));
        EXPECT_EQ(got, answer);
        EXPECT_EQ(profile->calls, QStringList{k.sent});
        EXPECT_EQ(user()->name, "Answered");
        // For "request" this is false && true, for "choose personal" true && false; both must
        // leave the suggestion in place.
        EXPECT_EQ(suggestionDismissed(), k.applies && k.shopMode);
        // A key that was never written gives an empty optional, which compares unequal to "1", so
        // the left side is false for it as well.
        EXPECT_EQ(prefs->getString(ShopSuggestionDismissed::prefKey(7)) == QLatin1String("1"), k.applies && k.shopMode);
        EXPECT_EQ(reloaded(), k.applies);
    }
}

// The answer has shop mode on and a new name, so a step applied before the exception leaves the
// facade would show up in one of the checks below.
TEST_F(ActionsTest, ARefusalAppliesNothing) {
    profile->answer = userOf(7);
    profile->answer.shopMode = true;
    profile->answer.name = QStringLiteral("Answered");
    profile->refusal = ApiException(422, QStringLiteral("VALIDATION_ERROR"));
    EXPECT_THROW(runTask(actions()->choose(AccountType::business)), ApiException);
    EXPECT_EQ(user()->name, "Rawa Karim");
    EXPECT_FALSE(suggestionDismissed());
    EXPECT_FALSE(reloaded());
}

TEST_F(ActionsTest, TheSuggestionFlagFollowsTheAccount) {
    // Stored for user 8 while user 7 is signed in: the flag must stay false until the account
    // changes, and then turn true without another dismissal.
    runTask(prefs->setString(ShopSuggestionDismissed::prefKey(8), QStringLiteral("1")));
    EXPECT_FALSE(suggestionDismissed());
    testing_support::TestSession::signOut(*c);
    c->read(shopSuggestionDismissedProvider.notifier())->dismiss();  // nobody signed in: nothing stored
    // Key 7 belongs to the account that just left, the one a remembered id would still write to.
    EXPECT_FALSE(prefs->getString(ShopSuggestionDismissed::prefKey(7)).has_value());
    signIn(userOf(8));
    EXPECT_TRUE(suggestionDismissed());
}

// The note goes in untouched, so the cases can tell an absent note from one made of blanks.
AccountTypeRejection rejection(AccountType to, std::optional<QString> note) {
    AccountTypeRejection r;
    r.toType = to;
    r.adminNote = std::move(note);
    return r;
}

// The two types are opposites, so a request to Business is built as coming from Personal and the
// other way round.
AccountTypeRequest pendingTo(AccountType to) {
    AccountTypeRequest r;
    r.id = QStringLiteral("atr_1");
    r.fromType = to == AccountType::business ? AccountType::personal : AccountType::business;
    r.toType = to;
    return r;
}

TEST(AccountTypeTexts, StatusTextAndRows) {
    const auto en = lookupAppLocalizations(u"en");
    // 2026-03-01 22:30 UTC is already 2 March in the UTC+3 calendar.
    const auto late = fw::Instant::fromMillis(1'772'404'200'000);
    // The expected note has lost the padding of the input "  ئێمە \n": trimming comes first, then
    // the isolates go around what is left.
    const QString note = QString(kFsi) + QStringLiteral("ئێمە") + QChar(kPdi);
    const QString date = QString(kLri) + QStringLiteral("2026-03-02") + QChar(kPdi);
    struct Case {
        const char* name;
        std::optional<AccountTypeRequest> pending;
        std::optional<AccountTypeRejection> rejected;
        std::optional<fw::Instant> availableAt;
        bool canRequest;
        QString status;
        QStringList rows;
    };
    // The cases pin a few precedences: a pending request hides the rejection text and the request
    // row even with canRequest true; availableAt adds a line only next to a rejection; a note of
    // three blanks is treated like no note; and the request row depends on canRequest, not on the
    // date.
    const std::vector<Case> cases = {
        {"none", {}, {}, {}, false, "", {"account-type-row"}},
        {"can request", {}, {}, late, true, "", {"account-type-row", "account-type-request"}},
        {"pending wins and hides the request row",
         pendingTo(AccountType::business),
         rejection(AccountType::business, "no"),
         late,
         true,
         "Change to Business — pending review",
         {"account-type-row", "account-type-cancel"}},
        {"rejection with note and date",
         {},
         rejection(AccountType::business, QStringLiteral("  ئێمە \n")),
         late,
         false,
         "Your request to change to Business wasn't approved.\nNote: \"" + note + "\"\nYou can ask again on " + date +
             ".",
         {"account-type-row"}},
        {"blank note, no date",
         {},
         rejection(AccountType::personal, QStringLiteral("   ")),
         {},
         true,
         "Your request to change to Personal wasn't approved.",
         {"account-type-row", "account-type-request"}},
        {"no note at all",
         {},
         rejection(AccountType::personal, std::nullopt),
         {},
         false,
         "Your request to change to Personal wasn't approved.",
         {"account-type-row"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        User u = userOf(3);
        // Fixed for all cases, including the one asking for Business, so the first row must show
        // the type the account has and not the one requested.
        u.accountType = AccountType::business;
        u.accountTypeChange.pending = k.pending;
        u.accountTypeChange.rejected = k.rejected;
        u.accountTypeChange.availableAt = k.availableAt;
        u.accountTypeChange.canRequest = k.canRequest;
        EXPECT_EQ(accountTypeStatusText(*en, u), k.status);
        const auto tiles = accountTypeTiles(*en, u);
        QStringList keys;
        // Compared as a list, so the order of the rows is checked along with their presence.
        for (const auto& t : tiles) keys << t.key;
        EXPECT_EQ(keys, k.rows);
        EXPECT_EQ(tiles[0].value, "Business");
        EXPECT_EQ(tiles[0].subtitle, k.status);
    }
}

}  // namespace
