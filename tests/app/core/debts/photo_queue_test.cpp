// The photo queue over scripted uploads in a real container: statuses and progress, retry, removal while
// uploading, an unreadable file, the offline rule, the disposal that deletes unsent uploads, and the ids a form
// hands over.
#include "app/core/debts/application/photo_queue.h"
#include "app/core/network/api_exception.h"
#include "framework/async/completer.h"
#include "tests/support/run_task.h"

#include "framework/platform/app_folders.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Every upload waits until the test answers it by file path.
class FakeUploads : public UploadsRepository {
public:
    // One upload in flight. The suspended coroutine and the test share it, so the test can report
    // progress, look at the token or give the answer from outside.
    struct Call {
        std::function<void(double)> progress;
        fw::CancelToken token;
        fw::Completer<UploadedImage> answer;
    };
    QHash<QString, std::shared_ptr<Call>> calls;  // the latest call per path
    QStringList removed;

    QCoro::Task<UploadedImage> upload(QString path, std::function<void(double)> onProgress,
                                      std::optional<fw::CancelToken> token) override {
        // Thrown before the call is stored, so a missing file has no entry in calls and needs no
        // answer. Inside a coroutine the exception reaches the caller when the task is awaited,
        // not at the call itself.
        if (path.startsWith("missing")) throw FileSystemError("the photo cannot be read");
        auto call = std::make_shared<Call>(Call{std::move(onProgress), token.value_or(fw::CancelToken()), {}});
        calls.insert(path, call);
        // Cancelling fails the completer, which ends the wait below as an aborted request would.
        // The lambda holds the call, so the completer is still there whenever the token fires.
        auto registration =
            call->token.onCancel([call] { call->answer.fail(std::make_exception_ptr(ApiException::cancelled())); });
        co_return co_await call->answer.wait();
    }
    QCoro::Task<void> remove(QString uploadId) override {
        // Noted before the refusal is thrown, so a refused deletion still shows up as attempted.
        removed << uploadId;
        if (uploadId == "refused") throw ApiException(500, "SERVER_ERROR");
        co_return;
    }

    // The upload for this path must have started: value() gives a null pointer for an unknown
    // path. Draining the events lets the waiting coroutine resume and the queue update its state
    // before the test looks.
    void succeed(const QString& path, const QString& id) {
        UploadedImage image;
        image.uploadId = id;
        calls.value(path)->answer.complete(image);
        drainEvents();
    }
    void fail(const QString& path, ApiException e) {
        calls.value(path)->answer.fail(std::make_exception_ptr(e));
        drainEvents();
    }
};

class FakeSource : public PhotoSource {
public:
    QStringList next;
    QList<int> asked;  // the max of each pick
    std::exception_ptr error;
    // Hands back the scripted list whole, whatever max says, so cutting to the room left is up to
    // the queue. The request is recorded even when the pick then fails.
    QCoro::Task<QStringList> pick(bool, int max) override {
        asked << max;
        if (error) std::rethrow_exception(error);
        co_return next;
    }
};

Attachment attachment(const QString& id) {
    Attachment a;
    a.id = id;
    return a;
}

// Runs the real queue in a real container with only the repository and the photo source replaced.
// Member order matters: the fakes must exist before the container takes them, and the container
// before the form listens.
struct Queue : ::testing::Test {
    std::shared_ptr<FakeUploads> uploads = std::make_shared<FakeUploads>();
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    std::unique_ptr<fw::ProviderContainer> c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
        uploadsRepositoryProvider.overrideWithValue(std::shared_ptr<UploadsRepository>(uploads)),
        photoSourceProvider.overrideWithValue(std::shared_ptr<PhotoSource>(source)),
    });
    // Stands for the open form. The listener does nothing, but while it is subscribed the queue
    // stays alive, and resetting it disposes the queue.
    std::optional<fw::Subscription> form = c->listen(photoQueueProvider("debt-new"), [](const auto&, const auto&) {});

    void TearDown() override {
        // Answers what still waits, so no upload outlives the test.
        for (const auto& call : uploads->calls) call->answer.fail(std::make_exception_ptr(ApiException::cancelled()));
        form.reset();
        c.reset();
        drainEvents();
    }
    // Read afresh each time, because a closed and reopened form gets a new queue and a kept
    // pointer would still mean the old one.
    std::shared_ptr<PhotoQueue> queue() { return c->read(photoQueueProvider("debt-new").notifier()); }
    PhotoQueueState state() { return c->read(photoQueueProvider("debt-new")); }
    void add(QStringList paths, int limit = 3) {
        queue()->setExisting({}, limit);
        source->next = std::move(paths);
        // Returns while the uploads still wait for their answers, so add() must finish once they
        // are started and not await them.
        runTask(queue()->add());
    }
};

}  // namespace

TEST_F(Queue, APhotoUploadsWithItsProgressAndEndsDone) {
    add({"a.jpg", "b.jpg"});
    ASSERT_EQ(state().items.size(), 2);
    EXPECT_EQ(state().items[0].key, "p0");
    EXPECT_EQ(state().items[1].key, "p1");
    EXPECT_TRUE(state().busy());
    EXPECT_FALSE(state().ready());

    uploads->calls.value("a.jpg")->progress(0.4);
    EXPECT_EQ(state().items[0].progress, 0.4);
    EXPECT_EQ(state().items[0].status, PhotoStatus::uploading);

    uploads->succeed("a.jpg", "u1");
    uploads->succeed("b.jpg", "u2");
    const PhotoItem done = state().items[0];
    EXPECT_EQ(done.status, PhotoStatus::done);
    // The last report was 0.4, so success itself has to set the progress to full.
    EXPECT_EQ(done.progress, 1);
    EXPECT_EQ(done.uploadId, "u1");
    EXPECT_TRUE(state().ready());
    EXPECT_EQ(state().uploadIds(), (QStringList{"u1", "u2"}));
}

TEST_F(Queue, AFailedUploadCanBeTriedAgainAndAnUnreadableFileFailsToo) {
    add({"a.jpg", "missing.jpg"});
    EXPECT_EQ(state().items[1].status, PhotoStatus::failed) << "an unreadable file must not stay uploading";
    uploads->fail("a.jpg", ApiException(422, "VALIDATION_ERROR"));
    EXPECT_EQ(state().items[0].status, PhotoStatus::failed);
    EXPECT_TRUE(state().hasFailed());
    EXPECT_FALSE(state().ready());

    queue()->retry("p0");
    EXPECT_EQ(state().items[0].status, PhotoStatus::uploading);
    EXPECT_EQ(state().items[0].progress, 0);
    // The retry stored a new call under the same path, so this answers the second attempt and not
    // the failed one.
    uploads->succeed("a.jpg", "u1");
    EXPECT_EQ(state().items[0].status, PhotoStatus::done);
    queue()->remove("p1");
    EXPECT_TRUE(state().ready());
}

TEST_F(Queue, ANetworkFailureLeavesThePhotoLocalOnlyWhenTheFormMayGoThroughTheOutbox) {
    add({"a.jpg"});
    uploads->fail("a.jpg", ApiException::networkError());
    EXPECT_EQ(state().items[0].status, PhotoStatus::failed) << "an edit cannot send it later";

    // The permission is tested on a new attempt: the same network error that gave failed before
    // now gives local, which counts as ready and goes to the outbox by file path, without an
    // upload id.
    queue()->allowOffline();
    queue()->retry("p0");
    uploads->fail("a.jpg", ApiException::networkError());
    EXPECT_EQ(state().items[0].status, PhotoStatus::local);
    EXPECT_TRUE(state().ready()) << "the outbox sends it later";
    EXPECT_EQ(state().outboxPhotos().size(), 1);
    EXPECT_EQ(state().outboxPhotos()[0].localPath, "a.jpg");
    EXPECT_EQ(state().outboxPhotos()[0].uploadId, std::nullopt);
}

TEST_F(Queue, RemovingAnItemWhileItUploadsCancelsItAndShowsNoFailure) {
    add({"a.jpg"});
    const auto call = uploads->calls.value("a.jpg");
    queue()->remove("p0");
    // Lets the cancelled upload end. Its exception arrives after the item has gone and must not
    // bring back a failed one.
    drainEvents();
    EXPECT_TRUE(call->token.isCancelled());
    EXPECT_TRUE(state().items.isEmpty());
    EXPECT_FALSE(state().hasFailed());
    EXPECT_TRUE(uploads->removed.isEmpty()) << "nothing was uploaded yet";
}

TEST_F(Queue, RemovingADonePhotoDeletesItsUploadAndIgnoresARefusal) {
    add({"a.jpg", "b.jpg"});
    uploads->succeed("a.jpg", "u1");
    uploads->succeed("b.jpg", "refused");
    queue()->remove("p0");
    queue()->remove("p1");
    // remove() returns before the server has answered, so the deletions, and the refusal of the
    // second, happen only while events are drained.
    drainEvents();
    EXPECT_EQ(uploads->removed, (QStringList{"u1", "refused"}));
    queue()->remove("p7");  // no such item
    EXPECT_EQ(uploads->removed.size(), 2);
}

TEST_F(Queue, AClosedFormDeletesItsUnsentUploadsAndASentOneKeepsThem) {
    add({"a.jpg", "b.jpg"});
    uploads->succeed("a.jpg", "u1");
    const auto pending = uploads->calls.value("b.jpg");
    // With its last listener gone the queue is disposed. The finished upload is deleted by id; the
    // pending one has no id yet, so it can only be cancelled.
    form.reset();  // the form is gone
    drainEvents();
    EXPECT_TRUE(pending->token.isCancelled());
    EXPECT_EQ(uploads->removed, QStringList{"u1"});

    form = c->listen(photoQueueProvider("debt-new"), [](const auto&, const auto&) {});
    EXPECT_TRUE(state().items.isEmpty()) << "a new form starts empty";
    add({"c.jpg"});
    uploads->succeed("c.jpg", "u3");
    // Must come before the form closes: from here on the uploads belong to what was sent, and u3
    // would otherwise be deleted like u1.
    queue()->markSent();
    form.reset();
    drainEvents();
    EXPECT_EQ(uploads->removed, QStringList{"u1"});
}

TEST_F(Queue, TheLimitCountsExistingPhotosAndTheIdsListExistingOnesFirst) {
    // No limit is passed, and one existing photo already fills the room, so the default limit is
    // 1.
    queue()->setExisting({attachment("a")});
    EXPECT_EQ(state().remaining(), 0);
    source->next = {"x.jpg"};
    runTask(queue()->add());
    EXPECT_TRUE(state().items.isEmpty()) << "no room: nothing is added";
    queue()->removeExisting("a");
    EXPECT_EQ(state().remaining(), 1);

    // A limit of 5 less 2 existing photos leaves room for 3. The source offers 4 anyway, so the
    // last one must be dropped.
    queue()->setExisting({attachment("a"), attachment("b")}, 5);
    source->next = {"1.jpg", "2.jpg", "3.jpg", "4.jpg"};
    runTask(queue()->add());
    EXPECT_EQ(source->asked.last(), 3);
    ASSERT_EQ(state().items.size(), 3) << "cut to the room left after the pick";
    uploads->succeed("1.jpg", "u1");
    uploads->fail("2.jpg", ApiException(500, "SERVER_ERROR"));
    // The failed second photo and the third, still uploading, have no id and are left out.
    EXPECT_EQ(state().attachmentIds(), (QStringList{"a", "b", "u1"}));
    EXPECT_EQ(state().uploadIds(), QStringList{"u1"});
}

TEST_F(Queue, AFailedPickReachesTheCallerAndAddsNothing) {
    queue()->setExisting({}, 2);
    source->error = std::make_exception_ptr(std::runtime_error("picker failed"));
    EXPECT_THROW(runTask(queue()->add()), std::runtime_error);
    EXPECT_TRUE(state().items.isEmpty());
}

namespace {

class ScriptedPicker : public fw::PhotoPicker {
public:
    QStringList files;
    QList<int> asked;
    QCoro::Task<QStringList> pick(bool, int max, QString) override {
        asked << max;
        QStringList out = files;
        co_return out;
    }
};

// Keeps every photo but the one named "dropped.png".
class ReviewingCropper : public PhotoCropper {
public:
    QStringList reviewed;
    QCoro::Task<QStringList> review(QStringList paths) override {
        reviewed = paths;
        paths.removeIf([](const QString& p) { return p.endsWith("dropped.png"); });
        co_return paths;
    }
};

}  // namespace

TEST(DevicePhotos, PickedPhotosAreCutToTheRoomReviewedAndCompressedIntoTheTemporaryFolder) {
    QTemporaryDir dir;
    // Redirects the application's folders into the test's own directory. The setting is global, so
    // it is put back at the end.
    fw::AppFolders::setRootForTests(dir.path());
    const auto image = [&](const QString& name) {
        const QString path = dir.filePath(name);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(path, "PNG");
        return path;
    };
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    auto picker = std::make_shared<ScriptedPicker>();
    auto cropper = std::make_shared<ReviewingCropper>();
    // Four files meet three filters: the room of 3 cuts the last, the review drops the third, and
    // the second cannot be decoded. Only the first comes out.
    picker->files = {image("a.png"), broken.fileName(), image("dropped.png"), image("extra.png")};
    DevicePhotoSource source(picker, cropper);

    EXPECT_TRUE(runTask(source.pick(false, 0)).isEmpty());
    EXPECT_TRUE(picker->asked.isEmpty()) << "no room: no picker";
    const QStringList out = runTask(source.pick(false, 3));
    EXPECT_EQ(picker->asked, QList<int>{3});
    EXPECT_EQ(cropper->reviewed.size(), 3) << "cut to the room before the review";
    ASSERT_EQ(out.size(), 1) << "the undecodable photo is left out";
    const QFileInfo made(out[0]);
    EXPECT_EQ(made.absolutePath(), QFileInfo(fw::AppFolders::temporary()).absoluteFilePath());
    // The 0 after the digits fits the first photo of the list.
    EXPECT_TRUE(QRegularExpression("^photo_\\d+_0\\.jpg$").match(made.fileName()).hasMatch())
        << made.fileName().toStdString();
    EXPECT_EQ(QImageReader(out[0]).format(), "jpeg");
    fw::AppFolders::setRootForTests({});
}
