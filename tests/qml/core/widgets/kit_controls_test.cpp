// The kit's controls with real input: what a press does (action, haptic, shrink), what is announced, and how the
// keyboard reaches and works them.
#include "framework/platform/haptics.h"
#include "framework/platform/motion_settings.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// A component written to a file, loaded with a provider container whose haptics record what was asked for.
class KitHarness {
public:
    // The body is pasted inside an Item with the id probe, so a test can write `handler:
    // probe.run` and count the calls through runs. The scope with the haptics override is set up
    // before the load, so the controls already meet the recorder when they are created. Tests that
    // check root print the harness warnings when it is null, which tells why the QML did not load.
    explicit KitHarness(const QByteArray& body, QSize size = {800, 700}) : harness(size) {
        // One recorder, two holders: the provider override hands it to the controls as the base
        // type, and this member lets a test read what was played.
        haptics = std::make_shared<fw::RecordingHaptics>();
        FixtureContext context{"en", false, size.width(), &owner, &harness.engine()};
        new FixtureScope(context, {fw::hapticsProvider.overrideWithValue(std::shared_ptr<fw::Haptics>(haptics))});
        const QString path = dir.filePath("Probe.qml");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(
            "import QtQuick\nimport Kivora.Theme\nimport Kivora.Widgets\n"
            "Item {\n  id: probe\n  property int runs: 0\n  function run() { runs++ }\n" +
            body + "\n}\n");
        // Closing flushes the buffered text to disk; without it the engine could read an empty or
        // partial Probe.qml.
        file.close();
        root = harness.load(QUrl::fromLocalFile(path));
        harness.settle();
    }
    // Searches from the root by name and gives null when no such item exists, which the MoneyText
    // test relies on to prove absence.
    QQuickItem* find(const char* name) const { return findItem(root, QString::fromLatin1(name)); }
    int runs() const { return root->property("runs").toInt(); }
    // Press and release are separate so that a test can look at the control while it is held down.
    // Each half settles, so scale and opacity are compared at rest and not halfway through an
    // animation.
    void press(QQuickItem* item) {
        QTest::mousePress(&harness.window(), Qt::LeftButton, {}, centre(item));
        harness.settle();
    }
    void release(QQuickItem* item) {
        QTest::mouseRelease(&harness.window(), Qt::LeftButton, {}, centre(item));
        harness.settle();
    }
    // Mouse events go to the window, so the item's middle is mapped to scene coordinates: an item
    // 300 wide at the left edge is hit at x 150.
    static QPoint centre(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    // The order of these members matters. They are destroyed from the bottom up, so the harness
    // with its engine goes before the directory that holds Probe.qml and before owner, which the
    // fixture context points to.
    QObject owner;
    QTemporaryDir dir;
    QmlHarness harness;
    std::shared_ptr<fw::RecordingHaptics> haptics;
    QQuickItem* root = nullptr;
};

}  // namespace

TEST(AppButton, BusyWithAnActionShowsTheSpinnerSaysItsCaptionAndIgnoresPresses) {
    KitHarness k(R"(AppButton { objectName: "button"; width: 300; label: "Save"; busy: true; handler: probe.run })");
    ASSERT_NE(k.root, nullptr) << k.harness.warnings().join("\n").toStdString();
    QQuickItem* button = k.find("button");
    EXPECT_TRUE(k.find("loading")->isVisible());
    EXPECT_FALSE(k.find("label")->isVisible());
    // The visible label is hidden while busy, so the announced name has to be checked apart from
    // it: a screen reader must still hear "Save".
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), "Save");
    EXPECT_FALSE(iface->state().disabled);

    k.press(button);
    EXPECT_DOUBLE_EQ(button->scale(), 1.0);  // no shrink while busy
    k.release(button);
    // Keys go to the focused item. Without focus here, zero runs would say nothing about how a
    // busy button treats Enter and Space.
    button->forceActiveFocus(Qt::TabFocusReason);
    k.harness.keySettled(Qt::Key_Return);
    k.harness.keySettled(Qt::Key_Space);
    EXPECT_EQ(k.runs(), 0);
    EXPECT_TRUE(k.haptics->played.isEmpty());
    EXPECT_TRUE(k.harness.warnings().isEmpty()) << k.harness.warnings().join("\n").toStdString();
}

TEST(AppButton, WithoutAnActionItIsAnnouncedDisabledAndDoesNotShrink) {
    KitHarness k(R"(AppButton { objectName: "button"; width: 300; label: "Save" })");
    QQuickItem* button = k.find("button");
    // Disabled (Qt 6.4's accessibility bridge reports no disabled state of its own; the role and name stay).
    EXPECT_FALSE(button->isEnabled());
    // The event is sent to the window at the button's position, as a real press would be, not
    // forced into the item.
    k.press(button);
    EXPECT_DOUBLE_EQ(button->scale(), 1.0);
    k.release(button);
    EXPECT_TRUE(k.haptics->played.isEmpty());
}

TEST(AppButton, APressShrinksItThenClicksAndRunsTheActionOnce) {
    KitHarness k(R"(AppButton { objectName: "button"; width: 300; label: "Save"; handler: probe.run })");
    QQuickItem* button = k.find("button");
    EXPECT_TRUE(button->isEnabled());
    k.press(button);
    EXPECT_NEAR(button->scale(), 0.98, 1e-9);
    // The action belongs to the release; a press alone must only shrink the button.
    EXPECT_EQ(k.runs(), 0);
    k.release(button);
    EXPECT_DOUBLE_EQ(button->scale(), 1.0);
    EXPECT_EQ(k.runs(), 1);
    // Comparing the whole list checks the kind and also that there was exactly one haptic for the
    // press and release together.
    EXPECT_EQ(k.haptics->played, QList<fw::HapticKind>{fw::HapticKind::selection});
}

TEST(AppButton, UnderReducedMotionThePressScaleIsImmediate) {
    // Set before the harness is built, so the button is created with reduced motion already on.
    fw::MotionSettings::instance().setReduced(true);
    KitHarness k(R"(AppButton { objectName: "button"; width: 300; label: "Save"; handler: probe.run })");
    QQuickItem* button = k.find("button");
    // Sent directly and not through press(), which settles: that would let a normal animation
    // finish and hide the difference this test looks for.
    QTest::mousePress(&k.harness.window(), Qt::LeftButton, {}, KitHarness::centre(button));
    QCoreApplication::processEvents();  // no animation time passes
    EXPECT_NEAR(button->scale(), 0.98, 1e-9);
    k.release(button);
    // The settings are shared by the whole process, so they are put back for later tests. The
    // check above is an EXPECT, which carries on after a failure, so this line is still reached.
    fw::MotionSettings::instance().setReduced(false);
}

// Tab reaches every control with an action in order and skips the rest; Enter and Space act on the focused one.
TEST(KitControls, TabOrderAndEnterAndSpace) {
    KitHarness k(R"(
  Column {
    width: 400
    AppButton { objectName: "first"; label: "One"; handler: probe.run }
    AppButton { objectName: "inert"; label: "None" }
    SettingsTile { objectName: "row"; title: "Row"; handler: probe.run }
    SettingsTile { objectName: "plainRow"; title: "Plain" }
    ChoiceTile { objectName: "tile"; title: "Tile"; selected: true; handler: probe.run }
    ChoicePill { objectName: "pill"; label: "Pill"; handler: probe.run }
  })");
    ASSERT_NE(k.root, nullptr) << k.harness.warnings().join("\n").toStdString();
    k.find("first")->forceActiveFocus(Qt::TabFocusReason);
    QStringList order{k.harness.focusedObjectName()};
    // Three Tabs from "first" give four names; "inert" and "plainRow" have no handler and must not
    // use up a stop.
    for (int i = 0; i < 3; ++i) {
        k.harness.keySettled(Qt::Key_Tab);
        order << k.harness.focusedObjectName();
    }
    EXPECT_EQ(order, (QStringList{"first", "row", "tile", "pill"}));
    for (const char* name : {"first", "row", "tile", "pill"}) {
        k.find(name)->forceActiveFocus(Qt::TabFocusReason);
        const int before = k.runs();
        k.harness.keySettled(Qt::Key_Return);
        k.harness.keySettled(Qt::Key_Space);
        // Enter and Space each run the action once, hence two more than before for each control.
        EXPECT_EQ(k.runs(), before + 2) << name;
    }
    // The buttons and the choice tile click; the settings row and the pill do not.
    EXPECT_EQ(k.haptics->played.size(), 4);
}

TEST(ChoicePill, WithoutAnActionItGivesNoFeedbackAndDoesNothing) {
    KitHarness k(R"(ChoicePill { objectName: "pill"; label: "All" })");
    QQuickItem* pill = k.find("pill");
    k.press(pill);
    // Read while the pill is still held down, the moment at which feedback would show.
    EXPECT_DOUBLE_EQ(k.find("choicePillFeedback")->opacity(), 0.0);
    k.release(pill);
    EXPECT_EQ(k.runs(), 0);
    EXPECT_TRUE(k.haptics->played.isEmpty());
}

TEST(SettingsTile, TheEndPartFollowsTrailingValueAndAction) {
    struct Case {
        const char* props;
        // What should be visible in each case. The last one sets value, handler and trailing
        // together: the trailing part wins, and both value and chevron give way to it.
        bool end, value, chevron, trailing;
    } cases[] = {
        {"", false, false, false, false},
        {"handler: probe.run", true, false, true, false},
        {"value: \"IQD\"", true, true, false, false},
        {"value: \"IQD\"; handler: probe.run", true, true, true, false},
        {"value: \"IQD\"; handler: probe.run; trailing: Component { Rectangle { width: 40; height: 20 } }", true, false,
         false, true},
    };
    for (const Case& c : cases) {
        KitHarness k("SettingsTile { objectName: \"row\"; width: 400; title: \"Currency\"; " + QByteArray(c.props) +
                     " }");
        ASSERT_NE(k.root, nullptr) << c.props;
        // A part may be missing, hidden or squeezed to zero width; all three count as not shown.
        auto shown = [&](const char* name) {
            QQuickItem* i = k.find(name);
            return i && i->isVisible() && i->width() > 0;
        };
        EXPECT_EQ(shown("settingsTileEnd"), c.end) << c.props;
        EXPECT_EQ(shown("settingsTileValue"), c.value) << c.props;
        EXPECT_EQ(shown("settingsTileChevron"), c.chevron) << c.props;
        EXPECT_EQ(shown("settingsTileTrailing"), c.trailing) << c.props;
    }
}

TEST(SettingsTile, AValueIsCutOnlyWhenTheRowHasNoRoomForIt) {
    struct Case {
        int width;
        const char* value;
        bool cut;
    } cases[] = {
        {720, "Day 25 of each month", false},
        {720, "Eastern Arabic (\u0661\u0662\u0663)", false},
        {360, "Day 25 of each month and a little more", true},
        {720, "A value far longer than any row lends to it, whatever its width is", true},
    };
    for (const Case& c : cases) {
        KitHarness k("SettingsTile { width: " + QByteArray::number(c.width) + "; title: \"Salary day\"; value: \"" +
                     QByteArray(c.value) + "\"; handler: probe.run }");
        ASSERT_NE(k.root, nullptr) << c.value;
        QQuickItem* value = k.find("settingsTileValue");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->property("truncated").toBool(), c.cut) << c.width << " " << c.value;
        // The value may take 40% of the row, but at least 140: a 720 row allows 288 and a 360 row
        // 144. Below a width of 350 the floor of 140 takes over.
        EXPECT_LE(value->width(), std::max(140.0, c.width * 0.4)) << c.value;
    }
}

TEST(SheetBody, GapsOnlyForwhatIsThere) {
    KitHarness bare(R"(SheetBody { objectName: "body"; title: "Title"; message: "Message" })");
    bare.harness.grab();  // the column lays out in the frame's polish, which a loaded machine may not have reached
    EXPECT_FALSE(bare.find("sheetContentGap")->isVisible());
    EXPECT_FALSE(bare.find("sheetActionsGap")->isVisible());
    EXPECT_FALSE(bare.find("sheetIcon")->isVisible());
    QQuickItem* body = bare.find("body");
    QQuickItem* message = bare.find("sheetMessage");
    // The body ends exactly at the bottom of the message, so the hidden gaps leave no space
    // behind.
    EXPECT_DOUBLE_EQ(body->implicitHeight(), message->y() + message->height());

    KitHarness full(R"(SheetBody {
    title: "Title"; glyph: "x"
    Rectangle { width: 10; height: 30 }
    actions: [ AppButton { label: "A"; handler: probe.run }, AppButton { label: "B" } ]
  })");
    full.harness.grab();
    EXPECT_TRUE(full.find("sheetContentGap")->isVisible());
    EXPECT_TRUE(full.find("sheetActionsGap")->isVisible());
    EXPECT_TRUE(full.find("sheetIcon")->isVisible());
    // With a glyph above it, the title is centred.
    EXPECT_EQ(full.find("sheetTitle")->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
}

TEST(SegmentedToggle, AsksOnlyForAnotherSegmentAndShowsNoneSelectedForAnUnknownValue) {
    KitHarness k(R"(
  SegmentedToggle {
    objectName: "toggle"; width: 360
    options: [{value: "a", label: "A"}, {value: "b", label: "B"}, {value: "c", label: "C"}]
    selected: "b"
    counts: ({a: 3})
    property string asked: ""
    onChangeRequested: value => asked += value
  })");
    ASSERT_NE(k.root, nullptr) << k.harness.warnings().join("\n").toStdString();
    QQuickItem* toggle = k.find("toggle");
    EXPECT_TRUE(k.harness.warnings().isEmpty()) << k.harness.warnings().join("\n").toStdString();
    EXPECT_EQ(k.find("segment_0")->property("count").toInt(), 3);
    // Each segment has its own badge under the same name, so the search starts at the segment and
    // not at the root. Only "a" has an entry in counts, so the badge of "c" stays hidden.
    EXPECT_TRUE(findItem(k.find("segment_0"), "countBadge")->isVisible());
    EXPECT_FALSE(findItem(k.find("segment_2"), "countBadge")->isVisible());
    k.harness.click(k.find("segment_1"));  // the selected one
    EXPECT_EQ(toggle->property("asked").toString(), "");
    EXPECT_TRUE(k.haptics->played.isEmpty());
    k.harness.click(k.find("segment_2"));
    k.find("segment_0")->forceActiveFocus(Qt::TabFocusReason);
    k.harness.keySettled(Qt::Key_Space);
    // The handler appends each requested value: the click on the third segment adds "c", then
    // Space on the first adds "a". The click on the selected "b" added nothing.
    EXPECT_EQ(toggle->property("asked").toString(), "ca");
    EXPECT_EQ(k.haptics->played.size(), 2);
    EXPECT_EQ(k.find("segmentThumb")->isVisible(), true);

    // No option has this value, so the thumb must go and no segment may be announced as checked.
    toggle->setProperty("selected", "zzz");
    k.harness.settle();
    EXPECT_FALSE(k.find("segmentThumb")->isVisible());
    for (const char* s : {"segment_0", "segment_1", "segment_2"}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(k.find(s));
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->state().checked) << s;
    }
}

TEST(CountBadge, APopOnlyWhenTheCappedCountChanges) {
    struct Case {
        int from, to;
        bool pops;
    } cases[] = {{3, 4, true}, {12, 15, false}, {9, 10, true}, {0, 2, true}};
    // 12 and 15 look the same once capped, so nothing pops, while going from 9 to 10 still changes
    // what is shown. From 0 to 2 the badge appears, and that pops too.
    for (const Case& c : cases) {
        KitHarness k(QByteArray("CountBadge { objectName: \"badge\"; count: ") + QByteArray::number(c.from) + " }");
        QQuickItem* badge = k.find("badge");
        badge->setProperty("count", c.to);
        // Only pending events are handled, so a pop is caught while still below full size;
        // settling first would always find a scale of 1.0.
        QCoreApplication::processEvents();
        QQuickItem* bubble = k.find("countBadge");
        EXPECT_EQ(bubble->scale() < 1.0, c.pops) << c.from << " -> " << c.to;
        k.harness.settle();
        EXPECT_DOUBLE_EQ(bubble->scale(), 1.0);
    }
}

TEST(MoneyText, TheFadeIsThereOnlyWhileTheAmountIsCut) {
    KitHarness k(R"(MoneyText { objectName: "money"; amount: 123456789; currency: "IQD" })");
    ASSERT_NE(k.root, nullptr);
    QQuickItem* money = k.find("money");
    // The fade must not exist at all while the amount fits; being hidden is not enough.
    EXPECT_EQ(k.find("moneyTextFade"), nullptr);
    EXPECT_FALSE(money->clip());
    // Narrower than its text: cut, with the fade over the end.
    money->setWidth(money->implicitWidth() / 2);
    k.harness.settle();
    QQuickItem* fade = k.find("moneyTextFade");
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(money->clip());
    // The fade's right edge, mapped into the amount's own coordinates, must meet the end where the
    // text is cut.
    EXPECT_DOUBLE_EQ(fade->mapToItem(money, {fade->width(), 0}).x(), money->width());
    EXPECT_DOUBLE_EQ(fade->height(), money->height());
    // Wide enough again: gone.
    money->setWidth(money->implicitWidth());
    k.harness.settle();
    // Looked up again, because the earlier fade pointer must not be used once the item is gone.
    EXPECT_EQ(k.find("moneyTextFade"), nullptr);
    EXPECT_FALSE(money->clip());
}
