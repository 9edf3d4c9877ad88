/*
 * Exercises the stored queue of unsent writes: who may take a row, when it is due, what survives a
 * failed attempt, and how stored forms and photo folders are read back or cleaned up. A row is
 * claimed under a token and a lease of 120 seconds, and the claim is then passed to complete,
 * retryLater, refuse or release, which end it. Time comes from the fixture's clock, so leases
 * lapse by advancing it. Photo folder ages are the exception and use the system time.
 */
#include "outbox_fixture.h"

#include "app/core/outbox/application/outbox_sweep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>
#include <ctime>
#include <sys/time.h>

using namespace std::chrono_literals;

TEST_F(StoreFixture, ClaimsAreExclusiveAcrossTwoInstancesUntilTheLeaseLapses) {
    OutboxItem item = added();
    // A second connection over the same file, as a background run would open.
    auto otherDb = LocalDb::openAt(dir.path() + "/kivora.sqlite");
    auto other = std::make_shared<OutboxStore>(otherDb, clock.fn());

    auto first = runTask(store->claimNext(1, false));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->item.id, item.id);
    EXPECT_EQ(first->item.status, OutboxStatus::sending);
    // Passing true waives the due time but not the lease, so the second store gets nothing either
    // by account or by id.
    EXPECT_FALSE(runTask(other->claimNext(1, true)));
    EXPECT_FALSE(runTask(other->claim(item.id)));
    EXPECT_FALSE(runTask(other->discard(item.id)));  // held under a live lease

    // One second past the 120 second lease, the row can be taken again although it is still marked
    // as sending.
    clock.advance(121s);
    auto second = runTask(other->claimNext(1, false));
    ASSERT_TRUE(second);
    // The token changes with the new claim. That is what makes the old holder's complete and
    // retryLater return false and leave the row to the new holder.
    EXPECT_NE(second->claim, first->claim);
    EXPECT_FALSE(runTask(store->complete(*first)));  // the old holder finds another token
    EXPECT_FALSE(runTask(store->retryLater(*first, clock.now())));
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(runTask(other->complete(*second)));
    EXPECT_EQ(count(), 0);
}

TEST_F(StoreFixture, ClaimNextTakesTheOldestDueRowOfTheAccount) {
    // Same second: the smaller id wins.
    OutboxItem a = makeItem(1, clock.now()), b = makeItem(1, clock.now());
    a.id = "bbbbbbbb-0000-4000-8000-000000000000";
    b.id = "aaaaaaaa-0000-4000-8000-000000000000";
    runTask(store->add(a));
    runTask(store->add(b));
    added(2);  // another account's row is never taken
    EXPECT_EQ(runTask(store->claimNext(1, false))->item.id, b.id);
    EXPECT_EQ(runTask(store->claimNext(1, false))->item.id, a.id);
    // Both rows of account 1 are now under live leases, so nothing is left to take, although
    // account 2 still has a row.
    EXPECT_FALSE(runTask(store->claimNext(1, false)));
}

TEST_F(StoreFixture, ANotYetDueRowNeedsTheFlagAndARefusedRowNeedsAnExplicitClaim) {
    OutboxItem later = makeItem(1, clock.now());
    later.nextAttemptAt = clock.now() + 3600s;
    runTask(store->add(later));
    EXPECT_FALSE(runTask(store->claimNext(1, false)));
    // The row is due in an hour; the flag lets it be taken early.
    auto c = runTask(store->claimNext(1, true));
    ASSERT_TRUE(c);
    // Refusing ends the claim as well: the error code is stored while token and lease are cleared.
    EXPECT_TRUE(runTask(store->refuse(*c, "VALIDATION_ERROR", std::nullopt)));
    OutboxRow r = row(later.id);
    EXPECT_EQ(r.status, "refused");
    EXPECT_EQ(r.errorCode, "VALIDATION_ERROR");
    EXPECT_EQ(r.errorMessage, std::nullopt);
    EXPECT_EQ(r.claim, std::nullopt);
    EXPECT_EQ(r.leaseUntil, std::nullopt);

    // The flag does not reach refused rows. Only the claim by id brings one back, and it wipes the
    // old error code at once, before any new attempt has an outcome.
    EXPECT_FALSE(runTask(store->claimNext(1, true)));
    auto again = runTask(store->claim(later.id));
    ASSERT_TRUE(again);
    EXPECT_EQ(row(later.id).errorCode, std::nullopt);
}

TEST_F(StoreFixture, ChangesWhileClaimedSetOnlyTheirColumns) {
    OutboxItem item = makeItem(1, clock.now());
    item.attempts = 2;
    runTask(store->add(item));
    auto c = *runTask(store->claim(item.id));
    const fw::Instant next = clock.now() + 30s;
    // A retry adds one attempt, 2 becoming 3, and stores the given time as it is.
    EXPECT_TRUE(runTask(store->retryLater(c, next)));
    OutboxRow r = row(item.id);
    EXPECT_EQ(r.status, "queued");
    EXPECT_EQ(r.attempts, 3);
    EXPECT_EQ(r.nextAttemptAt, next);
    EXPECT_EQ(r.claim, std::nullopt);
    EXPECT_EQ(r.leaseUntil, std::nullopt);

    // The row is not due for another 30 seconds, but a claim by id does not wait for that.
    auto c2 = *runTask(store->claim(item.id));
    QList<OutboxPhoto> photos{{"/p/0.jpg", QString("u1"), clock.now()}};
    EXPECT_TRUE(runTask(store->savePhotos(c2, photos)));
    clock.advance(60s);
    // The new lease runs from the moment of the call: 60 seconds after the claim it ends 180
    // seconds after it, not 240 as it would if 120 were added to the old end.
    EXPECT_TRUE(runTask(store->extendLease(c2)));
    EXPECT_EQ(row(item.id).leaseUntil, clock.now() + 120s);
    // Releasing hands the row back without counting an attempt or moving its due time, and the
    // photos saved under the claim stay.
    EXPECT_TRUE(runTask(store->release(c2)));
    r = row(item.id);
    EXPECT_EQ(r.attempts, 3);
    EXPECT_EQ(r.nextAttemptAt, next);
    EXPECT_EQ(runTask(store->get(item.id))->photos, photos);
}

TEST_F(StoreFixture, NextDueConsidersSendingRowsByTheirLease) {
    EXPECT_EQ(runTask(store->nextDue(1)), std::nullopt);
    OutboxItem later = makeItem(1, clock.now());
    later.nextAttemptAt = clock.now() + 3600s;
    runTask(store->add(later));
    OutboxItem crashed = added();
    runTask(store->claim(crashed.id));  // left sending, as after a crash mid-send
    // The claimed row counts from its lease: it ends after 120 seconds, and the answer is one
    // second later, when the row can be taken. That comes before the other row's 3600 seconds.
    EXPECT_EQ(runTask(store->nextDue(1)), clock.now() + 121s);
    EXPECT_EQ(runTask(store->nextDue(2)), std::nullopt);

    // Once the lease lapsed the row can be deleted from the waiting list.
    clock.advance(121s);
    EXPECT_TRUE(runTask(store->discard(crashed.id)));
    auto c = *runTask(store->claim(later.id));
    runTask(store->refuse(c, "FORBIDDEN", QString("No.")));
    EXPECT_EQ(runTask(store->nextDue(1)), std::nullopt);  // only refused rows
    // A refused row carries no lease, so it can be deleted right away; the second call finds no
    // row and returns false.
    EXPECT_TRUE(runTask(store->discard(later.id)));
    EXPECT_FALSE(runTask(store->discard(later.id)));
}

TEST_F(StoreFixture, AnUnreadableRowNeverBlocksClearAllWatchOrDiscard) {
    OutboxItem good = added(1);
    added(2);
    const qint64 at = toDbSeconds(clock.now());
    // The two bad rows fail in different ways: an unknown kind is a decode error, while a time
    // beyond the readable range is reported by the database layer. The watch, discard and clearAll
    // must get past both sorts.
    insertRaw(db, "bad-kind", 1, "CreateDebt", at - 10);  // differs only in letter case
    EXPECT_THROW(runTask(store->get("bad-kind")), OutboxDecodeError);
    insertRaw(db, "bad-time", 1, "createDebt", std::numeric_limits<qint64>::max());
    EXPECT_THROW(runTask(store->get("bad-time")), DbVerificationError);

    QList<QList<OutboxItem>> seen;
    auto watch = store->watch(1, [&](QList<OutboxItem> items) { seen.append(items); });
    // Waiting for the first delivery before adding a row keeps the two apart; otherwise one
    // delivery could cover both states and the counts would not hold.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 1; }, 5000));
    ASSERT_EQ(seen.size(), 1);
    // The list holds the one readable row of account 1; both bad rows are left out instead of
    // failing the delivery.
    ASSERT_EQ(seen.last().size(), 1);
    EXPECT_EQ(seen.last().first().id, good.id);

    added(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2; }, 5000));
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.last().size(), 2);

    EXPECT_TRUE(runTask(store->discard("bad-kind")));
    EXPECT_TRUE(runTask(store->discard("bad-time")));
    insertRaw(db, "bad-again", 1, "nothing", at);
    auto cleared = runTask(store->clearAll());
    // Two rows of account 1 and one of account 2 are reported. The unreadable row is deleted too,
    // as the zero count shows, but its id is not in the result.
    EXPECT_EQ(cleared.size(), 3);  // the readable ones, of every account
    EXPECT_EQ(count(), 0);
}

TEST_F(StoreFixture, ClearingOneAccountKeepsAnotherAccountsQueueForItsNextSignIn) {
    // An expired session keeps its account's rows; a sign-out clears only its own.
    OutboxItem kept = added(7);
    OutboxItem gone = added(8);
    EXPECT_EQ(runTask(store->clearAccount(8)), QStringList({gone.id}));
    auto reopened = std::make_shared<OutboxStore>(LocalDb::openAt(dir.path() + "/kivora.sqlite"), clock.fn());
    auto c = runTask(reopened->claimNext(7, false));
    ASSERT_TRUE(c);
    // Compares the whole item, so any field lost on the way through the file would show. Only the
    // status may differ, since claiming turns it to sending.
    EXPECT_EQ(c->item, [&] {
        OutboxItem i = kept;
        i.status = OutboxStatus::sending;
        return i;
    }());
}

TEST(OutboxRecords, StoredJsonFormsReadBack) {
    OutboxDisplay d{"Aram", Currency::usd, std::nullopt, std::nullopt, 0, DebtType::oneTime};
    json j = d.toJson();
    // Empty optionals and a zero discount are left out of the stored form.
    EXPECT_EQ(j, json({{"name", "Aram"}, {"currency", "USD"}, {"debt_type", "oneTime"}}));
    EXPECT_EQ(OutboxDisplay::fromJson(j), d);
    // Reading is lenient about the currency's letter case and turns an unknown debt type into
    // none, whereas an unknown currency or an amount stored as text throws.
    EXPECT_EQ(OutboxDisplay::fromJson(json{{"name", "A"}, {"currency", "iqd"}, {"debt_type", "one_time"}}).debtType,
              std::nullopt);
    EXPECT_THROW(OutboxDisplay::fromJson(json{{"name", "A"}, {"currency", "EUR"}}), OutboxDecodeError);
    EXPECT_THROW(OutboxDisplay::fromJson(json{{"name", "A"}, {"currency", "IQD"}, {"amount", "5"}}), OutboxDecodeError);
    // Counts beyond the signed range are refused, never turned negative.
    struct Count {
        json amount;
        std::optional<qint64> read;
    };
    for (const Count& c : {Count{json(std::numeric_limits<qint64>::max()), std::numeric_limits<qint64>::max()},
                           Count{json(std::numeric_limits<qint64>::min()), std::numeric_limits<qint64>::min()},
                           Count{json(quint64(std::numeric_limits<qint64>::max()) + 1), std::nullopt},
                           Count{json(std::numeric_limits<quint64>::max()), std::nullopt}}) {
        json j{{"name", "A"}, {"currency", "IQD"}, {"amount", c.amount}};
        if (c.read) EXPECT_EQ(OutboxDisplay::fromJson(j).amount, c.read) << c.amount.dump();
        else EXPECT_THROW(OutboxDisplay::fromJson(j), OutboxDecodeError) << c.amount.dump();
    }

    OutboxPhoto p{"/x/0.jpg", QString("u"), fw::Instant::fromMicros(1'700'000'000'123'000)};
    // The instant is kept to the millisecond in text, so one with whole milliseconds such as this
    // compares equal after the round trip.
    EXPECT_EQ(p.toJson()["uploaded_at"], "2023-11-14T22:13:20.123Z");
    EXPECT_EQ(OutboxPhoto::fromJson(p.toJson()), p);
    EXPECT_EQ(OutboxPhoto{"/x/1.jpg"}.toJson(), json({{"path", "/x/1.jpg"}}));
    EXPECT_THROW(outboxKindFromStored("CreateDebt"), OutboxDecodeError);
    EXPECT_EQ(toString(OutboxStatus::queued), "OutboxStatus.queued");
}

TEST_F(StoreFixture, PhotoFoldersWithoutARowAreSweptAndNothingOutsideTheOutboxIsTouched) {
    const QString support = dir.path() + "/support";
    auto files = std::make_shared<OutboxFiles>([support] { return support; });
    const QString photo = dir.path() + "/picked.jpg";
    QFile picked(photo);
    ASSERT_TRUE(picked.open(QIODevice::WriteOnly));
    picked.write("jpeg");
    picked.close();
    const QList<OutboxPhotoInput> one{{photo, std::nullopt}};

    const OutboxItem mine = added(1);
    const OutboxItem theirs = added(2);  // another account's queue waits for its next sign-in
    files->keep(mine.id, one, clock.now());
    files->keep(theirs.id, one, clock.now());
    const QString crashed = newOutboxId();  // copied, then the row never came
    files->keep(crashed, one, clock.now());
    // A folder last changed two minutes ago, as the crashed write's would be at the next start.
    const auto age = [](const QString& path, int seconds) {
        const timeval then[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
        ASSERT_EQ(utimes(QFile::encodeName(path).constData(), then), 0) << path.toStdString();
    };
    // Must follow keep, since copying a file into the folder renews its modification time.
    age(files->itemFolder(crashed), 120);
    // Copied a moment ago by a write that has not stored its row yet: not the sweep's.
    const QString writing = newOutboxId();
    files->keep(writing, one, clock.now());
    // A link named as an item leads outside: the link goes, what it points at stays.
    const QString outside = dir.path() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(outside));
    QFile(photo).copy(outside + "/0.jpg");
    const QString linked = newOutboxId();
    // Link and target are both new, yet the link is expected among the swept ids: being recent
    // protects a real folder, not a link.
    ASSERT_TRUE(QFile::link(outside, files->outboxFolder() + "/" + linked));
    // Names the outbox never makes are not its to judge.
    ASSERT_TRUE(QDir().mkpath(files->outboxFolder() + "/notes"));

    const QStringList swept = runTask(sweepOutboxOrphans(store, files));
    EXPECT_EQ(QSet<QString>(swept.begin(), swept.end()), (QSet<QString>{crashed, linked}));
    EXPECT_TRUE(QFileInfo::exists(files->itemFolder(mine.id) + "/0.jpg"));
    EXPECT_TRUE(QFileInfo::exists(files->itemFolder(theirs.id) + "/0.jpg"));
    EXPECT_FALSE(QFileInfo::exists(files->itemFolder(crashed)));
    EXPECT_TRUE(QFileInfo::exists(files->itemFolder(writing) + "/0.jpg"));
    EXPECT_FALSE(QFileInfo(files->itemFolder(linked)).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + "/0.jpg"));
    EXPECT_TRUE(QFileInfo::exists(files->outboxFolder() + "/notes"));
    // The folder being written is still too young, so a second pass finds nothing to remove.
    EXPECT_TRUE(runTask(sweepOutboxOrphans(store, files)).isEmpty());

    // An outbox folder that is itself a link is never swept.
    const QString moved = dir.path() + "/moved";
    ASSERT_TRUE(QDir().rename(files->outboxFolder(), moved));
    // The first sweep removed this folder, so it is made again and aged. It would qualify for
    // removal if the sweep followed the link.
    ASSERT_TRUE(QDir().mkpath(moved + "/" + crashed));
    age(moved + "/" + crashed, 120);
    ASSERT_TRUE(QFile::link(moved, files->outboxFolder()));
    EXPECT_TRUE(runTask(sweepOutboxOrphans(store, files)).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(moved + "/" + crashed));
}
