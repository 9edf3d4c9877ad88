// The scanner view with real input: its panels by the camera's state and reached by keyboard, "From a photo" with a
// fake picker opening the result sheet for a person code, a photo without a code giving its notice, and a camera
// that cannot start turning into the camera-unavailable panel.
#include "app/core/widgets/qr_code.h"
#include "app/features/qr/application/camera_access.h"
#include "app/features/qr/application/scanner_loader.h"
#include "app/features/qr/presentation/scanner_view.h"
#include "framework/platform/photo_picker.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// The view runs over a fake camera permission and a fake photo picker, while photos are decoded by
// the controller that makeScannerController builds. A test sets the fakes' answers first and then
// calls Stage::load(), because the view checks the permission as it loads. The permission fake
// keeps the current status apart from the answer to a request, so a test can start in one state
// and move to another when a button asks again. The root sheet host is shared by the process and
// is cleared when the Stage ends.
class Permission : public CameraPermissionService {
public:
    CameraAccess status_ = CameraAccess::denied;
    CameraAccess answer = CameraAccess::denied;
    int requests = 0;
    QCoro::Task<CameraAccess> status() override { co_return status_; }
    QCoro::Task<CameraAccess> request() override {
        ++requests;
        co_return answer;
    }
    QCoro::Task<bool> openSettings() override { co_return false; }
};

// Ignores the pick's arguments and returns the list as it stands at that moment, so a test can
// change the photo between two clicks.
class Picker : public fw::PhotoPicker {
public:
    QStringList files;
    QCoro::Task<QStringList> pick(bool, int, QString) override { co_return files; }
};

// Draws each dark module as a 10 pixel square, starting 60 pixels in: module (2, 0) covers x 80 to
// 89 and y 60 to 69. The white border at the left and top is thus six modules wide, above the four
// that the QR standard asks for. A matrix of up to 48 modules keeps the same border on the other
// two sides, since 60 + 480 + 60 = 600.
QString savedCode(const QTemporaryDir& dir, const QString& payload) {
    const auto matrix = encodeQr(payload.toUtf8(), QrLevel::M);
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < matrix->size; ++y)
        for (int x = 0; x < matrix->size; ++x)
            if (matrix->at(x, y)) p.fillRect(60 + x * 10, 60 + y * 10, 10, 10, Qt::black);
    p.end();
    const QString path = dir.filePath(QStringLiteral("code.png"));
    image.save(path);
    return path;
}

// The owner is declared before the harness and so outlives it. The context takes addresses from
// both and must follow them.
struct Stage {
    QObject owner;
    QmlHarness harness{QSize(800, 700)};
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    std::shared_ptr<Permission> permission = std::make_shared<Permission>();
    std::shared_ptr<Picker> picker = std::make_shared<Picker>();
    FixtureScope* scope = nullptr;
    fw::SheetHost* host = nullptr;
    QQuickItem* view = nullptr;
    ScannerViewState* model = nullptr;

    Stage() {
        scope = new FixtureScope(
            context,
            {
                cameraPermissionProvider.overrideWithValue(std::shared_ptr<CameraPermissionService>(permission)),
                fw::photoPickerProvider.overrideWithValue(std::shared_ptr<fw::PhotoPicker>(picker)),
                scannerControllerFactoryProvider.overrideWithValue(ScannerControllerFactory(
                    [] { return makeScannerController(QStringLiteral(KIVORA_SCANNER_PATH)); })),
            });
        scope->signIn(fixtureUser());
        host = new fw::SheetHost(scope);
        fw::setRootSheetHost(host);
    }
    ~Stage() { fw::setRootSheetHost(nullptr); }
    // Kept out of the constructor so that a test can set the permission first; as a void function
    // it can also use ASSERT_*.
    void load() {
        model = new ScannerViewState(scope);
        model->setL10nScope(L10nScope::of(&harness.engine()));
        model->setContainer(&scope->container());
        view = harness.load(kivoraQml("Qr/ScannerView.qml"), {{"model", QVariant::fromValue<QObject*>(model)}});
        ASSERT_NE(view, nullptr) << harness.warnings().join("\n").toStdString();
        view->setSize(QSizeF(800, 700));
        harness.window().requestActivate();
        // Key presses and active focus depend on the window being active, so the keyboard test
        // cannot start before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
    }
    QString title() { return findItem(view, "scannerPanelTitle")->property("text").toString(); }
};

TEST(ScannerViewOnScreen, PanelsFollowTheCameraStateAndTheirButtonsAreReachedByKeyboard) {
    Stage s;
    s.permission->answer = CameraAccess::denied;
    s.load();
    // The first check asked once on its own and was denied.
    EXPECT_EQ(s.permission->requests, 1);
    EXPECT_EQ(s.title(), "Camera access was denied");
    QQuickItem* retry = findItem(s.view, "scannerPanelPrimary");
    EXPECT_EQ(retry->property("label").toString(), "Try again");

    // Changed before the button is pressed, so the second request gets the new answer and the
    // panel moves from "Try again" to "Open settings".
    s.permission->answer = CameraAccess::permanentlyDenied;
    QTest::keyClick(&s.harness.window(), Qt::Key_Tab);
    s.harness.settle();
    // One Tab must land on the panel's main button; otherwise Space would press something else.
    ASSERT_TRUE(retry->hasActiveFocus());
    s.harness.keySettled(Qt::Key_Space);
    EXPECT_EQ(s.permission->requests, 2);
    EXPECT_EQ(
        findItem(s.view, "scannerPanelBody")->property("text").toString(),
        "Camera access is off in your phone's settings. Turn it on and come back, or read the code from a photo.");
    EXPECT_EQ(findItem(s.view, "scannerPanelPrimary")->property("label").toString(), "Open settings");
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(ScannerViewOnScreen, FromAPhotoOpensThePersonsSheetAndAPhotoWithoutACodeSaysSo) {
    Stage s;
    QTemporaryDir dir;
    s.load();
    QSignalSpy opened(s.host, &fw::SheetHost::openRequested);
    s.picker->files = {savedCode(dir, QStringLiteral("kivora://u/demo-qr-00000107"))};
    QQuickItem* photo = findItem(s.view, "scanFromPhoto");
    ASSERT_NE(photo, nullptr);
    s.harness.click(photo);
    // Picking and decoding finish after the click returns, so this runs the event loop for up to
    // five seconds until the sheet is requested.
    ASSERT_TRUE(opened.wait(5000));
    EXPECT_EQ(opened.last().at(2).toMap().value("token").toString(), "demo-qr-00000107");
    // Ends the first result before the next photo is picked.
    s.host->finishDismissed(opened.last().at(0).toInt());
    s.harness.settle();

    // A valid picture with nothing in it, so the notice comes from finding no code and not from a
    // file that cannot be read.
    QImage blank(300, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    blank.save(dir.filePath("blank.png"));
    s.picker->files = {dir.filePath("blank.png")};
    s.harness.click(photo);
    QTRY_COMPARE(s.model->notice(), "No QR code found in this photo.");
}

TEST(ScannerViewOnScreen, ACameraThatCannotStartShowsTheUnavailablePanel) {
    Stage s;
    // Set before loading, so the first check finds access granted and the panel below can only
    // come from the camera's failure.
    s.permission->status_ = CameraAccess::granted;
    s.load();
    // This machine has no camera (or the test stands in for one that fails): the view turns into the panel.
    s.model->cameraFailed();
    s.harness.settle();
    EXPECT_EQ(s.title(), "The camera isn't available. You can read the code from a photo.");
    // Asking again would not help here, so the main button is hidden and the photo remains as the
    // way to read a code.
    EXPECT_FALSE(findItem(s.view, "scannerPanelPrimary")->isVisible());
    EXPECT_TRUE(findItem(s.view, "scanFromPhoto")->isVisible());
}

}  // namespace
