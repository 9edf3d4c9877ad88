// Two demo accounts on one device over the fake product API's socket: Shilan asks Soran for more time on a debt
// they both accepted, from her page's menu, and sees her own banner with its cancel; Soran finds the request as a
// waiting card and under "Received", reviews it from the record at once and accepts it with the target's
// version; Shilan's banner is then gone and the debt's due date moved, extended once.
#include "app/core/offline/local_db_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/change_requests/application/change_requests_providers.h"
#include "app/features/change_requests/presentation/change_review_screen.h"
#include "app/features/debt_detail/presentation/changes/change_sheet_models.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "app/features/debt_detail/presentation/widgets/waiting_cards.h"
#include "app/features/debts/application/debt_actions.h"
#include "app/features/debts/data/debts_repository.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Holds just the debt features, so the flow runs without the rest of the app being registered.
std::shared_ptr<const AppRegistry> debtRegistry() {
    auto r = std::make_shared<AppRegistry>();
    registerDebtFeatures(*r);
    return r;
}

const QString kDebt = QStringLiteral("dbt_demo_4");  // Shilan borrowed from Soran

// One container, one local database and one fake server serve both accounts. Only the signed-in
// user changes, so what one does reaches the other the way it would on a shared device.
struct TwoAccounts : testing_support::LoopbackApp {
    explicit TwoAccounts(const QString& db)
        : LoopbackApp({appRegistryProvider.overrideWithValue(debtRegistry()),
                       localDbProvider.overrideWithValue(LocalDb::openAt(db))}) {
        product.serveDemoDebts();
    }
    // Signing out is awaited and pending events are run before the next sign-in, so the earlier
    // account's leftover work doesn't mix with the new session. The first call has nobody to sign
    // out.
    void switchTo(const QString& email) {
        if (user()) runTask(container->read(sessionProvider.notifier())->signOut());
        drainEvents();
        signIn(email);
    }
    // Matches the method and the raw path exactly and keeps the order in which the requests were
    // recorded.
    QList<fake_api::RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
        QList<fake_api::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method && r.rawPath == path) out.append(r);
        return out;
    }
    // The sheet opened after `before` others, once it is open.
    QVariantList nextSheet(qsizetype before) {
        // Gives an empty list after ten seconds without a new sheet, so callers check for that
        // before indexing. An entry holds the id used to finish the sheet, its URL and its
        // arguments, in that order.
        if (!QTest::qWaitFor([&] { return sheets.size() > before; }, 10000)) return {};
        return sheets.last();
    }
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last()[0].toString(); }
};

}  // namespace

TEST(ChangeRequestsEndToEnd, OneAsksForMoreTimeTheOtherAcceptsAndTheFirstSeesItApplied) {
    QTemporaryDir dir;
    // The folder is declared first, so the app and its database are gone before the folder is
    // deleted.
    TwoAccounts e(dir.path() + "/kivora.sqlite");
    // The debt both have accepted: Soran recorded it, Shilan accepts it.
    e.switchTo(QStringLiteral("shilan@example.com"));
    const Debt waiting = runTask(e.container->read(debtsRepositoryProvider)->debt(kDebt));
    runTask(e.container->read(debtActionsProvider)->accept(waiting, std::nullopt));

    QString requestId;
    QDate asked;
    {
        auto page = e.make<DebtDetailScreenModel>();
        page->setDebtId(kDebt);
        // Waiting for the active status, not just any load, makes sure the acceptance above has
        // taken effect before a change is asked for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded() && page->loaded()->status == DebtStatus::active; }, 10000));
        ASSERT_FALSE(page->changeBanner().shown);
        // A debt without a due date is measured from today in Baghdad.
        const QDate due = page->loaded()->dueDate.value_or(baghdadToday());

        // The count is taken before the tap, or a sheet that opens at once would not be seen as
        // new. The menu call isn't awaited, because it can't end before the test answers its
        // sheet.
        qsizetype before = e.sheets.size();
        (void)page->showMore();
        QVariantList menu = e.nextSheet(before);
        ASSERT_FALSE(menu.isEmpty());
        EXPECT_EQ(menu[1].toUrl().fileName(), "DebtMenuSheet.qml");
        before = e.sheets.size();
        // Answering the menu by its id lets the suspended flow go on and open the extension form.
        e.host.finish(menu[0].toInt(), QStringLiteral("debt-menu-extendDueDate"));
        const QVariantList form = e.nextSheet(before);
        ASSERT_FALSE(form.isEmpty());
        EXPECT_EQ(form[1].toUrl().fileName(), "ExtendSheet.qml");
        // The form's model comes as a plain QObject in the sheet's arguments; the cast gives null
        // if another kind of sheet was opened.
        auto* extend = qobject_cast<ExtendSheetModel*>(form[2].toMap().value("model").value<QObject*>());
        ASSERT_TRUE(extend);
        extend->chooseChip(0);  // one week
        (void)extend->send();
        // The request is looked for on the server side, so the body read below is what really
        // crossed the socket.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !e.sent("POST", "/api/v1/debts/" + kDebt.toLatin1() + "/change-requests").isEmpty(); },
                                    10000));
        const auto body = e.sent("POST", "/api/v1/debts/" + kDebt.toLatin1() + "/change-requests").first().json();
        ASSERT_TRUE(body);
        EXPECT_EQ((*body)["action"], "extend_due_date");
        // The day is taken from the request itself, and the last part of the test waits for this
        // same date.
        asked = QDate::fromString(QString::fromStdString((*body)["new_due_date"].get<std::string>()), Qt::ISODate);
        EXPECT_GT(asked, due);
        // The test closes the form itself, passing true as its result.
        e.host.finish(form[0].toInt(), true);

        ASSERT_TRUE(QTest::qWaitFor([&] { return page->changeBanner().shown; }, 10000));
        EXPECT_EQ(page->changeBanner().button, "cancel");
        EXPECT_EQ(page->changeBanner().buttonLabel, "Cancel request");
        // The id links the two halves: Soran's card, list and review are all matched against it.
        requestId = page->loaded()->pendingChangeRequest->id;
    }

    e.switchTo(QStringLiteral("soran@example.com"));
    ChangeRequest request;
    {
        WaitingCardsModel cards;
        cards.setContainer(e.container.get());
        // Waiting items are of several kinds, so each is first tested for being a change request
        // and then for its id.
        const auto cardOfRequest = [&]() -> const ChangeRequest* {
            for (const WaitingItem& item : cards.items())
                if (const auto* r = std::get_if<ChangeRequest>(&item); r && r->id == requestId) return r;
            return nullptr;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return cardOfRequest() != nullptr; }, 10000));
        // Copied, since the card model goes at the end of this block while the review and the
        // version check still need the record.
        request = *cardOfRequest();
        // The same request now reads from Soran's side: this flag depends on who is signed in.
        EXPECT_FALSE(request.requestedByMe);
    }
    {
        // The subscription keeps the provider in use while it is polled below; its callback has
        // nothing to do.
        const fw::Subscription received =
            e.container->listen(changeRequestsProvider(QStringLiteral("incoming")), [](const auto&, const auto&) {});
        bool listed = false;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (const auto& r : e.container->read(changeRequestsProvider(QStringLiteral("incoming"))).items)
                listed |= r->id == requestId;
            return listed;
        }, 10000));
    }
    {
        auto review = e.make<ChangeReviewScreenModel>();
        // The record is given before the id, so the screen has something to show without waiting
        // for a load.
        review->setRequestAtHand(request);
        review->setRequestId(requestId);
        ASSERT_TRUE(review->shown());  // at once, from the record
        EXPECT_TRUE(review->outcome().isEmpty());
        (void)review->accept();
        // On a timeout the last toast is printed, as it may tell why the acceptance did not go
        // through.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !review->outcome().isEmpty(); }, 10000)) << e.lastToast().toStdString();
        ASSERT_EQ(review->shown()->status, ChangeStatus::accepted);
        const auto accepts = e.sent("POST", "/api/v1/change-requests/" + requestId.toLatin1() + "/accept");
        ASSERT_EQ(accepts.size(), 1);
        const auto body = accepts[0].json();
        ASSERT_TRUE(body);
        // The version sent is that of the debt as the card's record knew it, not a number of the
        // request's own.
        EXPECT_EQ((*body)["version"].get<qint64>(), request.targetVersion);
    }

    e.switchTo(QStringLiteral("shilan@example.com"));
    auto page = e.make<DebtDetailScreenModel>();
    page->setDebtId(kDebt);
    // Waits for the asked date instead of the first load, so an older state of the debt shown for
    // a moment doesn't fail the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded() && page->loaded()->dueDate == asked; }, 10000));
    EXPECT_FALSE(page->changeBanner().shown);
    EXPECT_FALSE(page->loaded()->pendingChangeRequest);
    // One request accepted once must count as exactly one extension.
    EXPECT_EQ(page->loaded()->extensionsCount, 1);
}
