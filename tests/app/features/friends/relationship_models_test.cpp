// The relationship button's one-at-a-time rule and the order of its confirmations and running marks, its results
// after the server's answer (and RelationshipAfter on a manual clock); the profile's body rule and when the
// changed profile gives way to the loaded one.
#include "app/core/data/account_scope.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/features/friends/application/friends_registration.h"
#include "app/features/friends/presentation/relationship_button.h"
#include "app/features/friends/presentation/screens/friend_search_screen.h"
#include "app/features/friends/presentation/screens/user_profile_screen.h"
#include "framework/async/completer.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/app_timer.h"
#include "tests/support/container_test.h"
#include "tests/support/run_command.h"
#include "tests/support/sheet_answers.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runCommand;

namespace {

// Runs the button, search and profile models on a container whose repository is scripted by the
// test. Repo can hold a call at a gate: the test starts a command, checks the running mark while
// the call waits, then completes the gate and waits for the command to end. Sheets are answered by
// hand in the same step-by-step way. The models report through signals, roles and their shown
// profile, and Repo's counters tell whether a call was made at all.
UserProfile personWith(RelationshipStatus status, std::optional<qint64> requestId = std::nullopt) {
    UserProfile p;
    p.user.id = 140;
    p.user.name = QStringLiteral("Aso Rauf");
    p.user.username = QStringLiteral("aso140");
    p.relationship.status = status;
    p.relationship.requestId = requestId;
    return p;
}

// Overrides the calls these tests make, so none of them needs a client. The counters go up before
// a call waits at its gate, which lets a test see that a held call has begun.
class Repo : public FriendsRepository {
public:
    int sends = 0;
    int cancels = 0;
    int blocks = 0;
    // Read when a call starts, so set it before the press. Clearing it later does not release a
    // call that already waits; only completing the gate does.
    bool holding = false;
    // Shared by sendRequest and cancel; block does not use it and answers at once even while
    // holding is set.
    fw::Completer<bool> gate;
    // Once set, it is thrown by each later profile load until it is replaced.
    std::exception_ptr profileFailure;
    UserProfile served = personWith(RelationshipStatus::none);
    fw::Completer<bool> profileGate;
    bool holdProfile = false;

    // Ignores who is asked for and answers with request id 9001, the number the tests look for in
    // the changed relationship.
    QCoro::Task<ApiResponse<SendRequestResult>> sendRequest(std::optional<QString>, std::optional<qint64>) override {
        ++sends;
        if (holding) co_await gate.wait();
        SendRequestResult r;
        r.request.id = 9001;
        co_return ApiResponse<SendRequestResult>{r};
    }
    QCoro::Task<ApiResponse<FriendRequest>> cancel(qint64 id) override {
        ++cancels;
        if (holding) co_await gate.wait();
        FriendRequest r;
        r.id = id;
        co_return ApiResponse<FriendRequest>{r};
    }
    QCoro::Task<ApiResponse<BlockedUser>> block(qint64) override {
        ++blocks;
        co_return ApiResponse<BlockedUser>{};
    }
    // The failure and the served profile are read after the gate opens, so what a test sets while
    // the load is held still counts.
    QCoro::Task<UserProfile> profile(QString) override {
        if (holdProfile) co_await profileGate.wait();
        if (profileFailure) std::rethrow_exception(profileFailure);
        co_return served;
    }
    QCoro::Task<qint64> incomingCount() override { co_return 0; }
    QList<UserProfile> found;
    // Returns the same people for any text or page and without pagination, so a changed row cannot
    // come from a new search result.
    QCoro::Task<ApiResponse<QList<UserProfile>>> search(int, ListQuery, std::optional<fw::CancelToken>) override {
        co_return ApiResponse<QList<UserProfile>>{found, std::nullopt, std::nullopt, std::nullopt};
    }
};

std::shared_ptr<const AppRegistry> friendsRegistry() {
    auto r = std::make_shared<AppRegistry>();
    registerFriends(*r);
    return r;
}

// Keeps the repository by its own type, so tests reach the counters and gates, while the container
// gets the same object as a FriendsRepository. The container is built in SetUp, after the members
// it uses.
struct Models : testing_support::ContainerTest {
    testing_support::SheetAnswers sheets;
    std::shared_ptr<Repo> repo = std::make_shared<Repo>();
    void SetUp() override {
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(repo)),
            appRegistryProvider.overrideWithValue(friendsRegistry()), accountIdProvider.overrideWithValue(1),
            snapshotStoreProvider.overrideWithValue(nullptr)});
    }
    // No host is set, so nobody passes the new profile back: the outcome is seen through the
    // signals, and action() goes on describing the profile given here.
    std::unique_ptr<RelationshipButtonModel> button(const UserProfile& p) {
        auto b = std::make_unique<RelationshipButtonModel>();
        b->setContainer(c.get());
        b->setProfile(p);
        return b;
    }
};

}  // namespace

TEST_F(Models, OneActionAtATime) {
    auto b = button(personWith(RelationshipStatus::none));
    QSignalSpy changed(b.get(), &RelationshipButtonModel::changedTo);
    repo->holding = true;
    testing_support::CommandWatch first(b->press());
    // Checked without waiting: the press has run as far as the gate by the time it returns.
    EXPECT_EQ(b->running(), RelationshipButtonModel::Running::Adding);
    testing_support::CommandWatch second(b->press());
    EXPECT_EQ(repo->sends, 1);
    // The second press ends at once instead of queueing behind the first, and the send count stays
    // at one.
    EXPECT_TRUE(second.ended());
    repo->gate.complete(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.ended(); }, 5000));
    EXPECT_EQ(b->running(), RelationshipButtonModel::Running::None);
    ASSERT_EQ(changed.size(), 1);
    const auto next = changed[0][0].value<UserProfile>();
    // Built from the answer: the status becomes requestSent and the id is the 9001 that Repo
    // returned, which a later withdrawal needs.
    EXPECT_EQ(next.relationship.status, RelationshipStatus::requestSent);
    EXPECT_EQ(next.relationship.requestId, 9001);
    // The profile shown is still the host's until it passes the new one.
    EXPECT_EQ(b->action(), RelationshipButtonModel::Action::Add);
}

// The search list reuses its rows: a button that moves to another person mid-step shows that person's own state.
TEST_F(Models, AReusedButtonShowsOnlyItsNewPersonsStep) {
    auto b = button(personWith(RelationshipStatus::none));
    QSignalSpy changed(b.get(), &RelationshipButtonModel::changedTo);
    repo->holding = true;
    testing_support::CommandWatch first(b->press());
    ASSERT_EQ(b->running(), RelationshipButtonModel::Running::Adding);
    UserProfile other = personWith(RelationshipStatus::friends);
    // Only a different id makes this another person to the button; name and username are left the
    // same.
    other.user.id = 141;
    // The move happens while the send is still held, so its answer arrives when the button already
    // belongs to 141.
    b->setProfile(other);
    EXPECT_EQ(b->running(), RelationshipButtonModel::Running::None);
    EXPECT_EQ(b->action(), RelationshipButtonModel::Action::Friends);
    repo->gate.complete(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.ended(); }, 5000));
    EXPECT_EQ(repo->sends, 1);
    EXPECT_TRUE(changed.isEmpty());  // the first person's result went to the list, not to this row
    EXPECT_EQ(b->running(), RelationshipButtonModel::Running::None);
}

// The search rows make no button model of their own: a person's step shows in that person's roles only, one
// step at a time, and the row changes in place with the answer.
TEST_F(Models, SearchRowsShowTheirOwnPersonsStepFromTheirRoles) {
    UserProfile other = personWith(RelationshipStatus::friends);
    other.user.id = 141;
    other.user.username = QStringLiteral("bahar141");
    repo->found = {personWith(RelationshipStatus::none), other};
    FriendSearchScreenModel screen;
    screen.setContainer(c.get());
    screen.search(QStringLiteral("as"));
    PagedListModel* rows = screen.list()->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->rowCount() == 2; }, 5000));
    // Reads the role anew on every call, so a check after a step sees the present row and not an
    // earlier copy.
    const auto row = [&](int i) {
        return rows->data(rows->index(i), FriendSearchScreenModel::PersonRole).value<PersonRow>();
    };
    using Action = RelationshipButtonModel::Action;
    using Running = RelationshipButtonModel::Running;
    EXPECT_EQ(row(0).buttonAction, int(Action::Add));
    EXPECT_EQ(row(0).buttonLabel, "Add");
    EXPECT_EQ(row(1).buttonAction, int(Action::Friends));
    EXPECT_EQ(row(1).buttonLabel, "Friends");

    repo->holding = true;
    // Created after the rows have loaded, so it records only the changes made by the step.
    QSignalSpy changedRows(rows, &QAbstractItemModel::dataChanged);
    testing_support::CommandWatch first(screen.press(row(0).profile));
    EXPECT_EQ(row(0).buttonRunning, int(Running::Adding));
    EXPECT_EQ(row(1).buttonRunning, int(Running::None));
    ASSERT_FALSE(changedRows.isEmpty());
    // The model names the row that changed, so a view redraws the first person and need not reset
    // the list.
    EXPECT_EQ(changedRows.last()[0].toModelIndex().row(), 0);
    // The one-at-a-time rule holds here too, although no button model stands behind the row.
    testing_support::CommandWatch second(screen.press(row(0).profile));
    EXPECT_TRUE(second.ended());
    EXPECT_EQ(repo->sends, 1);

    repo->gate.complete(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.ended(); }, 5000));
    EXPECT_EQ(row(0).buttonRunning, int(Running::None));
    // Repo still lists this person with status none, so Requested can only come from the answer to
    // the send.
    EXPECT_EQ(row(0).buttonAction, int(Action::Requested));
    EXPECT_EQ(row(0).buttonLabel, "Requested");
    EXPECT_EQ(row(1).buttonAction, int(Action::Friends));
}

TEST_F(Models, WithdrawAsksBeforeTheRunningMarkAndTheMenuAfterTheChoice) {
    auto b = button(personWith(RelationshipStatus::requestSent, 7));
    repo->holding = true;
    testing_support::CommandWatch withdraw(b->press());
    // The opened list keeps answered sheets too, so the expected counts run from 1 to 4 through
    // this test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheets.opened.size()) == (1); }, 5000));
    EXPECT_EQ(b->running(), RelationshipButtonModel::Running::None);  // no spinner while it asks
    sheets.answerOldest(true);
    // The count rises before the cancel waits at the gate, so the mark can be checked while the
    // call is under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (repo->cancels) == (1); }, 5000));
    EXPECT_EQ(b->running(), RelationshipButtonModel::Running::Cancelling);
    repo->gate.complete(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return withdraw.ended(); }, 5000));

    // Declining the confirmation calls nothing.
    testing_support::CommandWatch again(b->press());
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheets.opened.size()) == (2); }, 5000));
    sheets.answerOldest(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.ended(); }, 5000));
    EXPECT_EQ(repo->cancels, 1);

    auto f = button(personWith(RelationshipStatus::friends));
    QSignalSpy blocked(f.get(), &RelationshipButtonModel::blocked);
    testing_support::CommandWatch menu(f->press());
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheets.opened.size()) == (3); }, 5000));
    EXPECT_EQ(sheets.lastSheet(), "FriendMenuSheet.qml");
    EXPECT_EQ(f->running(), RelationshipButtonModel::Running::None);
    // Choosing from the menu does not block yet; it opens a confirmation as a fourth sheet.
    sheets.answerOldest(QStringLiteral("block"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheets.opened.size()) == (4); }, 5000));
    EXPECT_EQ(f->running(), RelationshipButtonModel::Running::Menu);  // the spinner shows during the confirmation
    EXPECT_EQ(sheets.opened.last().properties.value("title").toString(), "Block Aso Rauf?");
    // The block ends although holding is still true, because Repo does not hold that call.
    sheets.answerOldest(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.ended(); }, 5000));
    EXPECT_EQ(repo->blocks, 1);
    EXPECT_EQ(blocked.size(), 1);
    EXPECT_EQ(sheets.lastToast(), "Aso Rauf is blocked.");
}

TEST(RelationshipAfter, AcceptedAtElseNow) {
    // Time stands still on this clock, so a date filled in with the present can be compared
    // exactly.
    fw::ManualClock clock(*fw::Instant::parseIso(QStringLiteral("2026-03-01T08:00:00Z")));
    SendRequestResult pending;
    pending.request.id = 5;
    // A request still waiting keeps its id and has no friendship date.
    EXPECT_EQ(RelationshipAfter::sent(pending), (Relationship{RelationshipStatus::requestSent, 5, std::nullopt}));
    SendRequestResult auto_;
    auto_.autoAccepted = true;
    // An automatic acceptance makes the two friends at once; the result carries no date, so the
    // present is used.
    EXPECT_EQ(RelationshipAfter::sent(auto_).friendsSince, AppClock::now());
    FriendRequest accepted;
    // A month before the clock's time, so the test can tell the server's date from the present.
    // Without acceptedAt, as in the last check, the present is used.
    accepted.acceptedAt = fw::Instant::parseIso(QStringLiteral("2026-02-01T08:00:00Z"));
    EXPECT_EQ(RelationshipAfter::accepted(accepted),
              (Relationship{RelationshipStatus::friends, std::nullopt, accepted.acceptedAt}));
    EXPECT_EQ(RelationshipAfter::accepted(FriendRequest{}).friendsSince, AppClock::now());
}

TEST_F(Models, TheProfileBodyRule) {
    // Must come before setUsername, which starts the load; otherwise the skeleton might be gone
    // before it is checked.
    repo->holdProfile = true;
    auto page = std::make_unique<UserProfileScreenModel>();
    page->setContainer(c.get());
    page->setUsername(QStringLiteral("aso140"));
    EXPECT_EQ(page->body(), UserProfileScreenModel::Body::Skeleton);
    // Friends here but none in the served profile, so the moment the loaded one takes over can be
    // seen.
    page->setInitialProfile(QVariant::fromValue(personWith(RelationshipStatus::friends)));
    EXPECT_EQ(page->body(), UserProfileScreenModel::Body::Page);  // shown at once
    repo->profileGate.complete(true);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (page->shownProfile()->relationship.status) == (RelationshipStatus::none); },
                        5000));  // the loaded one wins

    // Another failure keeps the page; "USER_NOT_FOUND" replaces it.
    repo->holdProfile = false;
    repo->profileFailure = std::make_exception_ptr(ApiException::networkError());
    page->retry();
    // Waits on the provider because the page is expected to stay as it is, which leaves no change
    // of body to wait for.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !c->read(userProfileProvider(QStringLiteral("aso140"))).isLoading(); }, 5000));
    EXPECT_EQ(page->body(), UserProfileScreenModel::Body::Page);
    // Only the code differs in kind from the failure before: the person is gone, so the profile
    // already loaded may no longer be shown.
    repo->profileFailure = std::make_exception_ptr(ApiException(404, QStringLiteral("USER_NOT_FOUND")));
    page->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page->body()) == (UserProfileScreenModel::Body::Error); }, 5000));
    EXPECT_TRUE(page->notFound());

    auto fresh = std::make_unique<UserProfileScreenModel>();
    fresh->setContainer(c.get());
    // The same network error as above, but this page has no profile to fall back on and shows the
    // error body, marked as offline and not as not found.
    repo->profileFailure = std::make_exception_ptr(ApiException::networkError());
    fresh->setUsername(QStringLiteral("other"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (fresh->body()) == (UserProfileScreenModel::Body::Error); }, 5000));
    EXPECT_FALSE(fresh->notFound());
    EXPECT_TRUE(fresh->errorOffline());
}

TEST_F(Models, TheChangedProfileStaysUntilTheNextLoadedOne) {
    auto page = std::make_unique<UserProfileScreenModel>();
    page->setContainer(c.get());
    page->setUsername(QStringLiteral("aso140"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page->body()) == (UserProfileScreenModel::Body::Page); }, 5000));
    // Called directly, in place of a button that reports its result. The repository still serves
    // none, so the status seen next comes from this call.
    page->relationshipChanged(personWith(RelationshipStatus::requestSent, 9001));
    EXPECT_EQ(page->shownProfile()->relationship.status, RelationshipStatus::requestSent);
    // A request that was only sent does not offer a new debt; the label appears below, once the
    // two are friends.
    EXPECT_TRUE(page->view().newDebtLabel.isEmpty());
    // Set before the retry, as the load reads it. The status differs from both earlier ones, so
    // friends can only be the newly loaded profile.
    repo->served = personWith(RelationshipStatus::friends);
    repo->served.relationship.friendsSince = fw::Instant::parseIso(QStringLiteral("2026-02-01T08:00:00Z"));
    page->retry();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (page->shownProfile()->relationship.status) == (RelationshipStatus::friends); }, 5000));
    EXPECT_EQ(page->view().newDebtLabel, "New debt with Aso Rauf");
    EXPECT_FALSE(page->view().friendsSince.isEmpty());
}
