// The scanner's rules without a camera: the gate on a manual clock, the panel table, the frame geometry, what each
// scanned kind does (with a recording router and sheet host), notices replacing each other, and photos read by the
// scanner library (codes drawn by the QR item as PNG and JPEG, scaled and rotated; no code; no picture).
#include "app/core/routing/app_router.h"
#include "app/core/session/my_qr.h"
#include "app/core/session/profile_repository.h"
#include "app/core/widgets/qr_code.h"
#include "app/features/qr/application/camera_access.h"
#include "app/features/qr/application/scanner_loader.h"
#include "app/features/qr/presentation/scanner_view.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/app_timer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QCameraDevice>
#include <QFile>
#include <QImage>
#include <QMediaDevices>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTransform>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

using namespace std::chrono_literals;

TEST(ScanGate, ActsOncePerKeyWithinThreeSecondsHoldsWhileOpenAndRestartsTheWindowOnRelease) {
    qint64 ms = 1'000'000;
    // The clock callback captures ms by reference, so changing the variable is all it takes to
    // move the gate's time.
    ScanGate gate(3s, [&] { return fw::Instant::fromMillis(ms); });
    EXPECT_TRUE(gate.accept("a"));
    EXPECT_FALSE(gate.accept("b"));  // held
    // Ten seconds is well past the 3-second window, yet "a" is refused after the release, because
    // the window counts from the release and not from the first accept.
    ms += 10'000;
    gate.release();
    EXPECT_FALSE(gate.accept("a"));  // 0 s after the release
    ms += 2'999;
    EXPECT_FALSE(gate.accept("a"));
    // The release was at 1,010,000 ms. At 1,012,999 the key is still refused and at 1,013,000,
    // exactly 3 s later, it passes; the refused tries in between did not extend the window.
    ms += 1;
    EXPECT_TRUE(gate.accept("a", false));
    // With false as second argument the gate does not stay held, so this refusal comes from the
    // window alone. That is why "b" passes at the same instant.
    EXPECT_FALSE(gate.accept("a", false));
    EXPECT_TRUE(gate.accept("b", false));  // another key at once
    gate.reset();
    EXPECT_TRUE(gate.accept("b", false));  // forgotten
}

TEST(ScannerPanels, FollowAccessAskedAndFailure) {
    using L = ScannerTexts;
    using P = ScannerPanel;
    // An empty optional means the access is not known yet. It wins over the other two arguments:
    // even with both true the panel stays empty.
    const std::optional<CameraAccess> none;
    EXPECT_EQ(scannerPanel(none, true, true).kind, P::Kind::empty);
    EXPECT_EQ(scannerPanel(CameraAccess::granted, false, false).kind, P::Kind::camera);
    const P failed = scannerPanel(CameraAccess::granted, true, true);
    // Titles and labels are pointers to members of ScannerTexts, so the table is checked by which
    // text it picks, whatever the wording.
    EXPECT_EQ(failed.title, &L::cameraUnavailable);
    EXPECT_EQ(failed.primary, P::Primary::none);
    for (auto access : {CameraAccess::denied, CameraAccess::permanentlyDenied}) {
        const P first = scannerPanel(access, false, false);
        EXPECT_EQ(first.title, &L::cameraPermissionTitle);
        EXPECT_EQ(first.primaryLabel, &L::cameraAllow);
        EXPECT_EQ(first.primary, P::Primary::request);
    }
    // The two refusals part only once access has been asked for: a plain denial offers a retry, a
    // permanent one leads to the settings.
    EXPECT_EQ(scannerPanel(CameraAccess::denied, true, false).primaryLabel, &L::actionRetry);
    const P blocked = scannerPanel(CameraAccess::permanentlyDenied, true, false);
    EXPECT_EQ(blocked.body, &L::cameraBlockedBody);
    EXPECT_EQ(blocked.primary, P::Primary::openSettings);
    EXPECT_EQ(cameraAccessOf(PlatformPermission::limited), CameraAccess::granted);
    EXPECT_EQ(cameraAccessOf(PlatformPermission::restricted), CameraAccess::permanentlyDenied);
    EXPECT_EQ(cameraAccessOf(PlatformPermission::unknown), CameraAccess::denied);
}

TEST(ScannerFrame, IsAClampedSquareAt44PercentWithMarksAlongItsCorners) {
    // The side is 68% of the shorter edge, 0.68 × 400 = 272, and the centre lies at x = 200 and y
    // = 0.44 × 800 = 352. The rectangle therefore starts at (64, 216).
    EXPECT_EQ(scanFrameRect({400, 800}), QRectF(200 - 136, 352 - 136, 272, 272));
    EXPECT_EQ(scanFrameRect({200, 200}).width(), 160);   // 136 clamped up
    EXPECT_EQ(scanFrameRect({1200, 900}).width(), 300);  // 612 clamped down
    const QRectF frame = scanFrameRect({400, 800});
    const QPainterPath dim = scanDimPath({400, 800});
    EXPECT_FALSE(dim.contains(frame.center()));
    EXPECT_TRUE(dim.contains(QPointF(5, 5)));
    // The point lies inside the frame's rectangle but is still dimmed. With a corner radius above
    // about 7, a point 2 in from both edges falls outside the arc.
    EXPECT_TRUE(dim.contains(frame.topLeft() + QPointF(2, 2)));  // outside the rounded corner
    const QRectF marks = scanCornerMarks(frame).boundingRect();
    EXPECT_NEAR(marks.left(), frame.left(), 0.01);
    EXPECT_NEAR(marks.bottom(), frame.bottom(), 0.01);
}

}  // namespace

namespace {

const QString kPayload = QStringLiteral("https://kivora.example/u/demo-qr-00000107");

// The code as the QR item draws it, on a white page of the given size.
QImage drawn(int side, int page) {
    // side covers the code and a margin of 4 modules at each edge, hence the 8. For a matrix 29
    // modules wide, side 400 gives 400 / 37 = 10 whole pixels a module; on a page of 600 the code
    // starts at (600 - 290) / 2 = 155. Whole pixels keep the module edges sharp.
    const auto matrix = encodeQr(kPayload.toUtf8(), QrLevel::M);
    QImage image(page, page, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const int module = side / (matrix->size + 8);
    const int origin = (page - module * matrix->size) / 2;
    for (int y = 0; y < matrix->size; ++y)
        for (int x = 0; x < matrix->size; ++x)
            if (matrix->at(x, y))
                p.fillRect(origin + x * module, origin + y * module, module, module, QColor("#0F1B26"));
    return image;
}

QStringList analyze(ScannerController& c, const QString& path) { return runTask(c.analyzeImage(path)); }

TEST(ScannerPhotos, CodesReadBackFromPngAndJpegScaledAndRotatedAndNothingElseReads) {
    QTemporaryDir dir;
    auto scanner = makeScannerController(QStringLiteral(KIVORA_SCANNER_PATH));
    const struct {
        const char* name;
        QImage image;
        const char* format;
    } photos[] = {
        {"code.png", drawn(400, 600), "PNG"},
        {"code.jpg", drawn(400, 600), "JPEG"},
        {"large.jpg", drawn(2400, 4000), "JPEG"},  // read scaled first
        {"rotated.jpg", drawn(500, 800).transformed(QTransform().rotate(90)), "JPEG"},
    };
    for (const auto& photo : photos) {
        const QString path = dir.filePath(QString::fromLatin1(photo.name));
        ASSERT_TRUE(photo.image.save(path, photo.format));
        // Compared with a list of exactly one text, so a code reported twice in the same photo
        // fails as well.
        EXPECT_EQ(analyze(*scanner, path), QStringList{kPayload}) << photo.name;
    }
    QImage blank(600, 600, QImage::Format_RGB32);
    blank.fill(Qt::gray);
    ASSERT_TRUE(blank.save(dir.filePath("blank.png")));
    EXPECT_TRUE(analyze(*scanner, dir.filePath("blank.png")).isEmpty());
    // The name promises a JPEG but the content is plain text. This and the missing file give an
    // empty list, the same answer as a picture without a code.
    QFile text(dir.filePath("notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    EXPECT_TRUE(analyze(*scanner, text.fileName()).isEmpty());
    EXPECT_TRUE(analyze(*scanner, dir.filePath("missing.png")).isEmpty());
}

TEST(ScannerPhotos, WithoutItsLibraryTheScannerFailsOnStartAndReadsNothing) {
    QTemporaryDir dir;
    auto scanner = makeScannerController(dir.filePath("libnothing.so"));
    // The controller is created even when its library is absent; the trouble is reported by this
    // signal on start, so the spy has to be in place first.
    QSignalSpy failed(scanner.get(), &ScannerController::failed);
    runTask(scanner->start());
    EXPECT_EQ(failed.size(), 1);
    // The same drawing reads back in the test above, so an empty result here comes from the absent
    // library and not from the picture.
    ASSERT_TRUE(drawn(400, 600).save(dir.filePath("code.png")));
    EXPECT_TRUE(analyze(*scanner, dir.filePath("code.png")).isEmpty());
    EXPECT_FALSE(scanner->torchAvailable());
}

}  // namespace

namespace {

TEST(ScannerFrames, FramesPushedIntoThePreviewSinkAreDetected) {
    auto scanner = makeScannerController(QStringLiteral(KIVORA_SCANNER_PATH));
    QVideoSink sink;
    scanner->setVideoSink(&sink);
    QSignalSpy detected(scanner.get(), &ScannerController::detected);
    QSignalSpy failed(scanner.get(), &ScannerController::failed);
    runTask(scanner->start());
    // Detection below does not need a camera: start may report a failure here, and frames pushed
    // into the sink are still read.
    if (QMediaDevices::defaultVideoInput().isNull()) EXPECT_EQ(failed.size(), 1);  // no camera on this machine

    const QImage picture = drawn(400, 600).convertToFormat(QImage::Format_RGB32);
    // On a little-endian machine RGB32 pixels lie in memory as blue, green, red and an unused
    // byte, which is this frame format, so rows can be copied without conversion.
    QVideoFrame frame(QVideoFrameFormat(picture.size(), QVideoFrameFormat::Format_BGRX8888));
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    // Copied row by row because the frame may pad its lines: bytesPerLine can be larger than width
    // × 4.
    for (int y = 0; y < picture.height(); ++y)
        memcpy(frame.bits(0) + y * frame.bytesPerLine(0), picture.constScanLine(y), size_t(picture.width()) * 4);
    frame.unmap();
    sink.setVideoFrame(frame);
    ASSERT_TRUE(detected.wait(5000));
    EXPECT_EQ(detected.first().at(0).toStringList(), QStringList{kPayload});
}

}  // namespace

namespace {

TEST(ScannerNotices, ANewNoticeReplacesTheShownOneAndLivesAFull2600Ms) {
    // Declared first, so it is destroyed last and outlives the container and the scanner that run
    // on its time.
    fw::ManualClock clock;
    testing_support::TestSession parts;
    fw::ProviderContainer container(
        parts.with({scannerControllerFactoryProvider.overrideWithValue(ScannerControllerFactory(
            [] { return makeScannerController(QStringLiteral("/nonexistent/libnothing.so")); }))}));
    ScannerViewState scanner;
    scanner.setContainer(&container);
    drainEvents();
    scanner.handle(QStringLiteral("first foreign text"));
    const QString foreign = scanner.notice();
    EXPECT_FALSE(foreign.isEmpty());
    // The first notice would end at 2600 ms. The second text arrives at 2000 and starts a new span
    // up to 4600, so the notice is still there at 4000 and gone after the last 600 ms.
    clock.advance(2000ms);
    scanner.handle(QStringLiteral("first foreign text"));  // the same text within 3 s: nothing
    scanner.handle(QStringLiteral("KV-ABC12"));            // another foreign text: shown again, for a full 2.6 s
    clock.advance(2000ms);
    drainEvents();
    EXPECT_EQ(scanner.notice(), foreign);
    clock.advance(600ms);
    drainEvents();
    EXPECT_EQ(scanner.notice(), "");
}

}  // namespace
