/*
 * Covers sending the queue: how failures are classed and spaced, what a run does with each
 * outcome, and how a new write ends up sent, queued or refused. Answers are scripted on a fake api
 * in the order the sends are expected, and the tests then compare the returned attempts with the
 * stored rows. The later fixture puts the actions on top of the same store and api, with a sink
 * that records what a delivered write hands on. The random source is fixed at 0.5, which makes
 * backoff times exact.
 */
#include "outbox_fixture.h"

#include "app/core/outbox/data/outbox_files.h"

#include <QDir>
#include <QFile>

using namespace std::chrono;
using namespace std::chrono_literals;

// The status weighs more than the code: SERVER_ERROR is retried with 500, 503, 408 and 425 but
// refused with 400. For 409 the code decides, as a stale version cannot succeed by repeating it.
// With no status at all there was no usable answer, and the item is retried.
TEST(OutboxPolicy, FailureClassification) {
    struct Case {
        std::optional<int> status;
        const char* code;
        OutboxFailure verdict;
    } cases[] = {
        {std::nullopt, "NETWORK_ERROR", OutboxFailure::retry},
        {std::nullopt, "TIMEOUT", OutboxFailure::retry},
        {std::nullopt, "CANCELLED", OutboxFailure::retry},
        {std::nullopt, "INVALID_RESPONSE", OutboxFailure::retry},
        {401, "UNAUTHENTICATED", OutboxFailure::signedOut},
        {500, "SERVER_ERROR", OutboxFailure::retry},
        {503, "SERVER_ERROR", OutboxFailure::retry},
        {408, "SERVER_ERROR", OutboxFailure::retry},
        {425, "SERVER_ERROR", OutboxFailure::retry},
        {429, "TOO_MANY_REQUESTS", OutboxFailure::retry},
        {409, "CONFLICT", OutboxFailure::retry},
        {409, "STALE_VERSION", OutboxFailure::refused},
        {400, "SERVER_ERROR", OutboxFailure::refused},
        {403, "FORBIDDEN", OutboxFailure::refused},
        {404, "NOT_FOUND", OutboxFailure::refused},
        {422, "VALIDATION_ERROR", OutboxFailure::refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classifyOutboxFailure(ApiException(c.status, c.code)), c.verdict)
            << c.code << " " << c.status.value_or(0);
}

// The random value spreads the base wait from 80 to 120 percent. For the first attempt, 5000 ms
// becomes 4000 at 0.0, exactly 5000 at 0.5 and at most 6000 just below 1. Counts below 1 use the
// first step, and from 6 on the wait stays at one hour.
TEST(OutboxPolicy, BackoffTable) {
    struct Case {
        qint64 n;
        qint64 baseMs;
    } cases[] = {{-1, 5000},  {0, 5000},    {1, 5000},    {2, 30000},   {3, 120000},
                 {4, 600000}, {5, 1800000}, {6, 3600000}, {60, 3600000}};
    for (const auto& c : cases) {
        EXPECT_EQ(outboxBackoff(
                      c.n, [] { return 0.0; }, std::nullopt)
                      .count(),
                  c.baseMs * 8 / 10)
            << c.n;
        EXPECT_EQ(outboxBackoff(
                      c.n, [] { return 0.5; }, std::nullopt)
                      .count(),
                  c.baseMs)
            << c.n;
        EXPECT_LE(outboxBackoff(
                      c.n, [] { return 0.9999999; }, std::nullopt)
                      .count(),
                  c.baseMs * 12 / 10)
            << c.n;
    }
    // The last argument is a lower bound on the wait: 120 seconds replaces the 5 second step,
    // while 1 second leaves it as it is.
    EXPECT_EQ(outboxBackoff(
                  1, [] { return 0.5; }, 120s),
              120s);
    EXPECT_EQ(outboxBackoff(
                  1, [] { return 0.5; }, 1s),
              5s);
}

namespace {

// Order matters here: sync is built from api, so api has to be declared first. Store and clock
// come from the base and exist by then.
struct SyncFixture : StoreFixture {
    std::shared_ptr<FakeOutboxApi> api = std::make_shared<FakeOutboxApi>();
    OutboxSync sync{1, api, store, clock.fn(), [] { return 0.5; }};

    // Creates a real file, as kept photos are copied from disk. The file is closed when f goes out
    // of scope, so the content is written before the path is used.
    QString photoFile(const QString& name) {
        QString path = dir.path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("jpeg");
        return path;
    }
};

}  // namespace

TEST_F(SyncFixture, ARunGoesPastARefusalAndStopsAtAPassingFailure) {
    // Three different times fix the order in which the run takes the items, so the scripted
    // answers meet a, b and c in turn.
    OutboxItem a = added(1, clock.now() - 3s), b = added(1, clock.now() - 2s), c = added(1, clock.now() - 1s);
    api->fail(ApiException(422, "VALIDATION_ERROR", QString("Bad.")));
    api->deliver();
    api->fail(ApiException(503, "SERVER_ERROR"));
    auto attempts = runTask(sync.run(false));
    ASSERT_EQ(attempts.size(), 3);
    EXPECT_TRUE(std::holds_alternative<OutboxRefused>(attempts[0]));
    EXPECT_TRUE(std::holds_alternative<OutboxSent>(attempts[1]));
    EXPECT_TRUE(std::holds_alternative<OutboxRetry>(attempts[2]));
    EXPECT_EQ(row(a.id).errorMessage, "Bad.");
    // A delivered item is removed from the store, while the refused one before it stays with its
    // message.
    EXPECT_FALSE(runTask(store->get(b.id)));
    OutboxRow retried = row(c.id);
    EXPECT_EQ(retried.attempts, 1);
    // One attempt and a random value of 0.5 give exactly the 5 second step.
    EXPECT_EQ(retried.nextAttemptAt, clock.now() + 5s);
    // Every attempt of an item carries its id as the idempotency key (the sender's job); the ids reach it.
    EXPECT_EQ(api->sent[1].first, b.id);
}

TEST_F(SyncFixture, AnItemTheServerKeepsTurningAwayStopsAtTheLimitWithItsMessage) {
    // The attempt being made counts towards the limit. Starting at the limit minus 2 it reaches
    // the limit minus 1 and stays queued; starting at the limit minus 1 it reaches the limit and
    // is refused.
    struct Case {
        ApiException failure;
        qint64 attemptsBefore;
        const char* status;  // the row afterwards
    } cases[] = {
        {ApiException(503, "SERVER_ERROR", QString("Down for maintenance.")), OutboxSync::kServerRetryLimit - 2,
         "queued"},
        {ApiException(503, "SERVER_ERROR", QString("Down for maintenance.")), OutboxSync::kServerRetryLimit - 1,
         "refused"},
        {ApiException(429, "TOO_MANY_REQUESTS", QString("Slow down.")), OutboxSync::kServerRetryLimit + 3, "refused"},
        // Without an answer the device is offline or the service unreachable: it waits however long that lasts.
        {ApiException(std::nullopt, "NETWORK_ERROR"), OutboxSync::kServerRetryLimit + 3, "queued"},
    };
    for (const auto& c : cases) {
        OutboxItem item = makeItem(1, clock.now());
        item.attempts = c.attemptsBefore;
        runTask(store->add(item));
        api->fail(c.failure);
        // Sending by id keeps the cases apart, as rows left by earlier ones remain in the store.
        const auto attempt = runTask(sync.sendNow(item.id));
        ASSERT_TRUE(attempt);
        const OutboxRow r = row(item.id);
        EXPECT_EQ(r.status, c.status) << c.failure.code().toStdString() << " after " << c.attemptsBefore;
        if (QLatin1String(c.status) == QLatin1String("refused")) {
            EXPECT_TRUE(std::holds_alternative<OutboxRefused>(*attempt));
            // The server's own message is kept, so the user can read why the item stopped.
            EXPECT_EQ(r.errorMessage, c.failure.message());
        } else {
            EXPECT_TRUE(std::holds_alternative<OutboxRetry>(*attempt));
            EXPECT_EQ(r.attempts, c.attemptsBefore + 1);
        }
    }
}

TEST_F(SyncFixture, AnExpiredSignInHandsTheItemBackUntouched) {
    OutboxItem a = added(), b = added(1, clock.now() + 1s);
    api->fail(ApiException(401, "UNAUTHENTICATED"));
    // Makes b due as well. The single attempt then shows that the run stopped, not that there was
    // nothing more to send.
    clock.advance(2s);
    auto attempts = runTask(sync.run(false));
    ASSERT_EQ(attempts.size(), 1);
    EXPECT_TRUE(std::holds_alternative<OutboxStopped>(attempts[0]));
    OutboxRow r = row(a.id);
    EXPECT_EQ(r.status, "queued");
    // The item is not at fault when the sign-in has expired, so no attempt is counted and its due
    // time stays.
    EXPECT_EQ(r.attempts, 0);
    EXPECT_EQ(r.nextAttemptAt, a.nextAttemptAt);
    EXPECT_EQ(row(b.id).status, "queued");
}

TEST_F(SyncFixture, PhotosAreUploadedOnceWithinTwentyHoursAndAGonePhotoRefusesTheWrite) {
    OutboxItem item = makeItem(1, clock.now());
    // An upload id is reused while it is younger than 20 hours. One minute under is kept, exactly
    // 20 hours is uploaded again, and so is an id without a time.
    item.photos = {OutboxPhoto{photoFile("0.jpg"), QString("fresh"), clock.now() - (20h - 1min)},
                   OutboxPhoto{photoFile("1.jpg"), QString("stale"), clock.now() - 20h},
                   OutboxPhoto{photoFile("2.jpg"), QString("no-time"), std::nullopt}};
    runTask(store->add(item));
    api->deliver();
    auto attempt = runTask(sync.sendNow(item.id));
    ASSERT_TRUE(attempt && std::holds_alternative<OutboxSent>(*attempt));
    EXPECT_EQ(api->uploads.size(), 2);
    // New ids take the places of the old ones, so the photos keep their order.
    EXPECT_EQ(api->sent.last().second, QStringList({"fresh", "up-1", "up-2"}));

    OutboxItem gone = makeItem(1, clock.now());
    gone.photos = {OutboxPhoto{dir.path() + "/missing.jpg"}};
    runTask(store->add(gone));
    // A file that cannot be read will not come back by waiting, so the error becomes a refusal and
    // not a retry.
    api->uploader = [](const QString&) -> QString { throw FileSystemError("missing"); };
    attempt = runTask(sync.sendNow(gone.id));
    ASSERT_TRUE(attempt && std::holds_alternative<OutboxRefused>(*attempt));
    EXPECT_EQ(std::get<OutboxRefused>(*attempt).error.code(), "PHOTO_MISSING");
    EXPECT_EQ(row(gone.id).errorCode, "PHOTO_MISSING");
    EXPECT_EQ(api->sent.size(), 1);  // the write itself was not sent
}

TEST_F(SyncFixture, InvalidUploadsForgetsTheUploadIdsAndRetries) {
    OutboxItem item = makeItem(1, clock.now());
    item.photos = {OutboxPhoto{photoFile("0.jpg"), QString("u0"), clock.now()},
                   OutboxPhoto{photoFile("1.jpg"), QString("u1"), clock.now()}};
    runTask(store->add(item));
    // Both ids are recent, so this first send uploads nothing and the server rejects the ids
    // themselves. Keeping them would make each retry fail the same way.
    api->fail(ApiException(422, "INVALID_UPLOADS"));
    auto attempt = runTask(sync.sendNow(item.id));
    ASSERT_TRUE(attempt && std::holds_alternative<OutboxRetry>(*attempt));
    auto stored = *runTask(store->get(item.id));
    for (const auto& p : stored.photos) EXPECT_EQ(p.uploadId, std::nullopt);
    EXPECT_EQ(stored.attempts, 1);

    api->deliver();
    // The clock has not moved, so the item is still in its backoff; sending by id goes ahead
    // regardless. Both photos are uploaded now, which accounts for the two uploads.
    runTask(sync.sendNow(item.id));
    EXPECT_EQ(api->uploads.size(), 2);
}

TEST_F(SyncFixture, AHeldItemMakesNoAttempt) {
    OutboxItem item = added();
    // Stands for another sender holding the item under a live lease.
    auto other = runTask(store->claim(item.id));
    ASSERT_TRUE(other);
    EXPECT_FALSE(runTask(sync.sendNow(item.id)));
    EXPECT_TRUE(api->sent.isEmpty());
}

// ---- actions

namespace {

// Keeps what a delivery hands on, in order of arrival. Ids stay optional so that an announcement
// without a debt would be recorded as well.
struct RecordingSink : OutboxSentSink {
    QList<json> debts, entries;
    QList<std::optional<QString>> changed;
    void putDebt(const json& d) override { debts.append(d); }
    void putEntry(const json& e) override { entries.append(e); }
    void debtChanged(const std::optional<QString>& id) override { changed.append(id); }
};

// The dependencies are functions that read these fields when called, so a test can change network
// or account after the actions were built. The api factory ignores the files it is given and
// returns the shared fake.
struct ActionsFixture : SyncFixture {
    std::optional<qint64> account = 1;
    bool network = true;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<OutboxFiles> files = std::make_shared<OutboxFiles>([this] { return dir.path() + "/support"; });
    std::shared_ptr<OutboxActions> actions = std::make_shared<OutboxActions>(
        OutboxActionsDeps{[this] { return store; }, [this] { return account; },
                          [this](std::shared_ptr<OutboxFiles>) -> std::shared_ptr<OutboxApi> { return api; },
                          [this] { return network; }, files, sink, clock.fn(), [] { return 0.5; }});

    QCoro::Task<Outboxed> entry(QList<OutboxPhotoInput> photos = {}, bool queueable = true) {
        return actions->write(OutboxDisplay{"Aram", Currency::iqd}, OutboxKind::recordEntry, json{{"amount", "5"}},
                              photos, QString("debt-9"), queueable);
    }
};

}  // namespace

TEST_F(ActionsFixture, WriteOutcomes) {
    // Offline: stored with its photo copy, nothing sent.
    network = false;
    QString photo = photoFile("pick.jpg");
    EXPECT_TRUE(std::holds_alternative<Queued>(runTask(entry({{photo, std::nullopt}}))));
    EXPECT_TRUE(api->sent.isEmpty());
    ASSERT_EQ(count(), 1);
    // Claiming is just a way to learn the id. It also leaves the row under a lease that outlasts
    // the test, as the clock stands still, so the later writes do not send it.
    QString queuedId = runTask(store->claimNext(1, true))->item.id;
    EXPECT_TRUE(QFile::exists(files->itemFolder(queuedId) + "/0.jpg"));

    // Online and delivered: the entry goes to the entity store and its debt is announced.
    network = true;
    api->deliver();
    auto sent = runTask(entry());
    ASSERT_TRUE(std::holds_alternative<SentNow>(sent));
    EXPECT_EQ(sink->entries.size(), 1);
    EXPECT_EQ(sink->changed.last(), "debt-9");

    // A passing failure: queued with one attempt.
    api->fail(ApiException(503, "SERVER_ERROR"));
    EXPECT_TRUE(std::holds_alternative<Queued>(runTask(entry())));
    // A refused sign-in: queued, nothing counted.
    api->fail(ApiException(401, "UNAUTHENTICATED"));
    EXPECT_TRUE(std::holds_alternative<Queued>(runTask(entry())));
    // The fake records each send with the item's id, which is how the newest row is found here.
    EXPECT_EQ(runTask(store->get(api->sent.last().first))->attempts, 0);
    // A refusal removes the item and fails with the server's error.
    const qint64 before = count();
    api->fail(ApiException(422, "VALIDATION_ERROR"));
    EXPECT_THROW(runTask(entry()), ApiException);
    EXPECT_EQ(count(), before);
}

TEST_F(ActionsFixture, ADirectSendUploadsPhotosThatLackAnIdFirst) {
    api->deliver();
    QString photo = photoFile("pick.jpg");
    // Passing false for queueable bypasses the store. The second photo already has an id and is
    // not uploaded again, which is why one path is recorded and the new id comes first.
    auto result = runTask(entry({{photo, std::nullopt}, {photo, QString("queued-up")}}, false));
    ASSERT_TRUE(std::holds_alternative<SentNow>(result));
    EXPECT_EQ(api->uploads, QStringList({photo}));
    EXPECT_EQ(api->sent.last().second, QStringList({"up-1", "queued-up"}));
    EXPECT_EQ(count(), 0);  // nothing stored

    api->uploader = [](const QString&) -> QString { throw ApiException::networkError(); };
    EXPECT_THROW(runTask(entry({{photo, std::nullopt}}, false)), ApiException);
    EXPECT_EQ(api->sent.size(), 1);  // never sent without its photo
}

TEST_F(ActionsFixture, AnAnswerThatCannotBeReadStillCountsAsDelivered) {
    // The answer carries the kind alone, without a record. The server has taken the write, so
    // keeping the item would send it twice; the debt id then comes from the write itself.
    api->sends.push_back([](const OutboxItem& i) { return OutboxResult{i.kind}; });
    auto result = runTask(entry());
    ASSERT_TRUE(std::holds_alternative<SentNow>(result));
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(sink->entries.isEmpty());
    EXPECT_EQ(sink->changed, QList<std::optional<QString>>({QString("debt-9")}));
}

TEST_F(ActionsFixture, SendNowAskedDuringARunIsRememberedAndRunsAgain) {
    // Being offline keeps entry() from sending at once. It does not stop sync, which delivers both
    // items below with network still false.
    network = false;
    runTask(entry());
    // A second item whose backoff lies an hour ahead.
    OutboxItem later = makeItem(1, clock.now() + 1s);
    later.nextAttemptAt = clock.now() + 3600s;
    runTask(store->add(later));

    api->deliver();
    api->deliver();
    bool firstDone = false, secondDone = false;
    // The lambdas are named so that they outlive their tasks: a coroutine lambda reads its
    // captures from the lambda object, which must still exist when it resumes.
    auto first = [&]() -> QCoro::Task<void> {
        co_await actions->sync(false);
        firstDone = true;
    };
    auto second = [&]() -> QCoro::Task<void> {
        co_await actions->sync(true);
        secondDone = true;
    };
    // A QCoro task starts running when it is created, so the run is already under way when the
    // second call arrives with its flag.
    auto t1 = first();
    auto t2 = second();  // joins the run in flight
    EXPECT_TRUE(actions->syncInFlight());
    runTask([&]() -> QCoro::Task<void> {
        co_await std::move(t1);
        co_await std::move(t2);
    }());
    EXPECT_TRUE(firstDone && secondDone);
    // A run without the flag would send one item, as the other is due in an hour.
    EXPECT_EQ(api->sent.size(), 2);  // the later item went too, with the remembered flag
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(actions->syncInFlight());
}

TEST_F(ActionsFixture, ARunKeepsItsActionsUntilItEnds) {
    network = false;
    runTask(entry());
    api->deliver();
    std::weak_ptr<OutboxActions> weak = actions;
    // Two tasks are started to show that neither the one running nor the one joining depends on
    // the caller keeping the actions alive.
    auto leader = actions->sync(false);
    auto joiner = actions->sync(false);
    actions.reset();  // the last holder outside goes while the run waits on the store
    EXPECT_FALSE(weak.expired());
    runTask([&]() -> QCoro::Task<void> {
        co_await std::move(leader);
        co_await std::move(joiner);
    }());
    EXPECT_EQ(api->sent.size(), 1);
    EXPECT_EQ(count(), 0);
    // The object goes once both tasks are done, so the run leaves no reference behind that would
    // keep it.
    EXPECT_TRUE(weak.expired());
}

TEST_F(ActionsFixture, DiscardAndNextDueFollowTheSignedInAccount) {
    network = false;
    runTask(entry({{photoFile("a.jpg"), std::nullopt}}));
    OutboxItem item = runTask(store->claimNext(1, true))->item;
    // The claim above holds the row, so the discard is turned down and the photo folder has to
    // stay with it.
    EXPECT_FALSE(runTask(actions->discard(item.id)));  // being sent
    EXPECT_TRUE(QDir(files->itemFolder(item.id)).exists());
    clock.advance(121s);
    // Item and claim share one clock time, so the lease ends 120 seconds after creation and the
    // row is due one second later, which is right now.
    EXPECT_EQ(runTask(actions->nextDue()), item.createdAt + 121s);
    EXPECT_TRUE(runTask(actions->discard(item.id)));
    EXPECT_FALSE(QDir(files->itemFolder(item.id)).exists());
    account.reset();
    // With nobody signed in there is no account to ask about, so both calls return nothing instead
    // of failing.
    EXPECT_EQ(runTask(actions->nextDue()), std::nullopt);
    EXPECT_EQ(runTask(actions->tryAgain(item.id)), std::nullopt);
}

TEST(OutboxFilesPaths, IdsAndPathsStayInsideTheOutboxFolder) {
    QTemporaryDir dir;
    OutboxFiles files([&] { return dir.path(); });
    const QString id = newOutboxId();
    EXPECT_TRUE(isCanonicalUuid(id));
    // An id becomes a folder name, so anything but a canonical lower-case UUID throws before a
    // path is built from it.
    for (const char* bad : {"../x", "..", "", "ABCDEF01-0000-4000-8000-000000000000", "a/b"})
        EXPECT_THROW(files.itemFolder(bad), std::invalid_argument) << bad;
    EXPECT_TRUE(files.isOwnPhoto(files.itemFolder(id) + "/0.jpg"));
    // The last path folds back to x.txt in the item's own folder and is still not accepted; the
    // first climbs out of the outbox folder.
    for (QString p : {files.itemFolder(id) + "/../../kivora.sqlite", files.outboxFolder() + "/../x/0.jpg",
                      QString("/etc/passwd"), files.itemFolder(id) + "/0.jpg/../../" + id + "/x.txt"})
        EXPECT_FALSE(files.isOwnPhoto(p)) << p.toStdString();
    // Removing an id that is not ours touches nothing.
    QDir().mkpath(dir.path() + "/keep");
    // Unlike itemFolder, remove takes a bad id without throwing, so a caller cleaning up needs no
    // guard.
    files.remove("../keep");
    EXPECT_TRUE(QDir(dir.path() + "/keep").exists());
}
