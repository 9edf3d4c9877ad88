// The photo field with real clicks over a real photo queue: the add tile picks and is off once the field is full
// (removing the attached photo turns it on again), a failed photo's tile retries it, a remove button removes its
// photo, and a refused photo library opens its sheet while a broken picker toasts.
#include "app/core/debts/application/photo_queue.h"
#include "app/core/network/api_exception.h"
#include "framework/platform/platform_error.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/fixtures/images_fixtures.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Refuses the file named "bad.jpg", uploads every other one at once.
class Uploads : public UploadsRepository {
public:
    // File names in the order they were tried. A refused file is listed too, which lets a test
    // count retries.
    QStringList sent;
    QCoro::Task<UploadedImage> upload(QString path, std::function<void(double)>,
                                      std::optional<fw::CancelToken>) override {
        sent << QFileInfo(path).fileName();
        // This is a coroutine, so the exception is kept in the task and reaches the caller when it
        // awaits the result, not at the call itself.
        if (path.endsWith("bad.jpg")) throw ApiException(500, QStringLiteral("SERVER_ERROR"));
        UploadedImage image;
        // The id counts attempts, not successes: a good photo sent after one refused attempt
        // becomes u2.
        image.uploadId = QStringLiteral("u%1").arg(sent.size());
        co_return image;
    }
    QCoro::Task<void> remove(QString) override { co_return; }
};

// Plays the photo picker: it hands out the files in next, or fails with error when one is set, and
// notes how many photos each call allowed.
class Source : public PhotoSource {
public:
    QStringList next;
    QList<int> asked;
    // Stays set after it is thrown, so each later pick fails the same way until a test replaces
    // it.
    std::exception_ptr error;
    QCoro::Task<QStringList> pick(bool, int max) override {
        // Noted before the error is thrown, so a failed pick is counted as well.
        asked << max;
        if (error) std::rethrow_exception(error);
        // A copy, so next is not used up and a second pick would give the same files.
        QStringList out = next;
        co_return out;
    }
};

// Runs the field and its real queue over a fake upload service and a fake picker. The order of
// members matters: the initialiser of scope reads owner, harness, uploads and source, so they have
// to be declared above it.
struct Field : ::testing::Test {
    QTemporaryDir dir;
    QObject owner;
    QmlHarness harness;
    fw::SheetHost host;
    std::shared_ptr<Uploads> uploads = std::make_shared<Uploads>();
    std::shared_ptr<Source> source = std::make_shared<Source>();
    FixtureScope* scope =
        new FixtureScope(FixtureContext{"en", false, 800, &owner, &harness.engine()},
                         {uploadsRepositoryProvider.overrideWithValue(std::shared_ptr<UploadsRepository>(uploads)),
                          photoSourceProvider.overrideWithValue(std::shared_ptr<PhotoSource>(source))});
    QQuickItem* field = nullptr;

    // The providers are already overridden by the time the field loads, as scope is built with the
    // fixture. A fatal failure here keeps the test body from running, so the tests use field
    // without checking it.
    void SetUp() override {
        fw::setRootSheetHost(&host);
        field = harness.load(kivoraQml("DebtKernel/widgets/PhotoQueueField.qml"), {{"queueKey", "debt-edit:d1"}});
        ASSERT_TRUE(field) << harness.warnings().join("\n").toStdString();
        field->setWidth(400);
        harness.grab();
    }
    // Runs before the members are destroyed, so the global pointer is cleared while host still
    // exists.
    void TearDown() override { fw::setRootSheetHost(nullptr); }

    // The key is the one given to the QML field as queueKey, so the test and the field share one
    // queue. The notifier is for acting on it; state() reads its present value.
    std::shared_ptr<PhotoQueue> queue() {
        return scope->container().read(photoQueueProvider("debt-edit:d1").notifier());
    }
    PhotoQueueState state() { return scope->container().read(photoQueueProvider("debt-edit:d1")); }
    // Writes a small real picture under the given name. The name decides the outcome, since
    // Uploads refuses a path ending in bad.jpg.
    QString photo(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(fixturePhoto(QSize(80, 60)));
        return path;
    }
    // A Repeater's delegates are visual children only.
    QQuickItem* find(const QString& name) { return findItem(field, name); }
    void clickSettled(QQuickItem* item) {
        // A null item fails the test and leaves this helper before the click; the calling test
        // carries on.
        ASSERT_TRUE(item);
        harness.click(item);
        harness.settle();
        harness.grab();
    }
};

Attachment attached(const QString& id) {
    Attachment a;
    a.id = id;
    return a;
}

}  // namespace

// One attached photo fills the field, since the counter reads 1/1. Removing it frees the place,
// and the same add tile, found once at the start, then has to work again.
TEST_F(Field, TheAddTileIsOffWhileTheFieldIsFullAndPicksOnceThereIsRoom) {
    queue()->setExisting({attached("a1")});
    harness.settle();
    harness.grab();
    QQuickItem* add = find("photo-add");
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_DOUBLE_EQ(add->opacity(), 0.4);
    EXPECT_EQ(find("photoQueueCounter")->property("text").toString().toStdString(), "1/1");
    clickSettled(add);
    // The picker was never asked, so the tile is really off and not just dimmed.
    EXPECT_TRUE(source->asked.isEmpty());

    clickSettled(find("photoRemove"));
    EXPECT_TRUE(state().existing.isEmpty());
    EXPECT_TRUE(add->isEnabled());
    source->next = {photo("a.jpg")};
    clickSettled(add);
    // The picker is allowed one photo: the limit of one with nothing attached any more.
    EXPECT_EQ(source->asked, QList<int>{1});
    ASSERT_EQ(state().items.size(), 1);
    EXPECT_EQ(state().items[0].status, PhotoStatus::done);
    EXPECT_TRUE(find("photoTile-p0"));
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

// The upload is refused both times, so the photo is still failed after the retry and can then be
// removed.
TEST_F(Field, AFailedPhotoShowsTheLineAndItsTileTriesAgain) {
    queue()->setExisting({}, 2);
    source->next = {photo("bad.jpg")};
    clickSettled(find("photo-add"));
    ASSERT_EQ(state().items.size(), 1);
    EXPECT_EQ(state().items[0].status, PhotoStatus::failed);
    QQuickItem* line = find("photoQueueFailed");
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isVisible());

    clickSettled(find("photoRetry"));
    // The same file appears twice: once from the pick and once from the retry.
    EXPECT_EQ(uploads->sent, (QStringList{"bad.jpg", "bad.jpg"}));
    clickSettled(find("photoRemove"));
    EXPECT_TRUE(state().items.isEmpty());
    // The line is hidden, not destroyed, so the pointer found earlier still serves.
    EXPECT_FALSE(line->isVisible());
}

// The kind of exception decides what the user sees: a PlatformError with an access code opens the
// sheet, while a plain runtime error gives a toast.
TEST_F(Field, ARefusedLibraryOpensItsSheetAndABrokenPickerToasts) {
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    QSignalSpy toasts(&host, &fw::SheetHost::toastRequested);
    source->error = std::make_exception_ptr(fw::PlatformError(QStringLiteral("photo_access_denied"), "refused"));
    clickSettled(find("photo-add"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0][1].toUrl().toString().contains("PhotoAccessOffSheet"));
    // Answers the sheet's request by its id before the next pick, so the first one is not left
    // waiting.
    host.finishDismissed(opened[0][0].toInt());

    source->error = std::make_exception_ptr(std::runtime_error("picker failed"));
    clickSettled(find("photo-add"));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString().toStdString(), "The photo couldn't be opened.");
    EXPECT_TRUE(state().items.isEmpty());
}
