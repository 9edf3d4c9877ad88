// End to end over a real socket: the fake product API's demo account on loopback, the REST client, the debt
// repositories, the read providers and lists, the facade and the outbox in one container.
#include "app/core/data/account_scope.h"
#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/application/photo_queue.h"
#include "app/core/debts/data/uploads_repository.h"
#include "app/core/debts/domain/change_logic.h"
#include "app/core/network/network_providers.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debt_wizard/application/wizard_controller.h"
#include "app/features/debts/application/debts_registration.h"
#include "framework/platform/app_folders.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/support/container_test.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/loopback_client.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Gives the files the test names, as a picker and the cropper would.
class PickedPhotos : public PhotoSource {
public:
    QStringList next;
    QCoro::Task<QStringList> pick(bool, int) override {
        // A copy goes out and `next` stays as it is, so a second pick without a new `next` gives
        // the same files again.
        QStringList out = next;
        co_return out;
    }
};

struct DebtsDemoAccount : testing_support::ContainerTest {
    QTemporaryDir dir;
    std::shared_ptr<PickedPhotos> photos = std::make_shared<PickedPhotos>();
    testing_support::TestSession session;  // signed out: the wizard opens in dinars
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    // What the outbox is told about the connection, read anew at each check. It is separate from
    // the server: with false a creation is queued although the loopback API would still answer,
    // while server.stop() makes the requests themselves fail.
    bool network = true;
    int announced = 0;  // DebtChanged reached the refresher (its dashboard target)
    std::function<void()> onAnnounce;

    // The order matters: the folder root moves to the temporary folder before anything can resolve
    // a path, the server is started before its URL is read for the client, and the registry is
    // filled before the container receives it as a pointer to const.
    void SetUp() override {
        fw::AppFolders::setRootForTests(dir.path());
        ASSERT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->acceptToken("t0k");
        product->serveDemoDebts();
        auto client = testing_support::loopbackClient(server.apiUrl());
        registerDebtFeatures(*registry);
        // Stands in the refresher's targets under the dashboard's name and only counts: one
        // invalidation of this target raises `announced` by one, which is how the tests see that a
        // change was made known.
        registry->refreshTargets().add("dashboardProvider", {.invalidate = [this](fw::ProviderContainer&, const auto&) {
                                           ++announced;
                                           if (onAnnounce) onAnnounce();
                                       }});
        // The account id is fixed at 7 although the session is signed out. The tests use the same
        // 7 when they ask the snapshot store and the outbox store directly, so a change here has
        // to be made there too.
        c = std::make_unique<fw::ProviderContainer>(session.with({
            accountIdProvider.overrideWithValue(7),
            apiClientProvider.overrideWithValue(client),
            localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/kivora.sqlite")),
            outboxHasNetworkProvider.overrideWithValue(std::function<bool()>([this] { return network; })),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
            photoSourceProvider.overrideWithValue(std::shared_ptr<PhotoSource>(photos)),
        }));
    }
    // The base is torn down first, while the folder root still points at the temporary folder, so
    // whatever it still does with files stays in there. Only then is the root reset for the next
    // test.
    void TearDown() override {
        ContainerTest::TearDown();
        fw::AppFolders::setRootForTests({});
    }

    std::shared_ptr<DebtActions> actions() { return c->read(debtActionsProvider); }
    // Runs the event loop until the provider has stopped loading, or gives up with false after ten
    // seconds. True says only that loading ended, which an error does as well, so the value still
    // has to be checked.
    template <typename P>
    bool settled(const P& p) {
        return QTest::qWaitFor([&] { return !c->read(p).isLoading(); }, 10000);
    }
    // The file is closed when `f` goes out of scope, so its bytes are on disk before the caller
    // uses the path. Opening it for writing empties an existing file, which lets a test ask for
    // the same name twice.
    QString photoFile(const QString& name) {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("\xff\xd8\xff\xd9");
        return path;
    }
    // A form's photo queue with one photo uploaded; the form is open while `form` holds it.
    std::shared_ptr<PhotoQueue> uploadedPhoto(const QString& key, std::optional<fw::Subscription>& form) {
        // The callback has nothing to do; the subscription itself counts. It is taken before the
        // notifier is read, so that the queue already has a listener when the upload starts.
        form = c->listen(photoQueueProvider(key), [](const auto&, const auto&) {});
        auto queue = c->read(photoQueueProvider(key).notifier());
        photos->next = {photoFile("picked.jpg")};
        runTask(queue->add());
        // The upload may still be running when add() returns, and the upload ids are of use only
        // once the queue is ready. EXPECT is used because the fatal ASSERT macros cannot stand in
        // a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return queue->state().ready(); }, 10000));
        return queue;
    }
    // Both method and path must match exactly, so a request to /api/v1/debts/dbt_demo_4 does not
    // count as a read of the list.
    int requests(const QByteArray& method, const QByteArray& path) const {
        int n = 0;
        for (const auto& r : server.requests()) n += r.method == method && r.rawPath == path;
        return n;
    }
};

}  // namespace

TEST_F(DebtsDemoAccount, ADebtOpenedOnceShowsFromItsSnapshotWhenTheServerCannotBeReached) {
    watch(debtDetailProvider("dbt_demo_2"));
    ASSERT_TRUE(settled(debtDetailProvider("dbt_demo_2")));
    // A copy, so the comparison at the end does not depend on the cache that is thrown away in
    // between.
    const Debt online = c->read(debtDetailProvider("dbt_demo_2")).value();
    EXPECT_EQ(online.title, "Laptop");
    // The snapshot is written without waiting for it; give its worker the time it needs.
    auto snapshots = c->read(snapshotStoreProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runTask(snapshots->load(7, "debt:dbt_demo_2")).has_value(); }, 10000));

    server.stop();
    // Without a listener, and with the pending events run, the detail provider can be let go. The
    // second watch then has to load again instead of showing the value it already held.
    watching.clear();
    drainEvents();
    c->invalidate(entityStoreProvider);  // a fresh, empty cache: only the snapshot can answer
    watch(debtDetailProvider("dbt_demo_2"));
    ASSERT_TRUE(settled(debtDetailProvider("dbt_demo_2")));
    const auto offline = c->read(debtDetailProvider("dbt_demo_2"));
    ASSERT_TRUE(offline.hasValue());
    // Compares the whole record, so a field that takes part in the equality of Debt and gets lost
    // on the way through the snapshot fails the test.
    EXPECT_EQ(offline.value(), online);
}

TEST_F(DebtsDemoAccount, AnAcceptedDebtChangesInTheOpenListBeforeItsReloadAndAStaleVersionAnnouncesFirst) {
    watch(debtsListProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->read(debtsListProvider).status == PagedStatus::ready; }, 10000));
    // Reads the list again at each call and returns a copy, so `pending` keeps the old status and
    // version after the list has changed. A missing row throws, which ends the test as failed.
    const auto row = [&] {
        for (const auto& d : c->read(debtsListProvider).items)
            if (d->id == "dbt_demo_4") return *d;
        throw std::runtime_error("dbt_demo_4 not listed");
    };
    const Debt pending = row();
    ASSERT_EQ(pending.status, DebtStatus::pending);
    // The baseline for the check after the accept: an unchanged count shows that the new row did
    // not come from a second read of the list.
    const int listReads = requests("GET", "/api/v1/debts");

    const Debt accepted = runTask(actions()->accept(pending));
    EXPECT_EQ(accepted.status, DebtStatus::active);
    EXPECT_EQ(row().status, DebtStatus::active) << "patched in place from the debt cache";
    // Accepting raises the version by one, here from 1 to 2. That makes `pending`, still at
    // version 1, the stale copy for the second accept.
    EXPECT_EQ(row().version, 2);
    EXPECT_EQ(requests("GET", "/api/v1/debts"), listReads) << "before the list's own reload answered";
    EXPECT_EQ(announced, 1);

    // The same debt again with the old version: the server refuses, and DebtChanged goes out before the error.
    drainEvents(40);
    // Filled inside the catch, so it holds the count at the moment the error arrives: one from the
    // first accept plus one from the refusal gives 2. An announcement sent after the error would
    // leave it at 1.
    std::optional<int> announcedWhenRefused;
    try {
        runTask(actions()->accept(pending));
        FAIL() << "an old version was taken";
    } catch (const ApiException& e) {
        EXPECT_EQ(e.code(), "STALE_VERSION");
        announcedWhenRefused = announced;
    }
    EXPECT_EQ(announcedWhenRefused, 2);
}

TEST_F(DebtsDemoAccount, ADebtCreatedOfflineWithAPhotoIsQueuedAndDeliveredOnceWithItsUploadAfterReconnecting) {
    const QString photo = dir.path() + "/picked.jpg";
    {
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xff\xd8\xff\xd9");
    }
    NewDebt debt;
    debt.type = DebtType::oneTime;
    debt.counterpartyId = 103;
    debt.currency = Currency::usd;
    // Given with spaces around it, while the server's copy below reads "Bike repair": the title is
    // trimmed on its way there.
    debt.title = "  Bike repair ";
    debt.amount = 4500;
    debt.dueDate = QDate(2026, 4, 1);
    network = false;
    // The photo goes in as a path with nothing in the second member. No upload exists yet, so the
    // delivery has to make it before it can attach it to the debt.
    const Outboxed queued = runTask(actions()->create(debt, "Dilan Hassan", {OutboxPhotoInput{photo, std::nullopt}}));
    EXPECT_TRUE(std::holds_alternative<Queued>(queued));
    // The server is running the whole time, so zero shows that the creation really stayed on the
    // device and was not sent as well.
    EXPECT_EQ(product->debtsCreated(), 0);

    network = true;
    runTask(c->read(outboxActionsProvider)->sync(true));
    EXPECT_EQ(product->uploadsCreated(), 1);
    EXPECT_EQ(product->debtsCreated(), 1);
    // Calling serveDemoDebts() again gives the demo account as it stands, with the delivered debt
    // in it, and a new debt is at the front of its list.
    const auto debts = product->serveDemoDebts().debts();
    const auto& created = debts.front();
    EXPECT_EQ(created["title"], "Bike repair");
    ASSERT_EQ(created["attachments"].size(), 1u);
    EXPECT_EQ(created["attachments"][0]["id"], "upl_1");
    // The delivered debt is in the entity store and was announced.
    const auto stored = c->read(entityStoreProvider)->debts[QString::fromStdString(created["id"].get<std::string>())];
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->otherParty.name, "Dilan Hassan");
    // Only a lower bound, because this test does not fix how many announcements one delivery
    // makes.
    EXPECT_GE(announced, 1);
}

TEST_F(DebtsDemoAccount, ADebtForAnInvitedPersonIsNeverQueued) {
    NewDebt debt;
    debt.type = DebtType::open;
    debt.inviteeLabel = "Rawa";
    debt.title = "Tea money";
    // `network` stays true here, so the outbox believes it is online and the failure comes from
    // the request itself. The error has to reach the caller, since this debt names its other side
    // by a label and has no counterparty id.
    server.stop();
    try {
        runTask(actions()->create(debt, "Rawa"));
        FAIL() << "an invitee's debt was kept for later";
    } catch (const ApiException& e) { EXPECT_TRUE(e.isNetwork()); }
    EXPECT_EQ(runTask(c->read(outboxStoreProvider)->nextDue(7)), std::nullopt) << "nothing was stored";
}

TEST_F(DebtsDemoAccount, ThePendingActionsCountEverythingWaitingForTheUsersAnswer) {
    watch(pendingActionCountProvider);
    // The count is 0 until the data has arrived, so the wait ends at the first value above it. The
    // exact check follows at once, which means the count has to arrive complete and not grow
    // source by source.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->read(pendingActionCountProvider) > 0; }, 10000));
    // The sum is 2 + 2 + 1 + 1 = 6. A change to the demo account that adds or answers one of these
    // items changes it.
    EXPECT_EQ(c->read(pendingActionCountProvider), 6)
        << "two debts to accept, the groceries tab's two waiting entries, the roof repair's waiting payment and a "
           "change request";
}

TEST_F(DebtsDemoAccount, AFormClosedUnsentDeletesItsUploadAndASentOneKeepsItForTheQueuedDebt) {
    std::optional<fw::Subscription> form;
    auto closed = uploadedPhoto("entry-new:dbt_demo_1", form);
    ASSERT_EQ(closed->state().uploadIds(), QStringList{"upl_1"});
    // `closed` still points to the queue object, so the deletion cannot depend on that object
    // being destroyed. Ending the last subscription has to be enough.
    form.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("DELETE", "/api/v1/uploads/upl_1") == 1; }, 10000));
    EXPECT_EQ(product->uploadsDeleted(), 1);

    // The wizard's creation, queued while offline, keeps its upload for the outbox.
    auto queue = uploadedPhoto("debt-new", form);
    // Kept in `watching` so that the wizard's state lives from the first setter through the
    // submit.
    watching.push_back(c->listen(wizardProvider(WizardArgs{}), [](const auto&, const auto&) {}));
    auto wizard = c->read(wizardProvider(WizardArgs{}).notifier());
    PublicUser dilan;
    dilan.id = 103;
    dilan.name = "Dilan Hassan";
    wizard->setType(DebtType::oneTime);
    wizard->setFriend(dilan);
    wizard->setAmountText("45,000");
    wizard->setTitle("Bike repair");
    wizard->setDueDate(QDate(2026, 4, 1));
    network = false;
    // The photos are handed over with the upload already made, so the outbox has nothing left to
    // send for them but the debt that refers to it.
    const Outboxed queued = runTask(wizard->submit(std::nullopt, queue->state().outboxPhotos()));
    EXPECT_TRUE(std::holds_alternative<Queued>(queued));
    // The test never marks the queue itself; the submit does, even though the debt is only queued.
    // This mark is what keeps the upload when the form closes.
    EXPECT_TRUE(queue->isSent());
    form.reset();
    // An absence cannot be waited for, so the pending events are run first to give a wrong
    // deletion its chance to show up in the count.
    drainEvents();
    EXPECT_EQ(requests("DELETE", "/api/v1/uploads/upl_2"), 0) << "the outbox owns the queued debt's upload";

    network = true;
    runTask(c->read(outboxActionsProvider)->sync(true));
    EXPECT_EQ(product->debtsCreated(), 1);
    // One upload belongs to the form closed above and one to the wizard. A delivery that sent the
    // photo again would make it 3.
    EXPECT_EQ(product->uploadsCreated(), 2) << "the photo went up once";
    const auto& created = product->serveDemoDebts().debts().front();
    ASSERT_EQ(created["attachments"].size(), 1u);
    EXPECT_EQ(created["attachments"][0]["id"], "upl_2");
}

TEST_F(DebtsDemoAccount, TheDemoAccountsOtherDebtResourcesReadAndAnswerTheirWrites) {
    auto debts = c->read(debtsRepositoryProvider);
    const QList<Installment> rows = runTask(debts->installments("dbt_demo_2"));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].status, InstallmentStatus::paid);
    fw::CancelToken token;
    EXPECT_EQ(runTask(debts->attachments("dbt_demo_1", token, 1, ListQuery())).data.size(), 1);
    // Created, accepted, the payment and its acceptance, the two change requests and the service's reminder.
    EXPECT_EQ(runTask(debts->activity("dbt_demo_1", token, 1, ListQuery())).data.size(), 7);

    SchedulePreviewRequest preview;
    preview.count = 3;
    preview.currency = Currency::iqd;
    // The down payment comes off first: 1,000,000 - 100,000 = 900,000, and over three installments
    // that is 300,000 each. This is already a multiple of 1000, so the rounding leaves no
    // difference for any row to take up.
    preview.amount = 1'000'000;
    preview.downPayment = 100'000;
    preview.roundTo = 1000;
    preview.firstDueDate = QDate(2026, 3, 31);
    const QList<ScheduleItem> schedule = runTask(debts->previewSchedule(preview));
    // April has no 31st, so its date falls back to the 30th, and May is on the 31st again. The
    // months are therefore counted from the first due date and not from the previous row, which
    // would have kept the 30th.
    EXPECT_EQ(schedule, (QList<ScheduleItem>{
                            {QDate(2026, 3, 31), 300000}, {QDate(2026, 4, 30), 300000}, {QDate(2026, 5, 31), 300000}}));

    auto changes = c->read(changeRequestsRepositoryProvider);
    // The demo's requests of every state; the one waiting for her is the extension Aram asks.
    EXPECT_EQ(runTask(changes->list(token, "incoming", 1, ListQuery())).data.size(), 6);
    const auto incoming = runTask(changes->list(token, "incoming", 1, ListQuery().withFilter("status", {"pending"})));
    ASSERT_EQ(incoming.data.size(), 1);
    const ChangeRequest accepted = runTask(actions()->acceptChange(incoming.data[0]));
    EXPECT_EQ(accepted.status, ChangeStatus::accepted);
    // Read back from the debt, so the acceptance must have changed the debt itself and not only
    // the status of the request.
    EXPECT_EQ(runTask(debts->debt("dbt_demo_1")).extensionsCount, 2);
    // The baseline for the end of this step, so the check does not depend on how many requests the
    // demo account has already sent.
    const int sent = int(runTask(changes->list(token, "outgoing", 1, ListQuery())).data.size());
    const ChangeRequest asked =
        runTask(actions()->requestChange("dbt_demo_2", ChangeBodies::reschedule(Currency::iqd, schedule)));
    EXPECT_TRUE(asked.requestedByMe);
    ASSERT_TRUE(asked.schedule.has_value());
    EXPECT_EQ(asked.schedule->proposed.size(), 3);
    EXPECT_EQ(runTask(changes->list(token, "outgoing", 1, ListQuery())).data.size(), sent + 1);

    // Soran offers her the camera lens of a deleted account: it is not hers until she accepts.
    product->debtWrites()->startDemo();
    const DebtTransfer transfer = runTask(debts->transfer("trf_demo_2"));
    EXPECT_FALSE(transfer.debt.id.has_value());
    const Debt taken = runTask(actions()->acceptTransfer(transfer)).data;
    EXPECT_EQ(taken.id, "dbt_demo_lens");
    EXPECT_EQ(taken.otherParty.id, fake_api::DemoWorld::kSoran);

    // Archiving takes a whole debt record, so the inner task reads the current one before the
    // outer task starts.
    const Debt archived = runTask(actions()->archive(runTask(debts->debt("dbt_demo_3"))));
    EXPECT_TRUE(archived.archivedAt.has_value());
    // Her own charge on the groceries tab still waits for Hawre: she takes it back.
    const Entry pending = Entry::fromJson(JsonReader(*product->serveDemoDebts().entry("dbt_demo_3_l56")));
    EXPECT_EQ(runTask(actions()->withdraw(pending, "dbt_demo_3")).status, EntryStatus::withdrawn);
}
