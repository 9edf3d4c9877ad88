// Reviewing picked photos through the crop editor, with a fake editor that answers on the sheet host, and the
// editor's view model without QML (texts, presets, turns, settling, the crop and its failure).
#include "app/core/images/photo_cropper.h"
#include "app/core/images/crop_source.h"
#include "app/core/images/qml/crop_screen_model.h"
#include "app/core/network/api_exception.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/app_timer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/run_task.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using testing_support::runTask;

namespace {

// One flat colour is enough here, as these tests look at sizes and paths and not at the picture's
// content.
QByteArray jpeg(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

// Photos on disk and a root sheet host whose "screen" answers each editor from a script, a turn later.
struct Review {
    QTemporaryDir dir;
    // Held by pointer so that hostGoes() can give the host up in the middle of a review.
    std::unique_ptr<fw::SheetHost> host = std::make_unique<fw::SheetHost>();
    QList<QVariantMap> opened;
    // One answer per editor: the value it closes with (invalid: closed); a null function keeps it open.
    std::vector<std::function<void(int id)>> answers;

    // Makes this host the root one and listens to its open requests. The host is also the
    // connection's context, so the lambda is disconnected when the host is destroyed.
    Review() {
        fw::AppFolders::setRootForTests(dir.path());
        fw::setRootSheetHost(host.get());
        QObject::connect(host.get(), &fw::SheetHost::openRequested, host.get(),
                         [this](int id, const QUrl& url, const QVariantMap& properties, bool fullScreen) {
                             EXPECT_EQ(url, cropScreenUrl());
                             EXPECT_TRUE(fullScreen);
                             opened << properties;
                             // The editor shows the photo's bytes under its key.
                             EXPECT_FALSE(CropSources::bytes(properties.value("source").toString()).isEmpty());
                             // The request has just been appended, so size - 1 is this editor's
                             // place, counted from 0, and picks its answer. An editor past the end
                             // of the list stays open.
                             const size_t n = size_t(opened.size() - 1);
                             if (n < answers.size() && answers[n])
                                 QTimer::singleShot(0, host.get(), [this, n, id] { answers[n](id); });
                         });
    }
    // Clears the global pointer before the members go, so no later test finds a destroyed host
    // through it.
    ~Review() { fw::setRootSheetHost(nullptr); }

    QString photo(const char* name, QSize size = {400, 300}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg(size));
        return path;
    }
    // Answers in the same variant form that the real editor's model sends. The lambda keeps this,
    // so the Review must outlive the task.
    std::function<void(int)> crop(QRectF rect) {
        return [this, rect](int id) { host->finish(id, cropOutcomeToVariant(CropCropped{CropEdit{rect, 0, false}})); };
    }
    std::function<void(int)> skip() {
        return [this](int id) { host->finish(id, cropOutcomeToVariant(CropSkipped{})); };
    }
    std::function<void(int)> close() {
        return [this](int id) { host->finishDismissed(id); };
    }
    // The answer runs in a timer whose context is the host itself, so deleting it on the spot
    // would pull it away under its own call. deleteLater waits for the event loop, and release()
    // keeps the unique_ptr from deleting it a second time.
    std::function<void(int)> hostGoes() {
        return [this](int) { host.release()->deleteLater(); };
    }
};

// A file that does not load gives a null image of size 0 × 0, so a bad crop shows up as a failed
// comparison.
QSize sizeOf(const QString& path) { return QImage(path).size(); }

}  // namespace

// The first photo is cropped, the second closed and so dropped, the third skipped and kept under
// its own path. The crop's rectangle ends exactly at the 400 × 300 photo's edges, so its size
// stays 300 × 250. Dropping a photo does not shift the count: the third editor still says 3 of 3.
TEST(PhotoReview, CropCloseAndSkipKeepTheCropAndTheSkippedPhotoWithTheirPlaceInTheReview) {
    Review r;
    const QStringList photos{r.photo("a.jpg"), r.photo("b.jpg"), r.photo("c.jpg")};
    r.answers = {r.crop({100, 50, 300, 250}), r.close(), r.skip()};
    const QStringList kept = runTask(ScreenPhotoCropper().review(photos));
    ASSERT_EQ(kept.size(), 2);
    EXPECT_TRUE(QFileInfo(kept[0]).fileName().startsWith("crop_"));
    EXPECT_EQ(QFileInfo(kept[0]).absolutePath(), QDir(fw::AppFolders::temporary()).absolutePath());
    EXPECT_EQ(sizeOf(kept[0]), QSize(300, 250));
    EXPECT_EQ(kept[1], photos[2]);
    ASSERT_EQ(r.opened.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.opened[i].value("index").toInt(), i + 1);
        EXPECT_EQ(r.opened[i].value("total").toInt(), 3);
        EXPECT_FALSE(r.opened[i].value("circle").toBool());
    }
    // The editor's bytes are let go once it has closed.
    EXPECT_TRUE(CropSources::bytes(r.opened[0].value("source").toString()).isEmpty());
}

// The host disappears while the second photo is open. That photo and the third come back
// untouched, after whatever the first answer kept: a crop or skip gives 1 + 2 photos, a close 0 +
// 2. The third photo never opens an editor.
TEST(PhotoReview, WhenTheOverlayGoesTheKeptPhotosAndTheUnreviewedOnesRemain) {
    struct Case {
        const char* name;
        int firstAnswer;  // 0 crop, 1 skip, 2 close
        int keptFromFirst;
    };
    for (const Case c : {Case{"cropped", 0, 1}, Case{"skipped", 1, 1}, Case{"dropped", 2, 0}}) {
        SCOPED_TRACE(c.name);
        Review r;
        const QStringList photos{r.photo("a.jpg"), r.photo("b.jpg"), r.photo("c.jpg")};
        r.answers = {c.firstAnswer == 0   ? r.crop({0, 0, 100, 100})
                     : c.firstAnswer == 1 ? r.skip()
                                          : r.close(),
                     r.hostGoes()};
        const QStringList kept = runTask(ScreenPhotoCropper().review(photos));
        ASSERT_EQ(kept.size(), c.keptFromFirst + 2);
        if (c.firstAnswer == 0) EXPECT_TRUE(QFileInfo(kept[0]).fileName().startsWith("crop_"));
        if (c.firstAnswer == 1) EXPECT_EQ(kept[0], photos[0]);
        EXPECT_EQ(kept.mid(c.keptFromFirst), photos.mid(1));
        EXPECT_EQ(r.opened.size(), 2);
    }
}

// A skip returns the photo's own path, while a missing overlay returns nullopt, so a caller can
// tell the two apart. The count of opened editors stays at 1 to the end: neither the missing file
// nor the missing overlay opens one.
TEST(PhotoReview, CropPhotoAnswersNothingWithoutAnOverlayAndRaisesAnUnreadableFile) {
    Review r;
    const QString photo = r.photo("a.jpg");
    QObject context;
    r.answers = {r.skip()};
    EXPECT_EQ(runTask(cropPhoto(&context, photo, CropShape::circle)), photo);
    EXPECT_TRUE(r.opened[0].value("circle").toBool());
    EXPECT_THROW(runTask(cropPhoto(&context, r.dir.filePath("missing.jpg"), CropShape::free)), FileSystemError);
    fw::setRootSheetHost(nullptr);
    EXPECT_EQ(runTask(cropPhoto(&context, photo, CropShape::free)), std::nullopt);
    EXPECT_EQ(r.opened.size(), 1);
    // Without an overlay a review keeps every photo.
    EXPECT_EQ(runTask(ScreenPhotoCropper().review({photo, photo})), QStringList({photo, photo}));
}

namespace {
// The model over a 4000 × 3000 photo in a view of 848 × 648 (bounds 800 × 600).
struct Editor {
    // Declared before the model, so it is destroyed after it, and the bytes stay registered under
    // their key for as long as the model may look them up.
    CropSources::Lease lease{jpeg({4000, 3000})};
    CropScreenModel model;
    explicit Editor(bool circle = false) {
        model.setSource(lease.key());
        model.setCircle(circle);
        model.setViewSize(848, 648);
        // Plays the part of the view reporting that the photo is on screen; without it the model
        // has no frame.
        model.setImageShown(true);
    }
    QStringList labels() const {
        QStringList out;
        for (const QVariant& p : model.presets()) out << p.toMap().value("label").toString();
        return out;
    }
    // Index of the selected chip, or -1 when none is, which is also the answer for a circle with
    // its empty list.
    int selected() const {
        const QVariantList presets = model.presets();
        for (int i = 0; i < presets.size(); ++i)
            if (presets[i].toMap().value("selected").toBool()) return i;
        return -1;
    }
    // The spy is in place before act runs and is read straight after, so it catches a leave sent
    // during the call. An empty map means the editor stayed open.
    QVariantMap leaveWith(std::function<void()> act) {
        QSignalSpy leave(&model, &CropScreenModel::leave);
        act();
        return leave.isEmpty() ? QVariantMap() : leave.first().first().toMap();
    }
};
}  // namespace

TEST(CropScreenModel, ProgressOnlyForSeveralPhotosAndThePresetsInTheirOrder) {
    Editor e;
    EXPECT_EQ(e.model.title(), "Crop photo");
    EXPECT_EQ(e.model.progress(), "");
    for (int i : {1, 2, 3}) {
        e.model.setTotal(3);
        e.model.setIndex(i);
        EXPECT_EQ(e.model.progress(), QStringLiteral("Photo %1 of 3").arg(i));
    }
    EXPECT_EQ(e.labels(),
              QStringList({"Free", "Original", "Square", "\u20664:3\u2069", "\u20663:4\u2069", "\u206616:9\u2069"}));
    EXPECT_EQ(e.selected(), 0);
    EXPECT_EQ(e.model.ratio(), std::nullopt);
}

// ratio() keeps reporting the chosen 4:3 after a quarter turn although the frame itself is now
// 3:4. The selection follows the chosen value, which is why the chip stays lit.
TEST(CropScreenModel, AChosenRatioShapesTheFrameAndStaysSelectedThroughATurn) {
    Editor e;
    e.model.choosePreset(3);  // 4:3
    EXPECT_EQ(e.selected(), 3);
    e.model.rotate();
    EXPECT_EQ(e.selected(), 3);
    EXPECT_EQ(e.model.ratio(), 4.0 / 3);
    EXPECT_NEAR(e.model.frame().width() / e.model.frame().height(), 3.0 / 4, 1e-9);
    e.model.choosePreset(2);
    EXPECT_NEAR(e.model.frame().width(), e.model.frame().height(), 1e-9);

    // Four turns in all: the crop carries 360 degrees and the frame in pixels of the photo.
    e.model.choosePreset(0);
    for (int i = 0; i < 3; ++i) e.model.rotate();
    const QVariantMap out = e.leaveWith([&] { e.model.crop(); });
    const auto outcome = cropOutcomeFromVariant(out);
    ASSERT_TRUE(outcome && std::holds_alternative<CropCropped>(*outcome));
    const CropEdit edit = std::get<CropCropped>(*outcome).edit;
    // The turns add up and are not brought back to 0. The square taken on the turned photo is 3000
    // pixels wide, its shorter side, and going back to Free leaves that frame alone.
    EXPECT_EQ(edit.rotation, 360);
    EXPECT_FALSE(edit.flip);
    EXPECT_NEAR(edit.rect.width(), 3000, 0.5);
    EXPECT_NEAR(edit.rect.height(), 3000, 0.5);
}

// A circle's ratio is fixed at 1: choosing a preset by index changes nothing, and skip sends no
// leave. The free editor at the end shows that the same call does leave there.
TEST(CropScreenModel, TheCircleHasNoChipsNoSkipAndASquareFrame) {
    Editor e(true);
    EXPECT_TRUE(e.model.presets().isEmpty());
    EXPECT_NEAR(e.model.frame().width(), e.model.frame().height(), 1e-9);
    e.model.choosePreset(0);
    EXPECT_EQ(e.model.ratio(), 1.0);
    EXPECT_TRUE(e.leaveWith([&] { e.model.skip(); }).isEmpty());
    Editor free;
    EXPECT_EQ(free.leaveWith([&] { free.model.skip(); }).value("kind"), "skipped");
}

// The toast goes to the root sheet host, so the test installs one of its own. It lives on the
// stack and must be unset before the test returns.
TEST(CropScreenModel, WithoutAShownPhotoCropStaysAndSaysSo) {
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    QSignalSpy toasts(&host, &fw::SheetHost::toastRequested);
    Editor e;
    e.model.setImageShown(false);
    EXPECT_FALSE(e.model.hasFrame());
    EXPECT_TRUE(e.leaveWith([&] { e.model.crop(); }).isEmpty());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), "Couldn't crop the photo. Try again.");
    EXPECT_EQ(toasts[0][1].toInt(), int(fw::SheetHost::ToastKind::Error));
    // Bytes that do not decode give no frame either.
    CropSources::Lease broken(QByteArray("not a picture"));
    e.model.setSource(broken.key());
    // Reported as shown on purpose, so that the missing frame can come from nothing but the
    // undecodable bytes.
    e.model.setImageShown(true);
    EXPECT_FALSE(e.model.hasFrame());
    fw::setRootSheetHost(nullptr);
}

TEST(CropScreenModel, TheFrameSettlesFourHundredMillisecondsAfterTheLastInteraction) {
    fw::ManualClock clock;
    Editor e;
    e.model.beginInteraction();
    EXPECT_TRUE(e.model.pressed());
    // Corner 3 is the bottom right: from the start at 24, 24 the frame shrinks to end at 224, 124.
    e.model.moveCorner(3, 224, 124);  // 200 × 100
    e.model.endInteraction();
    EXPECT_FALSE(e.model.pressed());
    clock.advance(std::chrono::milliseconds(399));
    EXPECT_EQ(e.model.frame(), QRectF(24, 24, 200, 100));
    // A new touch before then starts the wait again.
    e.model.beginInteraction();
    e.model.endInteraction();
    // By now 798 ms have passed since the first release, yet the frame has not moved, because the
    // second touch restarted the wait.
    clock.advance(std::chrono::milliseconds(399));
    EXPECT_EQ(e.model.frame(), QRectF(24, 24, 200, 100));
    clock.advance(std::chrono::milliseconds(1));
    // The 200 × 100 frame grows by the smaller of 800 / 200 = 4 and 600 / 100 = 6, which gives 800
    // × 400. Centred in the 600 high bounds, its top lies at 24 + (600 - 400) / 2 = 124.
    EXPECT_EQ(e.model.frame(), QRectF(24, 124, 800, 400));
}
