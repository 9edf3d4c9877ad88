// The two once-per-run questions over a scripted session and scripted sheets: when they open, what they send
// after each way the sheet closes, and that their errors go nowhere.
#include "tests/app/features/account_type/account_type_fixture.h"

#include "framework/async/completer.h"

using namespace account_type_test;
using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Only the functions that open the sheets are replaced here; the decisions on when to ask and what
// to send are those of the prompt classes under test.
struct PromptsTest : SignedInFixture {
    int sheetsOpened = 0;
    int offersAsked = 0;
    std::optional<AccountType> sheetResult;  // what the account-type sheet closes with
    bool offerAnswer = false;
    bool holdSheet = false;
    fw::Completer<bool> sheetClosed;

    // Starts the container without signing in, because the tests need different users and one
    // begins with nobody.
    void SetUp() override {
        start({accountTypePromptProvider.overrideWith([this](fw::Ref& ref) {
                   return std::make_shared<AccountTypePrompt>(
                       ref.container(), [this](QObject*) -> QCoro::Task<std::optional<AccountType>> {
                           // Counted before the wait, so a sheet that is held open already shows
                           // in the count.
                           ++sheetsOpened;
                           if (holdSheet) co_await sheetClosed.wait();
                           co_return sheetResult;
                       });
               }),
               shopModeOfferPromptProvider.overrideWith([this](fw::Ref& ref) {
                   return std::make_shared<ShopModeOfferPrompt>(ref.container(), [this](QObject*) -> QCoro::Task<bool> {
                       ++offersAsked;
                       co_return offerAnswer;
                   });
               })});
    }
    // A null screen will do, because the scripted sheets ignore the object they are given.
    void askType() { runTask(c->read(accountTypePromptProvider.notifier())->maybeShow(nullptr)); }
    void offer() { runTask(c->read(shopModeOfferPromptProvider.notifier())->maybeShow(nullptr)); }
    static User asked(qint64 id, bool askType = true, bool offerShop = false) {
        User u = userOf(id);
        u.askAccountType = askType;
        u.offerShopMode = offerShop;
        return u;
    }
};

// Skipped calls leave no mark: user 1 is passed over while the flag is off and still gets the
// sheet once it is on. The final count of three is one for user 1, one for user 2 and one for user
// 1 again.
TEST_F(PromptsTest, TheAccountTypeSheetOpensOncePerUserAndRunAndOnlyWhenAsked) {
    askType();  // nobody signed in
    signIn(asked(1, false));
    askType();
    EXPECT_EQ(sheetsOpened, 0);

    signIn(asked(1));
    sheetResult = AccountType::business;
    // This answer would keep the question open, but the empty call log shows that the prompt sends
    // nothing after a choice. The signed-in user therefore still has the flag, and the second
    // askType() is stopped by the memory of who was asked.
    profile->answer = asked(1);
    askType();
    askType();  // the home screen made again
    EXPECT_EQ(sheetsOpened, 1);
    EXPECT_EQ(profile->calls, QStringList{});  // the choice was saved by the sheet

    testing_support::TestSession::signOut(*c);
    signIn(asked(2));
    askType();
    testing_support::TestSession::signOut(*c);
    signIn(asked(1));
    askType();  // only the last user is remembered
    EXPECT_EQ(sheetsOpened, 3);
}

// sheetResult is empty here, so each closing sends a dismissal. The failure part signs in user 2,
// since user 1 has had the sheet and would not be asked again.
TEST_F(PromptsTest, ClosingWithoutAChoiceSendsTheDismissalAndItsFailureIsIgnored) {
    signIn(asked(1));
    profile->answer = asked(1, false);
    askType();
    EXPECT_EQ(profile->calls, QStringList{"dismiss"});
    EXPECT_FALSE(user()->askAccountType);

    signIn(asked(2));
    profile->refusal = ApiException(std::nullopt, QStringLiteral("NETWORK_ERROR"));
    EXPECT_NO_THROW(askType());
    EXPECT_EQ(profile->calls, (QStringList{"dismiss", "dismiss"}));
}

TEST_F(PromptsTest, ASecondCallWhileTheSheetIsOpenDoesNothing) {
    signIn(asked(1));
    holdSheet = true;
    profile->answer = asked(1, false);
    // Kept as a task because it stays paused in the open sheet.
    auto first = c->read(accountTypePromptProvider.notifier())->maybeShow(nullptr);
    drainEvents();
    // This has to return at once: the sheet is completed only afterwards, so a call that waited
    // for it would never end.
    askType();
    EXPECT_EQ(sheetsOpened, 1);
    sheetClosed.complete(true);
    runTask(std::move(first));
    // One sheet, one dismissal, although maybeShow ran twice.
    EXPECT_EQ(profile->calls, QStringList{"dismiss"});
}

// As with the other prompt, a call made while nothing is offered does not use up the user's turn:
// user 1 is asked as soon as the offer appears.
TEST_F(PromptsTest, TheOfferSendsTheAnswerOncePerUserAndIgnoresErrors) {
    signIn(asked(1, false, false));
    offer();
    EXPECT_EQ(offersAsked, 0);

    signIn(asked(1, false, true));
    User answered = asked(1, false, false);
    answered.shopMode = true;
    profile->answer = answered;
    offerAnswer = true;
    offer();
    EXPECT_EQ(profile->calls, QStringList{"offer yes"});
    // The answer goes through the facade, so accepting also marks the shop suggestion as
    // dismissed.
    EXPECT_TRUE(user()->shopMode);
    EXPECT_TRUE(c->read(shopSuggestionDismissedProvider));

    // Puts the offer back on the session user, so only the memory of having asked user 1 can stop
    // the next call.
    c->read(sessionProvider.notifier())->updateUser(asked(1, false, true));  // re-read, still offered
    offer();
    EXPECT_EQ(offersAsked, 1);

    signIn(asked(2, false, true));
    offerAnswer = false;  // "Cancel" or closed
    profile->refusal = ApiException(500, QStringLiteral("SERVER_ERROR"));
    EXPECT_NO_THROW(offer());
    // A declined offer is still sent, as "offer no"; the refusal that follows does not reach the
    // caller.
    EXPECT_EQ(profile->calls, (QStringList{"offer yes", "offer no"}));
}

}  // namespace
