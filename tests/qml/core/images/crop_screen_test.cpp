// The crop editor full screen on the root overlay with real input (pointer, touch and keyboard), and the sheet
// that explains refused photo access.
#include "app/core/images/crop_source.h"
#include "app/core/images/photo_access.h"
#include "app/core/images/photo_cropper.h"
#include "app/core/images/qml/crop_screen_model.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/app_timer.h"
#include "framework/platform/platform_error.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/fixtures/images_fixtures.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_task.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Everything a crop test needs: a private app folder, a clock moved by hand, and a window whose
// overlay shows the sheets of the root host. A test calls open to start the cropper, acts on the
// screen through find, drag and tabTo, and then reads the outcome from the returned task.
struct Editor {
    // First, so it goes last: the app's folders live in it until everything that writes there has gone, and then
    // point back where they did (a root left pointing here would make its folders again once it is removed).
    QTemporaryDir dir;
    // Sets the folder root for as long as it lives and puts the default back with an empty string.
    // As the second member it is destroyed just before dir.
    struct FoldersIn {
        explicit FoldersIn(const QString& root) { fw::AppFolders::setRootForTests(root); }
        ~FoldersIn() { fw::AppFolders::setRootForTests({}); }
    } folders{dir.path()};
    // The frame settles only when a test moves this clock.
    fw::ManualClock clock;
    QObject owner;
    QmlHarness harness;
    FixtureContext context;
    FixtureScope* scope;
    fw::SheetHost* host;
    // Stands for the QML object that asks for the crop; cropPhoto and the access sheet are both
    // called with it.
    QObject asker;
    std::shared_ptr<const AppLocalizations> t = lookupAppLocalizations(u"en");

    // Each initialiser uses what was built before it: context takes the harness's engine, scope
    // takes context and host takes scope as its parent. The members have to stay declared in that
    // order.
    explicit Editor(QSize size = {800, 700})
        : harness(size),
          context{"en", false, size.width(), &owner, &harness.engine()},
          scope(new FixtureScope(context)),
          host(new fw::SheetHost(scope)) {
        fw::setRootSheetHost(host);
        // An object made in C++ has no QML context of its own. This gives it the engine's root
        // context, so the engine can be reached from it.
        QQmlEngine::setContextForObject(&asker, harness.engine().rootContext());
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_NE(harness.load(kivoraQml("OverlayPreview.qml"), {{"host", QVariant::fromValue<QObject*>(host)}}),
                  nullptr)
            << harness.warnings().join("\n").toStdString();
        // Key events and focus need an active window, so the constructor waits for it before any
        // test presses a key.
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
    }
    // Runs before the members are destroyed, so the global pointer is cleared while host still
    // exists.
    ~Editor() { fw::setRootSheetHost(nullptr); }

    // The bytes are written as they are and need not be a picture; one test passes plain text to
    // get a photo that cannot be shown.
    QString photo(const QByteArray& bytes, const char* name = "photo.jpg") {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Searches from the window's content item, so it also finds what the overlay shows, such as
    // the crop screen, the sheets and the toast.
    QQuickItem* find(const char* name) { return findItem(harness.window().contentItem(), QString::fromLatin1(name)); }
    // Null while no crop screen is open, which is what open polls for.
    CropScreenModel* model() {
        QQuickItem* screen = find("cropScreen");
        return screen ? screen->findChild<CropScreenModel*>() : nullptr;
    }
    // Opens the editor and waits until its photo is laid out (or, for a picture that never shows, its screen).
    QCoro::Task<std::optional<QString>> open(const QString& path, CropShape shape, int index = 1, int total = 1,
                                             bool shows = true) {
        // A QCoro task starts running when it is called, so the screen comes up without anyone
        // awaiting it. The task stays unfinished until the user has chosen, and it is handed to
        // the test in that state.
        auto task = cropPhoto(&asker, path, shape, index, total);
        EXPECT_TRUE(QTest::qWaitFor([&] { return model() != nullptr; }));
        // The model is fetched again on each poll, so a screen that closes meanwhile gives false
        // and not a stale pointer.
        if (shows) EXPECT_TRUE(QTest::qWaitFor([&] { return model() && model()->hasFrame(); }));
        harness.settle();
        return task;
    }
    QPoint centreOf(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // Moves in ten steps with a settle after each, so the handlers see a real drag and not one
    // jump. A drag by (80, 60) goes 8 across and 6 down per step, and multiplying before dividing
    // makes the tenth step land exactly on the end point.
    void drag(QPoint from, QPoint by) {
        QTest::mousePress(&harness.window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i) {
            QTest::mouseMove(&harness.window(), from + by * i / 10);
            harness.settle(1);
        }
        QTest::mouseRelease(&harness.window(), Qt::LeftButton, {}, from + by);
        harness.settle();
    }
    QString focused() { return harness.focusedObjectName(); }
    // Tabs forward until the named item has the focus, going round past the end if it lies behind.
    // It stops after 12 presses, so a name that is never reached fails the check and does not loop
    // for ever.
    void tabTo(const char* name) {
        for (int i = 0; i < 12 && focused() != QLatin1String(name); ++i) harness.keySettled(Qt::Key_Tab);
        EXPECT_EQ(focused(), QLatin1String(name));
    }
};

// The part of the photo under the frame, in the photo's own pixels. Without a laid-out photo it is
// an empty rectangle, so a comparison fails cleanly.
QRectF framed(CropScreenModel* m) { return m->geometry().frameInImagePixels().value_or(QRectF()); }

}  // namespace

TEST(CropScreen, TheFreeShapeCoversTheWindowWithItsProgressChipsAndSkipAndEscapeClosesWithNoOutcome) {
    Editor e;
    auto task = e.open(e.photo(fixturePhoto({1600, 1200})), CropShape::free, 2, 3);
    QQuickItem* screen = e.find("cropScreen");
    EXPECT_EQ(screen->size(), QSizeF(800, 700));
    EXPECT_TRUE(e.find("fullScreenSheet")->isVisible());
    EXPECT_EQ(e.find("cropProgress")->property("text").toString(), "Photo 2 of 3");
    EXPECT_TRUE(e.find("cropProgress")->isVisible());
    EXPECT_TRUE(e.find("cropPresets")->isVisible());
    EXPECT_TRUE(e.find("cropSkip")->isVisible());
    EXPECT_EQ(e.find("cropPreset3")->property("label").toString(), "\u20664:3\u2069");
    // The first preset is chosen at the start and leaves the whole photo framed.
    EXPECT_TRUE(e.find("cropPreset0")->property("selected").toBool());
    EXPECT_FALSE(e.find("circleCropPainter")->isVisible());
    // The photo fitted and centred, the frame over all of it.
    EXPECT_EQ(framed(e.model()), QRectF(0, 0, 1600, 1200));

    // A tap on the photo is no dismissal.
    QTest::mouseClick(&e.harness.window(), Qt::LeftButton, {}, e.centreOf(e.find("cropView")));
    e.harness.settle();
    EXPECT_FALSE(task.isReady());
    e.harness.keySettled(Qt::Key_Escape);
    // Checked before runTask, so a screen that failed to close fails here and is not waited for.
    ASSERT_TRUE(task.isReady());
    // No value means the editor was closed without a choice. Skipping is different: it gives back
    // the photo's own path.
    EXPECT_EQ(testing_support::runTask(std::move(task)), std::nullopt);
    EXPECT_EQ(e.find("cropScreen"), nullptr);
    EXPECT_TRUE(e.harness.warnings().isEmpty()) << e.harness.warnings().join("\n").toStdString();
}

TEST(CropScreen, ASinglePhotoHasNoProgressLineAndTheCloseButtonGivesNoOutcome) {
    Editor e;
    // Left at its defaults, photo 1 of 1, which is what hides the progress line.
    auto task = e.open(e.photo(fixturePhoto({800, 600})), CropShape::free);
    EXPECT_FALSE(e.find("cropProgress")->isVisible());
    e.harness.click(e.find("cropClose"));
    e.harness.settle();
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(testing_support::runTask(std::move(task)), std::nullopt);
}

// The photo is taller than wide, so a square frame cannot come from simply framing all of it.
TEST(CropScreen, TheCircleShowsNoChipsNoSkipAndCropsASquare) {
    Editor e;
    auto task = e.open(e.photo(fixturePhoto({1200, 1500})), CropShape::circle);
    EXPECT_FALSE(e.find("cropPresets")->isVisible());
    EXPECT_FALSE(e.find("cropSkip")->isVisible());
    EXPECT_TRUE(e.find("circleCropPainter")->isVisible());
    const QRectF frame = e.model()->frame();
    EXPECT_NEAR(frame.width(), frame.height(), 1e-6);
    // The drag is deliberately uneven, 120 across and 40 up. A frame whose sides moved
    // independently would stop being square.
    e.drag(e.centreOf(e.find("cropHandle3")), {-120, -40});
    EXPECT_NEAR(e.model()->frame().width(), e.model()->frame().height(), 1e-6);
    EXPECT_LT(e.model()->frame().width(), frame.width());
    e.harness.click(e.find("cropDone"));
    // The crop finishes some time after the click, so the test waits for the task and does not
    // expect it at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return task.isReady(); }));
    const std::optional<QString> path = testing_support::runTask(std::move(task));
    ASSERT_TRUE(path);
    const QImage cropped(*path);
    EXPECT_EQ(cropped.width(), cropped.height());
    // 1200 is the photo's full width and so the largest square it holds. The frame was made
    // smaller, so the result must be smaller too.
    EXPECT_LT(cropped.width(), 1200);
    EXPECT_TRUE(e.harness.warnings().isEmpty()) << e.harness.warnings().join("\n").toStdString();
}

TEST(CropScreen, CropWithoutALaidOutPhotoShowsTheFailureAndStays) {
    Editor e;
    // The last argument says that the photo never shows. Otherwise open would wait for a frame
    // that cannot come and fail the test.
    auto task = e.open(e.photo("not a picture"), CropShape::free, 1, 1, false);
    e.harness.settle();
    EXPECT_FALSE(e.model()->hasFrame());
    e.harness.click(e.find("cropDone"));
    e.harness.settle(3);
    QQuickItem* toast = e.find("toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->property("message").toString(), e.t->frameTexts().cropFailed());
    // A failed crop does not end the task, so the user can still skip or close.
    EXPECT_FALSE(task.isReady());
    EXPECT_NE(e.find("cropScreen"), nullptr);
    // Skipping still keeps the photo as it is.
    e.harness.click(e.find("cropSkip"));
    e.harness.settle();
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(testing_support::runTask(std::move(task)), e.dir.filePath("photo.jpg"));
}

// Shrinks the frame with a handle, then zooms the photo under it, and checks after each step which
// pixels are framed. The saved file is checked last, so what was framed is also what was cropped.
TEST(CropScreen, DraggingAHandleAndPinchingChangeWhatIsFramed) {
    // Ours to delete, after the window that saw it.
    const std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
    Editor e;
    auto task = e.open(e.photo(fixturePhoto({1600, 1200})), CropShape::free);
    CropScreenModel* m = e.model();
    const QRectF whole = framed(m);

    // The top-left handle towards the centre: the frame now starts inside the photo.
    e.drag(e.centreOf(e.find("cropHandle0")), {80, 60});
    const QRectF dragged = framed(m);
    EXPECT_GT(dragged.left(), 0);
    EXPECT_GT(dragged.top(), 0);
    // The corner opposite the dragged handle stays where it was.
    EXPECT_EQ(dragged.bottomRight(), whole.bottomRight());

    // Two fingers moving apart zoom in: fewer pixels under the frame.
    const QPoint c = e.centreOf(e.find("cropView"));
    // Touch moves reach the handlers with the next frame.
    QTest::touchEvent(&e.harness.window(), touch.get()).press(0, c - QPoint(40, 0)).press(1, c + QPoint(40, 0));
    e.harness.window().grabWindow();
    // Each finger moves 8 px outwards per step, from 40 to 120 px from the centre, so the distance
    // between them grows from 80 to 240. Both points go in one touch event, which is sent when the
    // temporary sequence is destroyed at the end of the statement.
    for (int i = 1; i <= 10; ++i) {
        QTest::touchEvent(&e.harness.window(), touch.get())
            .move(0, c - QPoint(40 + 8 * i, 0))
            .move(1, c + QPoint(40 + 8 * i, 0));
        e.harness.window().grabWindow();
    }
    QTest::touchEvent(&e.harness.window(), touch.get()).release(0, c - QPoint(120, 0)).release(1, c + QPoint(120, 0));
    e.harness.settle();
    // A loose bound: the fingers end three times as far apart as they began, and the test does not
    // depend on the exact zoom that gives.
    EXPECT_GT(m->geometry().zoom(), 1.2);
    // With the frame the same size on screen, a zoom of 1.2 leaves about 1 / 1.2 = 0.83 of the
    // width, which is under the 0.85 allowed.
    EXPECT_LT(framed(m).width(), dragged.width() * 0.85);

    e.harness.click(e.find("cropDone"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return task.isReady(); }));
    const std::optional<QString> path = testing_support::runTask(std::move(task));
    ASSERT_TRUE(path);
    // The two extra pixels allow for rounding the frame to whole pixels.
    EXPECT_LT(QImage(*path).width(), int(dragged.width() * 0.85) + 2);
}

// Goes through the whole editor without a pointer. The frame is read after each key, so a key that
// does nothing fails at its own step and not just in the final picture.
TEST(CropScreen, TheKeyboardChoosesARatioZoomsPansTurnsAndCrops) {
    Editor e;
    auto task = e.open(e.photo(fixturePhoto({1600, 1200})), CropShape::free);
    CropScreenModel* m = e.model();
    // The photo view has the focus from the start, without a Tab press.
    EXPECT_EQ(e.focused(), "cropView");
    e.tabTo("cropPreset2");  // Square
    e.harness.keySettled(Qt::Key_Space);
    EXPECT_TRUE(e.find("cropPreset2")->property("selected").toBool());
    // The largest square in a 1600 by 1200 photo is 1200 wide, and centring it leaves (1600 -
    // 1200) / 2 = 200 on the left.
    EXPECT_EQ(framed(m), QRectF(200, 0, 1200, 1200));

    e.tabTo("cropView");
    e.harness.keySettled(Qt::Key_Plus);
    EXPECT_GT(m->geometry().zoom(), 1);
    const QRectF zoomed = framed(m);
    // 1200 was the framed width before the zoom; zooming in leaves fewer pixels under the same
    // frame.
    EXPECT_LT(zoomed.width(), 1200);
    e.harness.keySettled(Qt::Key_Right);  // the photo moves right: the frame sees more of its left
    EXPECT_LT(framed(m).left(), zoomed.left());

    e.tabTo("cropRotate");
    e.harness.keySettled(Qt::Key_Space);
    EXPECT_EQ(m->rotation(), 90);
    // Turning the photo keeps the chosen ratio, so the crop below is still a square.
    EXPECT_TRUE(e.find("cropPreset2")->property("selected").toBool());
    e.tabTo("cropDone");
    e.harness.keySettled(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return task.isReady(); }));
    const std::optional<QString> path = testing_support::runTask(std::move(task));
    ASSERT_TRUE(path);
    const QImage cropped(*path);
    // The sides may differ by one pixel, as the frame is rounded to whole pixels.
    EXPECT_NEAR(cropped.width(), cropped.height(), 1);
    EXPECT_TRUE(e.harness.warnings().isEmpty()) << e.harness.warnings().join("\n").toStdString();
}

TEST(PhotoAccessOffSheet, TheCameraAndTheLibraryCases) {
    struct Case {
        const char* code;
        bool camera;
    };
    // The third code has nothing to do with access and shows the photo library's texts, so those
    // are the fallback for a code that is not about the camera.
    for (const Case c :
         {Case{"camera_access_restricted", true}, Case{"photo_access_denied", false}, Case{"picker_failed", false}}) {
        // Adds the code to each failure message, which otherwise would not tell which round
        // failed.
        SCOPED_TRACE(c.code);
        // A new editor for each case: the last one's sheet, root host and folders are gone before
        // the next begins.
        Editor e;
        auto shown = showPhotoAccessOffSheet(&e.asker, std::make_exception_ptr(fw::PlatformError(c.code, "refused")));
        e.harness.settle();
        ASSERT_NE(e.find("photoAccessOffSheet"), nullptr) << e.harness.warnings().join("\n").toStdString();
        EXPECT_EQ(e.find("sheetTitle")->property("text").toString(),
                  c.camera ? e.t->frameTexts().photoCameraOffTitle() : e.t->frameTexts().photoLibraryOffTitle());
        EXPECT_EQ(e.find("sheetMessage")->property("text").toString(), e.t->frameTexts().photoAccessOffBody());
        EXPECT_EQ(e.find("sheetIcon")->property("glyph").toString(), c.camera ? "\U000F05DF" : "\U000F082B");
        EXPECT_EQ(e.find("photoAccessClose")->property("label").toString(), e.t->frameTexts().actionClose());
        e.harness.click(e.find("photoAccessClose"));
        e.harness.settle();
        // Closing the sheet is what finishes the task.
        EXPECT_TRUE(shown.isReady());
        EXPECT_TRUE(e.harness.warnings().isEmpty()) << e.harness.warnings().join("\n").toStdString();
    }
}
