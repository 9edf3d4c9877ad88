// The debt's money over the fake product API on a real socket, signed in as the demo account: the entry sheet
// refuses an amount above the maximum in its field, sends a valid payment once with its key and reloads the page;
// the ledger's maximum keeps the sheet open with that maximum; a read-only debt closes it with the presenter's
// toast; a waiting entry of the other party is accepted from its card; the tabs read the demo's schedule, history
// and promise; an entry recorded offline waits in the debt's outbox section and is sent once back online; a photo
// is uploaded first and its id rides with the entry.
#include "app/core/debts/application/photo_queue.h"
#include "app/core/network/network_providers.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "app/features/debt_detail/presentation/record_entry_sheet.h"
#include "framework/platform/app_folders.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/route_helpers.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;
using testing_support::runCommand;

namespace {

// A registry holding just what registerDebtFeatures adds. Each call builds a new one, and it is
// handed out as const, so an app under test reads it but cannot add to it.
std::shared_ptr<const AppRegistry> debtRegistry() {
    auto r = std::make_shared<AppRegistry>();
    registerDebtFeatures(*r);
    return r;
}

// Holds the database in a base of its own because bases are built in the order they are listed: db
// must be open before MoneyApp passes it to the LoopbackApp constructor. They are destroyed in
// reverse, so this handle also outlives the LoopbackApp part.
struct Database {
    std::shared_ptr<LocalDb> db;
};

// Puts the debt registry and the given database first and appends the test's own overrides after
// them. Both arguments are taken by value, so the extras can be moved out without touching a list
// the caller still holds.
std::vector<fw::Override> withDatabase(std::shared_ptr<LocalDb> db, std::vector<fw::Override> extra) {
    std::vector<fw::Override> out{appRegistryProvider.overrideWithValue(debtRegistry()),
                                  localDbProvider.overrideWithValue(db)};
    out.insert(out.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
    return out;
}

// The photos a picker hands over next.
class PickedPhotos : public PhotoSource {
public:
    // Stays as set after a pick: a second pick returns the same paths until the test assigns
    // others.
    QStringList next;
    // Ignores both arguments and answers at once with a copy of the list, so no dialog and no user
    // are needed.
    QCoro::Task<QStringList> pick(bool, int) override {
        QStringList out = next;
        co_return out;
    }
};

// Database has to stay listed before LoopbackApp. With the two swapped, withDatabase would read db
// before it was constructed.
struct MoneyApp : Database, testing_support::LoopbackApp {
    explicit MoneyApp(const QString& path, std::vector<fw::Override> extra = {})
        : Database{LocalDb::openAt(path)}, LoopbackApp(withDatabase(db, std::move(extra))) {
        product.serveDemoDebts();
        signIn(QStringLiteral("shilan@example.com"));
    }
    // The snapshots written after the last reloads settle before the app goes.
    ~MoneyApp() { runTask(db->close()); }
    // Matches method and path exactly: a post to ".../entries" is counted apart from one to
    // ".../entries/x/confirm". A query string does not stop a match, since it is kept apart in
    // rawQuery. The results keep the order of server.requests(), so last() is the latest match.
    QList<fake_api::RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
        QList<fake_api::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method && r.rawPath == path) out.append(r);
        return out;
    }
    // The text is the first argument of the recorded toast. It is empty while there is none, so a
    // wait can poll this from the start.
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last()[0].toString(); }
    // The entry sheet opened last, closing its host sheet when it asks to close.
    RecordEntrySheetModel* entrySheet() {
        // Null until a sheet has been opened, which lets the tests poll this inside qWaitFor.
        if (sheets.isEmpty()) return nullptr;
        const QList<QVariant> opened = sheets.last();
        // A recorded opening holds the host's id for the sheet at 0, its QML address at 1 and its
        // properties at 2. The model is null if the latest sheet carries no entry sheet model.
        auto* model = opened[2].toMap().value("model").value<RecordEntrySheetModel*>();
        // The tests call this many times for one sheet. Without the set each call would add
        // another connection, and a single close would finish the same sheet several times.
        if (model && !wired.contains(model)) {
            wired.insert(model);
            const int id = opened[0].toInt();
            // The handler keeps the id of this opening, so it finishes the right sheet even if
            // another has been opened since. With host as the context object, the connection ends
            // when the host goes.
            QObject::connect(model, &RecordEntrySheetModel::closeRequested, &host,
                             [this, id](bool sent) { host.finish(id, sent); });
        }
        return model;
    }
    // The models already connected. The pointers are only compared, never followed, so an entry
    // may outlive its model.
    QSet<RecordEntrySheetModel*> wired;
};

// Opens a debt's page and waits up to 10 seconds for its action bar, which stands for the page
// having loaded.
std::unique_ptr<DebtDetailScreenModel> openPage(MoneyApp& e, const QString& id) {
    auto page = e.make<DebtDetailScreenModel>();
    page->setDebtId(id);
    // EXPECT rather than ASSERT because the ASSERT macros return without a value and so need a
    // void function. After a timeout the failure is recorded and the page is still returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->showActionBar(); }, 10000));
    return page;
}

// Looks a button up by its action instead of a fixed position, so the tests do not depend on the
// bar's order. Gives -1 when no button has that action.
int barIndex(DebtDetailScreenModel& page, const QString& action) {
    for (int i = 0; i < page.actionBar()->count(); ++i)
        if (page.actionBar()->button(i).action == action) return i;
    return -1;
}

}  // namespace

TEST(DebtEntriesEndToEnd, RecordPaymentRefusesTooMuchThenSendsOnceAndReloads) {
    // Declared before the app, as in the other tests: locals are destroyed in reverse order, so
    // the page goes first, then the app closes its database, and only then is the folder removed.
    QTemporaryDir dir;
    MoneyApp e(dir.path() + "/kivora.sqlite");
    auto page = openPage(e, QStringLiteral("dbt_demo_1"));  // Aram owes 500,000 IQD on the car repair
    const qint64 remaining = page->loaded()->balance.remaining.amount;
    ASSERT_EQ(remaining, 500000);
    // Opening the page may already have read the entries, so the reload is proved later by a count
    // above this one, not by a count above zero.
    const int entriesReads = e.sent("GET", "/api/v1/debts/dbt_demo_1/entries").size();
    const int index = barIndex(*page, "recordPayment");
    ASSERT_GE(index, 0);
    page->actionBar()->trigger(index);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.entrySheet() != nullptr; }, 5000));
    RecordEntrySheetModel* sheet = e.entrySheet();
    EXPECT_EQ(e.sheets.last()[1].toUrl().fileName(), "RecordEntrySheet.qml");
    // Opening the sheet does not make it ready. The maximum in the help text is read only once the
    // button is enabled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->buttonEnabled(); }, 5000));
    EXPECT_EQ(sheet->amount()->helpText(), "Up to 500,000 IQD");

    // 600,000 is above the remaining 500,000, so the sheet must refuse it by itself. The empty
    // POST list below shows that the server was not asked.
    sheet->amount()->field()->edit("600,000");
    runCommand(sheet->send());
    EXPECT_EQ(sheet->amount()->field()->errorText(), "The most allowed is 500,000 IQD");
    EXPECT_TRUE(e.sent("POST", "/api/v1/debts/dbt_demo_1/entries").isEmpty());

    sheet->amount()->field()->edit("100,000");
    sheet->note()->edit("Cash at the garage");
    runCommand(sheet->send());
    // The wait ends at the first post and the size check follows, so two posts for one press would
    // fail the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.sent("POST", "/api/v1/debts/dbt_demo_1/entries").isEmpty(); }, 10000));
    const auto posts = e.sent("POST", "/api/v1/debts/dbt_demo_1/entries");
    ASSERT_EQ(posts.size(), 1);
    // Only the presence of a key is checked, since its value is not known in advance.
    EXPECT_FALSE(posts[0].header("idempotency-key").value_or("").isEmpty());
    const auto body = posts[0].json();
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["kind"], "payment");
    // The amount travels as a string of plain digits: the comma typed in "100,000" is gone.
    EXPECT_EQ((*body)["amount"], "100000");
    EXPECT_EQ((*body)["note"], "Cash at the garage");
    // Unused fields are left out of the body altogether, not sent as null or as an empty list.
    EXPECT_FALSE(body->contains("attachment_ids"));
    EXPECT_FALSE(body->contains("direction"));
    // The lender's payment counts at once: the header and the entries reload with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded()->balance.remaining.amount == 400000; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.sent("GET", "/api/v1/debts/dbt_demo_1/entries").size() > entriesReads; },
                                10000));
    // The name sits between the Unicode marks for isolating text direction, so a right-to-left
    // name cannot reorder the sentence around it. The expected text must contain both marks,
    // though they are invisible on screen.
    EXPECT_EQ(e.lastToast(), "Sent. It counts once \u2068Aram Karim\u2069 accepts it.");
}

TEST(DebtEntriesEndToEnd, TheLedgersMaximumKeepsTheSheetOpenAndReadOnlyClosesIt) {
    QTemporaryDir dir;
    MoneyApp e(dir.path() + "/kivora.sqlite");
    auto page = openPage(e, QStringLiteral("dbt_demo_1"));
    // The script stands in for the ledger's answer to the next entry. Its maximum of 10,000 is far
    // below the 500,000 the page knows, as if the balance had changed after the page loaded.
    e.server.script("POST", QStringLiteral("/api/v1/debts/{id}/entries"),
                    fake_api::Answer::error(422, {{"success", false},
                                                  {"code", "AMOUNT_EXCEEDS_REMAINING"},
                                                  {"message", "There is not that much left to pay."},
                                                  {"meta", {{"max", {{"amount", 10000}, {"currency", "IQD"}}}}}}));
    page->actionBar()->trigger(barIndex(*page, "recordPayment"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.entrySheet() != nullptr; }, 5000));
    RecordEntrySheetModel* sheet = e.entrySheet();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->buttonEnabled(); }, 5000));
    // 20,000 lies between the two limits: it passes the sheet's own check against 500,000 and is
    // refused only by the server's 10,000.
    sheet->amount()->field()->edit("20,000");
    runCommand(sheet->send());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->effectiveMax() == 10000; }, 10000));
    EXPECT_EQ(sheet->amount()->field()->errorText(), "The most you can record now is 10,000 IQD");
    // The refusal belongs to the amount, so it shows in that field and not as a general error as
    // well.
    EXPECT_TRUE(sheet->generalError().isEmpty());
    EXPECT_EQ(sheet->amount()->helpText(), "Up to 10,000 IQD");
    EXPECT_EQ(e.entrySheet(), sheet) << "the sheet stays open";

    e.server.script("POST", QStringLiteral("/api/v1/debts/{id}/entries"),
                    fake_api::refusal(409, "DEBT_READ_ONLY", "This debt can no longer be changed."));
    QPointer<RecordEntrySheetModel> alive = sheet;
    // 5,000 is within the new maximum of 10,000. A larger amount would stop at the field and never
    // meet the read-only answer scripted above.
    sheet->amount()->field()->edit("5,000");
    // Starts as true so that the check for false passes only if the sheet really asked to close,
    // and did so with false.
    bool closedWith = true;
    QObject::connect(sheet, &RecordEntrySheetModel::closeRequested, [&](bool sent) { closedWith = sent; });
    runCommand(sheet->send());
    EXPECT_FALSE(closedWith);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.lastToast() == "This debt can no longer be changed."; }, 10000));
}

TEST(DebtEntriesEndToEnd, TheOtherPartysWaitingPaymentIsAcceptedFromItsCard) {
    QTemporaryDir dir;
    MoneyApp e(dir.path() + "/kivora.sqlite");
    auto page = openPage(e, QStringLiteral("dbt_demo_3"));
    EntriesTimelineModel* entries = page->entries();
    // The list itself can still be null at first, so it is tested before its model is asked for a
    // count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries->list() && entries->list()->model()->count() > 0; }, 10000));
    // The ledger shows its newest entries first: two of them wait for Shilan.
    const QString waiting = QStringLiteral("dbt_demo_3_l57");
    ASSERT_TRUE(entries->entry(waiting));
    EXPECT_TRUE(entries->entry(waiting)->permissions.canConfirm);
    // Taken before answering, so the later check measures the change: the accepted payment lowers
    // the remaining amount by 25,000.
    const qint64 before = page->loaded()->balance.remaining.amount;
    // The second argument chooses the answer: false accepts, true rejects. Accepting first opens a
    // summary sheet, and the confirm request follows once the host finishes that sheet with
    // "confirm".
    entries->answer(waiting, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.sheets.isEmpty(); }, 5000));
    EXPECT_EQ(e.sheets.last()[1].toUrl().fileName(), "EntrySummarySheet.qml");
    EXPECT_EQ(e.sheets.last()[2].toMap().value("title").toString(), "Accept this payment?");
    e.host.finish(e.sheets.last()[0].toInt(), QStringLiteral("confirm"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return e.sent("POST", "/api/v1/entries/dbt_demo_3_l57/confirm").size() == 1; }, 10000));
    // The server's own message, in the request's language.
    const QString accepted =
        fake_api::say(fake_api::languageOf(e.sent("POST", "/api/v1/entries/dbt_demo_3_l57/confirm")[0]),
                      QStringLiteral("Payment accepted."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.lastToast() == accepted; }, 10000)) << e.lastToast().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded()->balance.remaining.amount == before - 25000; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Looked up again on every poll, because a reload can replace the entry. The null
            // check covers a moment when the list does not hold it.
            const auto now = entries->entry(waiting);
            return now && now->status == EntryStatus::confirmed;
        },
        10000));

    // Rejecting from the card goes straight to the reason.
    const int opened = e.sheets.size();
    // The accept sheet is already among the recorded ones, so the wait is for the number to grow,
    // not for the list to be non-empty.
    entries->answer(QStringLiteral("dbt_demo_3_l58"), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.sheets.size() > opened; }, 5000));
    EXPECT_EQ(e.sheets.last()[1].toUrl().fileName(), "RejectReasonSheet.qml");
    e.host.finish(e.sheets.last()[0].toInt(), QString());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return e.sent("POST", "/api/v1/entries/dbt_demo_3_l58/reject").size() == 1; }, 10000));
    const auto body = e.sent("POST", "/api/v1/entries/dbt_demo_3_l58/reject")[0].json();
    ASSERT_TRUE(body);
    // The request still carries a JSON body, but the key is missing from it altogether.
    EXPECT_FALSE(body->contains("reason"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.lastToast() == "Rejected"; }, 10000));
}

TEST(DebtEntriesEndToEnd, TheTabsReadTheDemosScheduleHistoryAndPromise) {
    QTemporaryDir dir;
    MoneyApp e(dir.path() + "/kivora.sqlite");
    auto page = openPage(e, QStringLiteral("dbt_demo_12"));
    page->chooseTab("schedule");
    ScheduleViewModel* schedule = page->schedule();
    // The schedule has phases of its own, so its rows are counted only once it reports that it has
    // them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return schedule->phase() == ScheduleViewModel::Phase::Rows; }, 10000));
    ASSERT_EQ(schedule->count(), 6);
    EXPECT_TRUE(schedule->carryNote());
    QStringList statuses;
    for (int i = 0; i < schedule->count(); ++i) statuses.append(schedule->row(i).status);
    // Either label will do, as both say that money moved on to a later instalment. The whole list
    // is printed on failure.
    EXPECT_TRUE(statuses.contains("Missed, moved on") || statuses.contains("Partly paid, rest moved on"))
        << statuses.join(", ").toStdString();
    EXPECT_TRUE(statuses.contains("Next due"));

    page->chooseTab("history");
    HistoryViewModel* history = page->history();
    ASSERT_TRUE(QTest::qWaitFor([&] { return history->list() && history->list()->model()->count() > 0; }, 10000));
    // The history has loaded once without a filter by now, so the last recorded read is the
    // filtered one. Only that read is checked for "actor=me", and other query parameters may stand
    // beside it.
    runTask(history->list()->setQuery(
        ListQuery(QString(), std::nullopt, {{QStringLiteral("actor"), {QStringLiteral("me")}}})));
    const auto asked = e.sent("GET", "/api/v1/debts/dbt_demo_12/activity");
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.last().rawQuery.contains("actor=me"));

    auto laptop = openPage(e, QStringLiteral("dbt_demo_2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return laptop->promise()->shown(); }, 10000));
    // Both pages are alive here, so the wait covers the laptop's entries as well as the history
    // that was just filtered on the first page.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return laptop->entries()->list()->model()->status() == PagedListModel::Ready &&
                   history->list()->model()->status() == PagedListModel::Ready &&
                   !history->list()->model()->refreshing();
        },
        10000));
    EXPECT_EQ(laptop->promise()->header(), "Your promise");
    EXPECT_TRUE(laptop->promise()->buttons());
}

TEST(DebtEntriesEndToEnd, AnEntryRecordedOfflineWaitsInTheOutboxAndIsSentOnceBackOnline) {
    QTemporaryDir dir;
    // The root folder is static and so outlives this test. The app lives in the inner block to
    // make sure it is gone before the root is reset at the end.
    fw::AppFolders::setRootForTests(dir.path());
    {
        MoneyApp e(dir.path() + "/kivora.sqlite");
        // The long-lived sender the root app keeps.
        auto coordinator = e.container->read(outboxCoordinatorProvider);
        auto page = openPage(e, QStringLiteral("dbt_demo_1"));
        auto status = e.container->read(onlineStatusProvider.notifier());
        status->networkAvailable(false);  // the device loses its connection
        // Checks that the app itself now counts as offline. Otherwise the entry would go straight
        // to the server and the test would prove nothing about the outbox.
        ASSERT_FALSE(e.container->read(onlineStatusProvider));

        page->actionBar()->trigger(barIndex(*page, "recordPayment"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.entrySheet() != nullptr; }, 5000));
        RecordEntrySheetModel* sheet = e.entrySheet();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->buttonEnabled(); }, 5000));
        sheet->amount()->field()->edit("50,000");
        // Optional, to tell "has not closed yet" from "closed with false".
        std::optional<bool> closedWith;
        QObject::connect(sheet, &RecordEntrySheetModel::closeRequested, [&](bool sent) { closedWith = sent; });
        runCommand(sheet->send());
        ASSERT_TRUE(QTest::qWaitFor([&] { return closedWith.has_value(); }, 10000));
        // The sheet closes with true although nothing has reached the server: saving to the outbox
        // counts as success for the person recording.
        EXPECT_TRUE(*closedWith);
        EXPECT_EQ(e.lastToast(), "Saved. It will be sent by itself when you're back online.");
        EXPECT_TRUE(e.sent("POST", "/api/v1/debts/dbt_demo_1/entries").isEmpty());
        // The entries tab's waiting section lists that one item.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->outboxShown(); }, 10000));
        // The cast gives null if the object is not an item model, hence the check before rowCount
        // is used.
        auto* waiting = qobject_cast<QAbstractItemModel*>(page->outboxItems());
        ASSERT_NE(waiting, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->rowCount() == 1; }, 10000));

        // Only the connection changes here. The test does not press send again, so the post that
        // follows comes from the outbox.
        status->networkAvailable(true);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return e.sent("POST", "/api/v1/debts/dbt_demo_1/entries").size() == 1; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->outboxShown(); }, 10000));
        const auto body = e.sent("POST", "/api/v1/debts/dbt_demo_1/entries")[0].json();
        ASSERT_TRUE(body);
        EXPECT_EQ((*body)["amount"], "50000");
        // 500,000 less the 50,000 recorded offline: the page reloads after a send from the outbox
        // too.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded()->balance.remaining.amount == 450000; }, 10000));
        // One post was already seen, but a repeat could still be on its way. The count is taken
        // again only after the sync has ended and pending events have run.
        auto actions = e.container->read(outboxActionsProvider);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !actions->syncInFlight(); }, 5000));
        drainEvents();
        EXPECT_EQ(e.sent("POST", "/api/v1/debts/dbt_demo_1/entries").size(), 1) << "sent once";
    }
    // Puts the root back so that later tests do not point into a folder that is about to be
    // removed.
    fw::AppFolders::setRootForTests({});
}

TEST(DebtEntriesEndToEnd, APhotoIsUploadedFirstAndItsIdRidesWithTheEntry) {
    QTemporaryDir dir;
    fw::AppFolders::setRootForTests(dir.path());
    {
        // The test keeps its own pointer to the source it gives the app, so it can choose the
        // picked file after the sheet is open.
        auto photos = std::make_shared<PickedPhotos>();
        MoneyApp e(dir.path() + "/kivora.sqlite",
                   {photoSourceProvider.overrideWithValue(std::shared_ptr<PhotoSource>(photos))});
        auto page = openPage(e, QStringLiteral("dbt_demo_1"));
        page->actionBar()->trigger(barIndex(*page, "recordPayment"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.entrySheet() != nullptr; }, 5000));
        RecordEntrySheetModel* sheet = e.entrySheet();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->buttonEnabled(); }, 5000));

        // The sheet's photo field adds to the queue the sheet holds.
        const QString picked = dir.path() + "/receipt.jpg";
        QFile f(picked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xff\xd8\xff\xd9");
        // Closed before the pick so that the bytes are on disk when the upload reads them.
        f.close();
        photos->next = {picked};
        // The queue is found by its key, which names the debt. It must be the same key the sheet
        // uses: under any other, the photo would sit in a separate queue and the entry would go
        // without it.
        auto queue = e.container->read(photoQueueProvider(QStringLiteral("entry-new:dbt_demo_1")).notifier());
        runTask(queue->add());
        // The upload runs as soon as a photo is added and does not wait for the entry to be sent.
        // Its id can be read once the queue is ready.
        ASSERT_TRUE(QTest::qWaitFor([&] { return queue->state().ready(); }, 10000));
        const QStringList uploads = queue->state().uploadIds();
        ASSERT_EQ(uploads.size(), 1);
        ASSERT_EQ(e.sent("POST", "/api/v1/uploads").size(), 1);
        EXPECT_TRUE(e.sent("POST", "/api/v1/debts/dbt_demo_1/entries").isEmpty());

        sheet->amount()->field()->edit("100,000");
        runCommand(sheet->send());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return e.sent("POST", "/api/v1/debts/dbt_demo_1/entries").size() == 1; }, 10000));
        const auto body = e.sent("POST", "/api/v1/debts/dbt_demo_1/entries")[0].json();
        ASSERT_TRUE(body);
        ASSERT_TRUE(body->contains("attachment_ids"));
        // Compares the whole list, so an extra or repeated id fails as well as a missing one.
        EXPECT_EQ((*body)["attachment_ids"], nlohmann::ordered_json::array({uploads[0].toStdString()}));
        // The upload came before the entry on the wire.
        int uploadAt = -1, entryAt = -1;
        const auto all = e.server.requests();
        for (int i = 0; i < all.size(); ++i) {
            // Exactly one request of each kind was asserted above, so both positions get set and
            // the starting -1 cannot make the comparison pass by accident.
            if (all[i].method == "POST" && all[i].rawPath == "/api/v1/uploads") uploadAt = i;
            if (all[i].method == "POST" && all[i].rawPath == "/api/v1/debts/dbt_demo_1/entries") entryAt = i;
        }
        EXPECT_LT(uploadAt, entryAt);
        // An entry with a photo changes the balance like any other: 500,000 less 100,000 leaves
        // 400,000.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded()->balance.remaining.amount == 400000; }, 10000));
    }
    fw::AppFolders::setRootForTests({});
}
