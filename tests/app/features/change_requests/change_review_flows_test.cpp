// The review screen's answers over scripted repositories: the delete question, the optional reason and a failed
// acceptance told by the reload or, when none comes, by a toast.
#include "app/core/debts/qml/changes/change_failures.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/features/change_requests/application/change_requests_ports.h"
#include "app/features/change_requests/application/change_requests_providers.h"
#include "app/features/change_requests/presentation/change_review_screen.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "tests/app/features/debt_detail/detail_fixture.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace debt_detail_test;
using testing_support::drainEvents;
using testing_support::runCommand;
using json = nlohmann::ordered_json;

namespace {

// The static keeps the catalogue alive for the whole run, so the returned reference stays valid
// and expected texts come from the same source as the app's.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

}  // namespace

namespace {
// Puts one change request into the scripted repository and opens the review on it. Tests queue
// sheet answers before running a command, then check repository calls, toasts and the request the
// screen shows.
struct Review : DetailFixture {
    std::unique_ptr<ChangeReviewScreenModel> screen;
    ChangeRequest shown(const char* action) {
        json j = fixture("change_request");
        j["action"] = action;
        ChangeRequest r = decode<ChangeRequest>(j);
        // Set after decoding, so these permissions replace whatever the fixture record carries.
        r.permissions = {true, true, false};
        return r;
    }
    // Can be called again within a test: the new model replaces the previous one, while call
    // counts and recorded sheets carry on.
    void open(const ChangeRequest& r) {
        // As the composition binds it.
        registry->bind<RejectReasonPorts>().askRejectReason = [](QObject* context, QString title, QString body) {
            return askRejectReason(context, std::move(title), std::move(body));
        };
        // Stored under its id before the screen gets that id, so a load by id can find the same
        // record.
        changes->byId[r.id] = r;
        screen = model<ChangeReviewScreenModel>();
        screen->setRequestAtHand(r);
        screen->setRequestId(r.id);
        drainEvents();
    }
    // The model goes first because it was built from the fixture's objects; as a member it would
    // otherwise outlive their teardown.
    void TearDown() override {
        screen.reset();
        DetailFixture::TearDown();
    }
};
}  // namespace

TEST_F(Review, AcceptingADeletionAsksFirstAndAnyOtherChangeIsSentAtOnce) {
    open(shown("delete"));
    // Declining must leave the accept count at 0; the confirmed second try brings it to 1.
    sheets->answers.push_back(false);
    runCommand(screen->accept());
    EXPECT_EQ(changes->calls.value("accept"), 0);
    EXPECT_EQ(sheets->lastSheet(), "ConfirmSheet.qml");
    sheets->answers.push_back(true);
    runCommand(screen->accept());
    EXPECT_EQ(changes->calls.value("accept"), 1);
    EXPECT_EQ(sheets->lastToast(), en().wizardTexts().crAcceptedToast());
    EXPECT_FALSE(screen->busy());

    const int asked = int(sheets->opened.size());
    // A separate id keeps this request apart from the deletion already accepted above.
    ChangeRequest close = shown("close");
    close.id = "cr_close";
    open(close);
    runCommand(screen->accept());
    // No answer was queued and no sheet was added, so the accept count going from 1 to 2 came
    // without a question.
    EXPECT_EQ(int(sheets->opened.size()), asked);
    EXPECT_EQ(changes->calls.value("accept"), 2);
}

TEST_F(Review, ADismissedReasonSendsNothingAndAnEmptyOneRejectsWithoutAReason) {
    open(shown("edit"));
    // An invalid variant is a dismissed sheet; the empty string queued later is a sheet confirmed
    // without text.
    sheets->answers.push_back(QVariant());
    runCommand(screen->reject());
    EXPECT_EQ(changes->calls.value("reject"), 0);
    sheets->answers.push_back(QString());
    runCommand(screen->reject());
    // Exactly one entry also proves that the dismissed attempt recorded nothing.
    ASSERT_EQ(changes->rejectReasons.size(), 1);
    EXPECT_EQ(changes->rejectReasons[0], QString());
    EXPECT_EQ(sheets->lastToast(), en().wizardTexts().crRejectedToast());
    EXPECT_EQ(sheets->toasts.last().kind, fw::SheetHost::ToastKind::Info);
}

TEST_F(Review, AFailedAcceptanceIsToldByTheReloadedRequestOrElseByAToast) {
    const ApiException failed(422, "CHANGE_REQUEST_FAILED", QString("The change could not be applied."), {},
                              json{{"failure_code", "CLOSE_BLOCKED_BALANCE"}});
    const ChangeRequest r = shown("close");
    open(r);
    changes->failure = failed;
    // The reload (the refresher's, here by hand) shows the request failed: its outcome tells it, no toast.
    changes->statuses[r.id] = ChangeStatus::failed;
    const int toasts = int(sheets->toasts.size());
    // Watched instead of run to its end, since the reload that settles it is only triggered below.
    testing_support::CommandWatch accepted(screen->accept());
    drainEvents();
    c->invalidate(changeRequestDetailProvider(r.id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.ended(); }, 5000));
    EXPECT_EQ(screen->shown()->status, ChangeStatus::failed);
    EXPECT_EQ(int(sheets->toasts.size()), toasts);
    EXPECT_FALSE(screen->busy());

    // Offline: the reload fails and the request still waits, so a toast says why.
    ChangeRequest other = r;
    other.id = "cr_offline";
    // Cleared so the second request opens without the first case's refusal; both failures are set
    // again only once it is on screen.
    changes->failure.reset();
    open(other);
    changes->failure = failed;
    changes->getFailure = ApiException::networkError();
    testing_support::CommandWatch again(screen->accept());
    drainEvents();
    c->invalidate(changeRequestDetailProvider(other.id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.ended(); }, 5000));
    EXPECT_EQ(screen->shown()->status, ChangeStatus::pending);
    // The expected text is derived from the acceptance's own exception, so a toast about the
    // network error from the reload would not pass.
    EXPECT_EQ(sheets->lastToast(), failureText(en(), failed));
    EXPECT_EQ(sheets->toasts.last().kind, fw::SheetHost::ToastKind::Error);
}
