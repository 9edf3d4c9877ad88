// The system's brightness: its readings, the palette change it follows, and the splash and root app that follow it.
#include "app/core/platform/system_brightness.h"
#include "app/app_entry.h"
#include "app/core/offline/local_db.h"
#include "app/core/outbox/application/outbox_background.h"
#include "app/core/startup/boot_app.h"
#include "app/core/theme/app_theme_mode.h"
#include "app/core/theme/theme_controller.h"
#include "framework/async/completer.h"
#include "framework/providers/view_model.h"
#include "tests/app/features/shell/root_fixture.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_task.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Light text on a dark window. Each call builds an equal palette, which the test for a repeated
// palette relies on.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    return p;
}

// Puts the application's palette back, whatever the test did.
struct PaletteGuard {
    // Read when the guard is constructed, so the guard has to stand before the first setPalette()
    // of a test.
    QPalette original = QGuiApplication::palette();
    ~PaletteGuard() { QGuiApplication::setPalette(original); }
};

}  // namespace

// The type counts as well as the value. A missing value and the text "0" would both convert to the
// integer 0, yet neither may read as dark, while signed and unsigned zero both do.
TEST(SystemBrightness, AppsUseLightThemeIsDarkOnlyForTheNumberZero) {
    struct Case {
        QVariant value;
        bool dark;
    } cases[] = {
        {QVariant(), false},  // missing
        {QVariant(0), true},  // REG_DWORD 0
        {QVariant(1), false},
        {QVariant(0u), true},
        {QVariant(qulonglong(2)), false},
        {QVariant(QStringLiteral("0")), false},  // not a DWORD
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemBrightness::darkFromAppsUseLightTheme(c.value), c.dark) << c.value.toString().toStdString();
}

TEST(SystemBrightness, FollowsTheApplicationPalette) {
    PaletteGuard guard;
    // One instance serves the whole process, so a test has to leave it reading light for the next
    // one.
    SystemBrightness& brightness = SystemBrightness::instance();
    // The counts below need a light palette at the start; from a dark one the first change would
    // not be a change.
    EXPECT_FALSE(SystemBrightness::darkFromPalette(guard.original));
    EXPECT_FALSE(brightness.isDark());
    QSignalSpy changes(&brightness, &SystemBrightness::darkChanged);

    QGuiApplication::setPalette(darkPalette());
    EXPECT_TRUE(brightness.isDark());
    QGuiApplication::setPalette(darkPalette());  // the same again: no change
    EXPECT_EQ(changes.count(), 1);

    QGuiApplication::setPalette(guard.original);
    EXPECT_FALSE(brightness.isDark());
    EXPECT_EQ(changes.count(), 2);
}

TEST(SystemBrightness, TheSplashIsDarkFromItsFirstFrame) {
    PaletteGuard guard;
    QGuiApplication::setPalette(darkPalette());
    fw::Completer<AppBoot> never;  // the boot stays on the splash
    qml_support::QmlHarness harness;
    // The splash's property is read with no settle in between, so it shows the value the splash
    // was created with and not a later correction.
    QQuickItem* main = mountApp(harness.engine(), harness.window(), true,
                                [never]() -> QCoro::Task<AppBoot> { co_return co_await never.wait(); });
    ASSERT_NE(main, nullptr);
    auto* splash = main->findChild<QQuickItem*>("bootSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->property("dark").toBool());

    QGuiApplication::setPalette(guard.original);
    EXPECT_FALSE(splash->property("dark").toBool());
    // The item goes before the boot is failed, so no mounted app is left to react to the failure.
    delete main;
    // End the boot that never came, so its frame does not outlive the test.
    never.fail(std::make_exception_ptr(std::runtime_error("test over")));
    // Lets the waiting coroutine resume with the exception and run to its end.
    testing_support::drainEvents();
}

TEST(SystemBrightness, TheRootAppFollowsItOnlyInTheSystemLook) {
    PaletteGuard guard;
    root_testing::RootFixture f;
    BootApp boot(nullptr, [prefs = f.prefs]() -> QCoro::Task<AppBoot> {
        co_return AppBoot{prefs, nullptr, LocalDb::openAt(":memory:"), std::make_shared<OutboxBackground>()};
    });
    // The boot runs as a coroutine, and ready() is checked only after its pending steps have had
    // their turn.
    testing_support::drainEvents();
    ASSERT_TRUE(boot.ready());

    qml_support::QmlHarness harness;
    // Set before Main.qml is loaded, so the container is in place when the QML is created.
    fw::setEngineContainer(&harness.engine(), f.c.get());
    ASSERT_NE(harness.load(qml_support::kivoraQml("Main.qml"),
                           {{"boot", QVariant::fromValue<QObject*>(&boot)},
                            {"systemBrightness", QVariant::fromValue<QObject*>(&SystemBrightness::instance())}}),
              nullptr)
        << harness.warnings().join("\n").toStdString();
    harness.settle();
    QQuickItem* app = harness.find("kivoraApp");
    ASSERT_NE(app, nullptr);
    // Settles before each reading, because a change of palette or mode may still be on its way to
    // the root item.
    auto appDark = [&] {
        harness.settle();
        return app->property("dark").toBool();
    };
    EXPECT_FALSE(appDark());

    QGuiApplication::setPalette(darkPalette());
    EXPECT_TRUE(appDark());
    EXPECT_TRUE(ThemeController::instance().isDark());

    testing_support::runTask(f.c->read(appThemeModeProvider.notifier())->set(ThemeMode::light));
    EXPECT_FALSE(appDark());
    // The palette is already dark, so setting dark alone would change nothing. Going to light and
    // back makes two real changes that the forced look has to ignore.
    QGuiApplication::setPalette(guard.original);
    QGuiApplication::setPalette(darkPalette());
    EXPECT_FALSE(appDark());  // a forced light look ignores the system

    // Going back to the system look must pick up the dark palette already in place, with no new
    // palette change to announce it.
    testing_support::runTask(f.c->read(appThemeModeProvider.notifier())->set(ThemeMode::system));
    EXPECT_TRUE(appDark());
    QGuiApplication::setPalette(guard.original);
    EXPECT_FALSE(appDark());
    EXPECT_FALSE(ThemeController::instance().isDark());
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    // The controller is shared by the process and outlives this test, so it is left light.
    ThemeController::instance().setDark(false, false);
}

TEST(SystemBrightness, ReadsAgainWhenTheApplicationBecomesActive) {
    // A reading that changed without any notice, as a registry value does.
    bool systemDark = false;
    SystemBrightness& brightness = SystemBrightness::instance();
    // The reader takes the palette's place as the source. It refers to a local variable, so it has
    // to be removed before the test returns.
    brightness.setReaderForTests([&systemDark] { return systemDark; });
    systemDark = true;
    EXPECT_FALSE(brightness.isDark());

    // The offscreen platform does not move the application's state: announce it as the system would.
    auto* app = qobject_cast<QGuiApplication*>(QGuiApplication::instance());
    emit app->applicationStateChanged(Qt::ApplicationInactive);
    // Losing focus does not cause a reading; the value from before is kept.
    EXPECT_FALSE(brightness.isDark());
    emit app->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(brightness.isDark());

    // An empty function brings back the normal source, and the next line shows that the value is
    // read again at once, without waiting for an activation.
    brightness.setReaderForTests({});
    EXPECT_FALSE(brightness.isDark());
}
