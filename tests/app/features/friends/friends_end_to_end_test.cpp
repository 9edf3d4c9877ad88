// The friends over the fake product API on a real socket, signed in as the demo account: search, add and see
// "Requested"; accept on a profile and see the pill and "New debt with"; a decline the sender withdrew meanwhile
// explains itself and reloads; block from the profile, find the person in the blocked list and unblock; a friend's
// row and profile agree on what is owed.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/registry/app_registry.h"
#include "app/core/widgets/feedback.h"
#include "app/features/friends/application/friends_registration.h"
#include "app/features/friends/presentation/relationship_button.h"
#include "app/features/friends/presentation/screens/blocked_users_screen.h"
#include "app/features/friends/presentation/screens/friend_search_screen.h"
#include "app/features/friends/presentation/screens/user_profile_screen.h"
#include "tests/support/fake_api/debt_routes.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QSignalSpy>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

namespace {

// Drives the friends screens' models against a fake server on loopback and checks a step from up
// to three sides: the model's state, the requests the server recorded and the toast shown.
// FriendsApp signs in, answers sheets from a queue and builds the models, so a test fills the
// queue before it starts a command that opens a sheet. Loads cross a socket and finish later,
// which is why tests wait on a condition before they read a result. The last test needs no app: it
// calls the debt routes directly and compares two JSON answers.
std::shared_ptr<const AppRegistry> friendsRegistry() {
    auto r = std::make_shared<AppRegistry>();
    registerFriends(*r);
    return r;
}

// The registry override goes to the base constructor, so it is in place before the body signs in.
// A test therefore begins with a signed-in account and an empty answer queue.
struct FriendsApp : testing_support::LoopbackApp {
    std::deque<QVariant> answers;  // for the sheets, in the order they open

    FriendsApp() : LoopbackApp({appRegistryProvider.overrideWithValue(friendsRegistry())}) {
        signIn(QStringLiteral("shilan@example.com"));
        QObject::connect(&host, &fw::SheetHost::openRequested, &host,
                         [this](int id, const QUrl&, const QVariantMap&, bool) {
                             // With the queue empty the sheet stays open and its command keeps
                             // waiting, so a test must queue one answer for each sheet it expects.
                             if (answers.empty()) return;
                             const QVariant answer = answers.front();
                             answers.pop_front();
                             // The answer is posted to the next turn of the event loop, because
                             // this slot runs while openRequested is still being emitted;
                             // finishing here would answer the sheet before its opening had
                             // returned. The id is captured by value, so the answer reaches the
                             // sheet that asked. Using the host as context drops the call if the
                             // host is gone.
                             QTimer::singleShot(0, &host, [this, id, answer] { host.finish(id, answer); });
                         });
    }
    // Matches the path without its query, which the server records apart in rawQuery, so one call
    // finds the requests of any page or search text. The server's order is kept: tests use size()
    // for how often a call went out and last() for its latest body or query.
    QList<fake_api::RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
        QList<fake_api::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method && r.rawPath == path) out.append(r);
        return out;
    }
    // The text is the first argument of the recorded toast. With no toast yet the result is an
    // empty string, since last() needs a non-empty list.
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last()[0].toString(); }
    // Returns once the page is showing, so callers can read shownProfile() at once. It uses EXPECT
    // because googletest's ASSERT macros need a function returning void; a timeout therefore
    // records a failure and still returns the model.
    std::unique_ptr<UserProfileScreenModel> profile(const QString& username) {
        auto m = make<UserProfileScreenModel>();
        m->setUsername(username);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m->body() == UserProfileScreenModel::Body::Page; }, 10000))
            << username.toStdString();
        return m;
    }
    // Tests pass the same page twice, once as the RelationshipHost and once as its QObject. They
    // create the page before the button, so the button is destroyed first and does not outlive its
    // host.
    std::unique_ptr<RelationshipButtonModel> button(const UserProfile& p, RelationshipHost* host, QObject* hostObject) {
        auto b = make<RelationshipButtonModel>();
        b->setProfile(p);
        b->setHost(host, hostObject);
        return b;
    }
};

// The static local keeps the catalog for the rest of the run, so the returned reference stays
// valid.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

}  // namespace

TEST(FriendsEndToEnd, SearchThenAddShowsRequestedWithoutAReload) {
    FriendsApp e;
    auto search = e.make<FriendSearchScreenModel>();
    search->search(QStringLiteral("b"));
    drainEvents();
    // One letter is too short to search: even after pending events have run, nothing has reached
    // the server.
    EXPECT_TRUE(e.sent("GET", "/api/v1/users/search").isEmpty());
    search->search(QStringLiteral("baban "));
    // The screen hands out its list by a general type; the cast reaches the typed state, where
    // items are profiles and not view roles.
    auto* handle = dynamic_cast<PagedListHandleOf<UserSearchController>*>(search->list());
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle->state().status == PagedStatus::ready; }, 10000));
    ASSERT_EQ(handle->state().items.size(), 1);
    // The blank typed after "baban" is gone from the query, and the search starts at page 1.
    EXPECT_EQ(e.sent("GET", "/api/v1/users/search").last().rawQuery, "q=baban&page=1");
    // A copy, so it still describes the person as found after the row itself changes.
    const UserProfile baban = *handle->state().items.first();
    EXPECT_TRUE(baban.user.isBusiness());
    EXPECT_EQ(relationshipActionOf(baban), RelationshipAction::add);

    // The row's Add: the screen runs it for the row's person.
    runCommand(search->press(QVariant::fromValue(baban)));
    drainEvents();
    ASSERT_EQ(e.sent("POST", "/api/v1/friends/requests").size(), 1);
    // A person found by search is named by id alone; the body has no qr_token key.
    EXPECT_EQ(e.sent("POST", "/api/v1/friends/requests").last().body, R"({"user_id":160})");
    EXPECT_EQ(relationshipActionOf(*handle->state().items.first()), RelationshipAction::requested);
    EXPECT_EQ(e.sent("GET", "/api/v1/users/search").size(), 1);  // the row changed in place
}

TEST(FriendsEndToEnd, AcceptingOnAProfileShowsThePillAndNewDebtWith) {
    FriendsApp e;
    auto page = e.profile(QStringLiteral("aso140"));
    // Taken before accepting, so the pill and the label seen below can only come from the accept.
    EXPECT_TRUE(page->view().friendsSince.isEmpty());
    EXPECT_TRUE(page->view().newDebtLabel.isEmpty());
    auto b = e.button(*page->shownProfile(), page.get(), page.get());
    ASSERT_EQ(b->action(), RelationshipButtonModel::Action::Respond);
    runCommand(b->accept());
    // These checks follow the command directly, with no wait for another profile request in
    // between.
    EXPECT_TRUE(page->view().friends);
    EXPECT_FALSE(page->view().friendsSince.isEmpty());
    EXPECT_EQ(page->view().newDebtLabel, "New debt with Aso Rauf");
    EXPECT_EQ(e.lastToast(), "You and Aso Rauf are now friends.");
    // The reloaded profile agrees.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.sent("GET", "/api/v1/users/aso140").size() >= 2; }, 10000));
    // The server records a request before its answer has reached the page, so seeing the second
    // GET is not enough; the page has to be checked as well.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !page->view().friendsSince.isEmpty() && page->body() == UserProfileScreenModel::Body::Page; }));
}

TEST(FriendsEndToEnd, AStaleDeclineExplainsItselfAndReloads) {
    FriendsApp e;
    auto page = e.profile(QStringLiteral("bahar141"));
    auto b = e.button(*page->shownProfile(), page.get(), page.get());
    ASSERT_EQ(b->action(), RelationshipButtonModel::Action::Respond);
    // The change is made in the server's data only, so the button still offers Respond for a
    // request that is no longer pending.
    for (auto& r : e.product.world().requests)
        if (r.from == 141) r.status = QStringLiteral("cancelled");  // Bahar withdrew meanwhile
    // Counts the loads made so far, so the wait below asks for one more: after a single load, a
    // second GET is needed.
    const auto before = e.sent("GET", "/api/v1/users/bahar141").size();
    runCommand(b->decline());
    EXPECT_EQ(e.lastToast(), en().receiptsTexts().friendStateChanged());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // shownProfile() is tested before it is dereferenced, as the wait may look at a moment
            // when no profile is shown. Action add proves that the new answer arrived, because the
            // old profile said Respond.
            return e.sent("GET", "/api/v1/users/bahar141").size() > before && page->shownProfile() &&
                   relationshipActionOf(*page->shownProfile()) == RelationshipAction::add;
        },
        10000));
    EXPECT_EQ(b->running(), RelationshipButtonModel::Running::None);
}

TEST(FriendsEndToEnd, BlockFromTheProfileThenUnblockFromTheList) {
    FriendsApp e;
    auto page = e.profile(QStringLiteral("sherzad158"));
    EXPECT_EQ(page->view().deletionDaysLeft, 0);
    // The spy has to exist before the command runs, since a QSignalSpy records only what is
    // emitted after its creation.
    QSignalSpy closed(page.get(), &UserProfileScreenModel::closeRequested);
    page->setClosable(true);
    // The order matters: the menu takes a string that names the choice, the confirmation a bool.
    // Swapped, each sheet would get the other's answer.
    e.answers = {QVariant(QStringLiteral("block")), QVariant(true)};  // the More sheet's Block, then the confirmation
    runCommand(page->more());
    EXPECT_EQ(closed.size(), 1);
    ASSERT_EQ(e.sent("POST", "/api/v1/blocks").size(), 1);
    EXPECT_EQ(e.sent("POST", "/api/v1/blocks").last().body, R"({"user_id":158})");
    EXPECT_EQ(e.lastToast(), "Sherzad Najm is blocked.");

    auto blocked = e.make<BlockedUsersScreenModel>();
    auto* handle = dynamic_cast<PagedListHandleOf<BlockedUsersController>*>(blocked->list());
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle->state().status == PagedStatus::ready; }, 10000));
    // The two people blocked beforehand plus Sherzad, who comes first as the latest block.
    ASSERT_EQ(handle->state().items.size(), 3);
    EXPECT_EQ(handle->state().items.first()->user.id, 158);

    e.answers = {QVariant(true)};
    runCommand(blocked->unblock(158));
    EXPECT_EQ(e.sent("DELETE", "/api/v1/blocks/158").size(), 1);
    EXPECT_EQ(e.lastToast(), "Sherzad Najm is unblocked.");
    // The list may shrink after the command has ended, so the test waits for two rows; the loop
    // then checks that the missing one is 158 and not somebody else.
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle->state().items.size() == 2; }, 10000));
    for (const auto& row : handle->state().items) EXPECT_NE(row->user.id, 158);
}

TEST(FriendsEndToEnd, SomeoneWhoBlockedTheViewerIsUnavailable) {
    FriendsApp e;
    // Built by hand because profile() waits for Body::Page and would record a failure here, where
    // Body::Error is the expected end.
    auto m = e.make<UserProfileScreenModel>();
    m->setUsername(QStringLiteral("kosrat162"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->body() == UserProfileScreenModel::Body::Error; }, 10000));
    EXPECT_TRUE(m->notFound());
    EXPECT_EQ(m->errorTitle(), "This person isn't available.");
}

// Both come from the debts the two share: the friends list's balance is the profile summary's, currency by currency.
TEST(FriendsEndToEnd, AFriendsRowOwesWhatTheirProfileSays) {
    fake_api::ProductApi api;
    fake_api::DebtRoutes& debts = api.serveDemoDebts();
    int compared = 0;
    // The JSON of a friend already carries the balances of the list row; the summary is asked for
    // separately below, so the two can differ if they are worked out differently.
    for (const auto& f : api.world().friendsOf(fake_api::DemoWorld::kShilan)) {
        const qint64 id = f["id"].get<qint64>();
        fake_api::RecordedRequest r;
        r.method = "GET";
        r.rawPath = "/api/v1/friends/" + QByteArray::number(id) + "/summary";
        // The handler is called directly with the viewer's id, so no token or socket is involved.
        const auto answer = debts.handle(r, fake_api::DemoWorld::kShilan);
        ASSERT_TRUE(answer);
        const auto summary = nlohmann::ordered_json::parse(answer->body.toStdString());
        QMap<std::string, std::pair<qint64, qint64>> shared;
        for (const auto& b : summary["data"]["balances"])
            if (b["they_owe_me"]["amount"].get<qint64>() || b["i_owe_them"]["amount"].get<qint64>())
                shared[b["currency"].get<std::string>()] = {b["they_owe_me"]["amount"].get<qint64>(),
                                                            b["i_owe_them"]["amount"].get<qint64>()};
        // Filtered just like the summary above; the comparison holds only while both loops skip
        // the same entries.
        QMap<std::string, std::pair<qint64, qint64>> row;
        for (const auto& b : f["balances"])
            if (b["they_owe_me"]["amount"].get<qint64>() || b["i_owe_them"]["amount"].get<qint64>())
                row[b["currency"].get<std::string>()] = {b["they_owe_me"]["amount"].get<qint64>(),
                                                         b["i_owe_them"]["amount"].get<qint64>()};
        EXPECT_TRUE(row == shared) << f["name"].get<std::string>();
        // Counts only friends with an open balance, because two empty maps are equal too and would
        // let the test pass without comparing an amount.
        compared += row.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(compared, 0);  // some friends share open debts
}
