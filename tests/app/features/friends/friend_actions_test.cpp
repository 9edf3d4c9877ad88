// The friend actions by class of outcome: success and stale refusals announce FriendsChanged (the held lists and
// the count load again), other refusals announce nothing; the request lists lose the row first and get it back
// unless the refusal was stale. The friend feedback's toasts and plan names.
#include "app/core/data/account_scope.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/widgets/feedback.h"
#include "app/features/friends/application/friends_providers.h"
#include "app/features/friends/application/friends_registration.h"
#include "app/features/friends/presentation/friend_feedback.h"
#include "framework/async/completer.h"
#include "tests/support/container_test.h"
#include "tests/support/sheet_answers.h"

#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Runs the friend actions in a provider container over a fake repository that can hold an answer
// back and then succeed or throw. The fixture keeps the incoming list and the request count
// watched, so an announced change shows up as further calls counted by the fake. One test follows
// a row through the whole action, from its early removal to its return or final loss, and another
// calls actions on a request that is not listed. The remaining tests check the badge, toast and
// plan name functions directly.
FriendRequest requestOf(qint64 id) {
    FriendRequest r;
    r.id = id;
    // Kept apart from the request id, so request 3 belongs to user 143 and mixing up the two ids
    // would show.
    r.user.id = 140 + id;
    r.user.name = QStringLiteral("Person %1").arg(id);
    return r;
}

// Five incoming requests (total 5); each answer waits for `gate` and then gives `outcome`.
class FakeRepo : public FriendsRepository {
public:
    // Grows with each list load, as the next field does with each count load. Tests compare the
    // values before and after an action to see whether a reload happened.
    int requestPages = 0;
    int counts = 0;
    // Null means success. An exception pointer can hold any type, so failures that are not an
    // ApiException can be scripted too.
    std::exception_ptr outcome;
    // Used only while holding is true. A completer finishes once, so each held answer needs a new
    // one.
    fw::Completer<bool> gate;
    bool holding = false;
    QSet<qint64> gone;  // answered on the server: no longer listed

    QCoro::Task<ApiResponse<QList<FriendRequest>>> requests(RequestDirection, int page, std::optional<fw::CancelToken>,
                                                            std::optional<int>) override {
        ++requestPages;
        ApiResponse<QList<FriendRequest>> out;
        for (qint64 id = 1; id <= 5; ++id)
            if (!gone.contains(id)) out.data.append(requestOf(id));
        // The total is the number of rows left, so after request 3 is gone a reload reports 4,
        // just as the early removal did.
        out.pagination = Pagination{page, qint64(out.data.size()), 1};
        co_return out;
    }
    QCoro::Task<qint64> incomingCount() override {
        ++counts;
        // Stays 5 whatever was answered, so a reload of the count is recognised by the call and
        // not by its value.
        co_return 5;
    }
    QCoro::Task<ApiResponse<FriendRequest>> accept(qint64 id) override { return answer(id); }
    QCoro::Task<ApiResponse<FriendRequest>> decline(qint64 id) override { return answer(id); }
    QCoro::Task<ApiResponse<FriendRequest>> cancel(qint64 id) override { return answer(id); }

private:
    QCoro::Task<ApiResponse<FriendRequest>> answer(qint64 id) {
        // Waiting before anything else leaves a moment in which the action has started and the
        // server has not yet decided.
        if (holding) co_await gate.wait();
        // Starts true on success, since the request has then left the server's list too. With a
        // failure scripted, only REQUEST_NOT_PENDING turns it true; the catch-all leaves it false.
        bool stale = !outcome;
        try {
            if (outcome) std::rethrow_exception(outcome);
        } catch (const ApiException& e) { stale = e.code() == QLatin1String("REQUEST_NOT_PENDING"); } catch (...) {
        }
        // Recorded before the throw below, so a reload set off by a stale refusal no longer finds
        // the request.
        if (stale) gone.insert(id);
        if (outcome) std::rethrow_exception(outcome);
        co_return ApiResponse<FriendRequest>{requestOf(id)};
    }
};

std::shared_ptr<const AppRegistry> friendsRegistry() {
    auto r = std::make_shared<AppRegistry>();
    registerFriends(*r);
    return r;
}

// Account 1 and a null snapshot store are fixed here, so the lists are filled from the fake
// repository.
struct Actions : testing_support::ContainerTest {
    std::shared_ptr<FakeRepo> repo = std::make_shared<FakeRepo>();

    void SetUp() override {
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(repo)),
            appRegistryProvider.overrideWithValue(friendsRegistry()), accountIdProvider.overrideWithValue(1),
            snapshotStoreProvider.overrideWithValue(nullptr)});
        // Both providers are watched for the whole test. The reload checks rely on them being held
        // when a change is announced.
        watch(incomingRequestsProvider);
        watch(incomingRequestCountAsyncProvider);
        // The first loads have to be over before a test notes the counters, or they would pass for
        // reloads caused by an action.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->read(incomingRequestsProvider).status == PagedStatus::ready; }));
        drainEvents();
    }
    QList<qint64> ids() {
        QList<qint64> out;
        for (const auto& r : c->read(incomingRequestsProvider).items) out << r->id;
        return out;
    }
    std::optional<qint64> total() { return c->read(incomingRequestsProvider).total; }
    FriendActions& actions() { return *c->read(friendActionsProvider); }
};

}  // namespace

TEST_F(Actions, TheRowLeavesFirstAndComesBackUnlessTheRefusalWasStale) {
    struct Case {
        const char* what;
        std::exception_ptr outcome;
        // Whether the row returns to its place and whether the lists and count reload are separate
        // expectations. In the cases below they are opposites.
        bool restored;
        bool announced;
    };
    const Case cases[] = {
        {"success", nullptr, false, true},
        {"stale", std::make_exception_ptr(ApiException(409, QStringLiteral("REQUEST_NOT_PENDING"))), false, true},
        {"gone", std::make_exception_ptr(ApiException(404, QStringLiteral("USER_NOT_FOUND"))), true, false},
        {"offline", std::make_exception_ptr(ApiException::networkError()), true, false},
        // The server never changed it: the row comes back too.
        {"not a refusal", std::make_exception_ptr(std::runtime_error("disk full")), true, false},
    };
    for (const Case& k : cases) {
        // An earlier case may have left request 3 answered. Clearing the set and refreshing brings
        // back all five rows before the next one.
        repo->gone.clear();
        runTask(c->read(incomingRequestsProvider.notifier())->refresh());
        drainEvents();
        ASSERT_EQ(ids(), (QList<qint64>{1, 2, 3, 4, 5})) << k.what;
        // Noted after the refresh, so that its own load is not counted as an announcement.
        const int pages = repo->requestPages;
        const int counts = repo->counts;
        repo->outcome = k.outcome;
        repo->holding = true;
        repo->gate = fw::Completer<bool>();
        // The task runs up to the gate and stops there, so the checks that follow see the list
        // while the answer is still pending.
        auto task = actions().declineIncoming(requestOf(3));
        EXPECT_EQ(ids(), (QList<qint64>{1, 2, 4, 5})) << k.what;
        EXPECT_EQ(total(), 4) << k.what;
        repo->gate.complete(true);
        bool threw = false;
        try {
            // Everything is caught because one case throws a plain runtime_error. The check below
            // makes sure that a failure reaches the caller even when the row was already dealt
            // with.
            runTask(std::move(task));
        } catch (...) { threw = true; }
        EXPECT_EQ(threw, k.outcome != nullptr) << k.what;
        if (k.restored) {
            // The row returns between 2 and 4, not at the end, and the total goes from 4 back to
            // 5.
            EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3, 4, 5})) << k.what;
            EXPECT_EQ(total(), 5) << k.what;
        } else {
            EXPECT_FALSE(ids().contains(3)) << k.what;
            EXPECT_EQ(total(), 4) << k.what;
        }
        // Reloads follow the announcement in later turns, so the counters are compared only after
        // this drain. The comparison works both ways: a reload where none is expected fails too.
        drainEvents();
        EXPECT_EQ(repo->requestPages > pages, k.announced) << k.what << ": lists reloaded";
        EXPECT_EQ(repo->counts > counts, k.announced) << k.what << ": count reloaded";
    }
}

TEST_F(Actions, DirectCallsAnnounceOnSuccessAndOnStaleRefusalsOnly) {
    const int counts = repo->counts;
    // Request 9 is not among the five listed, so there is no row to remove and only the
    // announcement can be observed.
    runTask(actions().cancel(9));
    drainEvents();
    EXPECT_GT(repo->counts, counts);

    const int afterSuccess = repo->counts;
    repo->outcome = std::make_exception_ptr(ApiException(422, QStringLiteral("VALIDATION_ERROR")));
    EXPECT_THROW(runTask(actions().cancel(9)), ApiException);
    drainEvents();
    EXPECT_EQ(repo->counts, afterSuccess);

    // The status is 422 as in the refusal before, yet this one announces: the error code decides,
    // not the HTTP status.
    repo->outcome = std::make_exception_ptr(ApiException(422, QStringLiteral("ALREADY_FRIENDS")));
    EXPECT_THROW(runTask(actions().acceptById(9)), ApiException);
    drainEvents();
    EXPECT_GT(repo->counts, afterSuccess);
}

TEST_F(Actions, TheBadgeKeepsTheLastCountThroughAFailedReload) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (requestBadgeOf(c->read(incomingRequestCountAsyncProvider))) == (5); }, 5000));
    // With no earlier value the badge shows 0. The error below carries an earlier value of 3 and
    // keeps it.
    EXPECT_EQ(requestBadgeOf(fw::AsyncValue<qint64>::loading()), 0);
    EXPECT_EQ(requestBadgeOf(fw::AsyncValue<qint64>::error(std::make_exception_ptr(ApiException::networkError()), 3)),
              3);
}

TEST(FriendFeedback, ToastsByKindOfRefusal) {
    testing_support::SheetAnswers sheets;
    QObject context;
    const auto en = catalogFor(&context);
    presentFriendError(&context, ApiException(409, QStringLiteral("REQUEST_NOT_PENDING")));
    presentFriendError(&context, ApiException(404, QStringLiteral("USER_NOT_FOUND")));
    presentFriendError(&context, ApiException::networkError());
    // Without a context no toast appears, which is why four calls leave three toasts.
    presentFriendError(nullptr, ApiException(404, QStringLiteral("USER_NOT_FOUND")));
    ASSERT_EQ(sheets.toasts.size(), 3);
    EXPECT_EQ(sheets.toasts[0].text, en->receiptsTexts().friendStateChanged());
    // A stale request is shown as information, while an unavailable user or a failed connection is
    // shown as an error.
    EXPECT_EQ(sheets.toasts[0].kind, ToastKind::Info);
    EXPECT_EQ(sheets.toasts[1].text, en->receiptsTexts().userUnavailable());
    EXPECT_EQ(sheets.toasts[1].kind, ToastKind::Error);
    EXPECT_EQ(sheets.toasts[2].text, ApiException::networkError().displayMessage(*en));
    EXPECT_EQ(sheets.toasts[2].kind, ToastKind::Error);
    // Codes are matched with their case, so the lower-case spelling falls into the general kind.
    EXPECT_EQ(friendErrorKind(QStringLiteral("already_friends")), FriendErrorKind::other);
}

TEST(FriendFeedback, PlanNamesExactCodesOnly) {
    const auto en = lookupAppLocalizations(u"en");
    EXPECT_EQ(planDisplayName(*en, QStringLiteral("unlimited")), en->receiptsTexts().planNameUnlimited());
    // A name that is not a known code comes back as it stands, as "gold" does below, and a missing
    // plan gives an empty text.
    EXPECT_EQ(planDisplayName(*en, QStringLiteral("Pro")), "Pro");
    EXPECT_EQ(planDisplayName(*en, QStringLiteral("gold")), "gold");
    EXPECT_EQ(planDisplayName(*en, std::nullopt), "");
}
