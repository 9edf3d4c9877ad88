// Motion, layout mode and haptics as QML reads them.
#include "framework/platform/haptics.h"
#include "framework/platform/motion_settings.h"
#include "framework/providers/view_model.h"
#include "framework/ui/layout_mode.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// Puts reduced motion back off, whatever the test did.
struct ReducedMotion {
    // The flag lives in one process-wide instance, so a test that left it on would zero the
    // durations of later tests. The destructor writes false rather than the earlier value, so an
    // inner guard would also switch off an outer one.
    explicit ReducedMotion(bool on) { fw::MotionSettings::instance().setReduced(on); }
    ~ReducedMotion() { fw::MotionSettings::instance().setReduced(false); }
};

// Returns null when the QML does not compile, after recording the error text as a failure, so
// callers still need their own ASSERT_TRUE before using the object. The engine must outlive the
// result, hence its earlier declaration in each test.
std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& qml) {
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/platform_bridge_test.qml")));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    return object;
}

}  // namespace

// NaN compares false with everything, so a test written as width >= 900 gives compact, while the
// negation of width < 900 would give desktop.
TEST(LayoutMode, DesktopFromNineHundredAndCompactForNaN) {
    const struct {
        double width;
        bool desktop;
    } cases[] = {{0, false},
                 {899.99, false},
                 {900, true},
                 {1280, true},
                 {-1, false},
                 {std::numeric_limits<double>::quiet_NaN(), false},
                 {std::numeric_limits<double>::infinity(), true}};
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto object = create(
        engine, "import QtQml\nimport Kivora.Ui\nQtObject { function at(w) { return LayoutMode.isDesktop(w) } }");
    ASSERT_TRUE(object);
    for (const auto& c : cases) {
        EXPECT_EQ(fw::isDesktopLayout(c.width), c.desktop) << c.width;
        QVariant result;
        // Untyped QML functions take and return QVariant, so both arguments must be passed as that
        // type for the method to be found.
        QMetaObject::invokeMethod(object.get(), "at", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, c.width));
        EXPECT_EQ(result.toBool(), c.desktop) << c.width;
    }
}

TEST(Motion, DurationsAreZeroWhileReducedAndTheFlagReachesQml) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The comma expression reads Motion.reduced only to make the binding depend on it, then yields
    // the call's result. The binding therefore runs again when the flag changes.
    auto object = create(engine, R"(
        import QtQml
        import Kivora.Ui
        QtObject {
            property bool reduced: Motion.reduced
            property int standard: Motion.reduced, Motion.of()
            property int press: Motion.reduced, Motion.of(120)
        })");
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->property("reduced").toBool());
    EXPECT_EQ(object->property("standard").toInt(), 250);
    EXPECT_EQ(object->property("press").toInt(), 120);

    QSignalSpy changes(&fw::MotionSettings::instance(), &fw::MotionSettings::reducedChanged);
    {
        ReducedMotion reduced(true);
        EXPECT_TRUE(object->property("reduced").toBool());
        EXPECT_EQ(object->property("standard").toInt(), 0);
        EXPECT_EQ(object->property("press").toInt(), 0);
        fw::MotionSettings::instance().setReduced(true);  // unchanged: no signal
        EXPECT_EQ(changes.count(), 1);
    }
    // Leaving the block ran the guard's destructor: one signal for on, none for the repeated set,
    // one for off.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(object->property("press").toInt(), 120);
    EXPECT_EQ(fw::motionDuration(true, 750), 0);
    EXPECT_EQ(fw::motionDuration(false, 750), 750);
}

TEST(Haptics, QmlRequestsReachTheContainersHapticsAndNothingPlaysWithoutOne) {
    auto recorder = std::make_shared<fw::RecordingHaptics>();
    fw::ProviderContainer container({fw::hapticsProvider.overrideWithValue(recorder)});
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto object = create(engine, R"(
        import QtQml
        import Kivora.Ui
        QtObject { function press() { Haptics.selection() } function fail() { Haptics.heavy() } function ok() { Haptics.medium() } })");
    ASSERT_TRUE(object);
    // Were this press queued for later, the recorder would hold five entries instead of the four
    // expected below.
    QMetaObject::invokeMethod(object.get(), "press");  // no container yet: nothing, no failure
    fw::setEngineContainer(&engine, &container);
    for (const char* method : {"press", "ok", "fail", "press"}) QMetaObject::invokeMethod(object.get(), method);
    // Clears the engine's pointer to a container that is local to this test.
    fw::setEngineContainer(&engine, nullptr);
    EXPECT_EQ(recorder->played, (QList<fw::HapticKind>{fw::HapticKind::selection, fw::HapticKind::medium,
                                                       fw::HapticKind::heavy, fw::HapticKind::selection}));
    // The default of this build plays nothing and never fails.
    fw::ProviderContainer plain;
    plain.read(fw::hapticsProvider)->selection();
}
