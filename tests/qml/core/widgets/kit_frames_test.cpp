// The kit's page frames, loading placeholders and drawn art as the user meets them: real drags on the scroll
// frames, reduced motion switched while things move, and the painted items read back from the rendered window.
#include "app/core/theme/theme_controller.h"
#include "app/core/widgets/brand_art.h"
#include "framework/platform/motion_settings.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;
using namespace std::chrono_literals;

namespace {

// A small QML scene of the test's own, written to a scratch file.
class Snippets {
public:
    QUrl write(const QString& name, const QString& body) {
        const QString path = dir_.filePath(name + QStringLiteral(".qml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body.toUtf8());
        return QUrl::fromLocalFile(path);
    }

private:
    QTemporaryDir dir_;
};

// Reduced motion for the test's scope; off again afterwards.
struct ReducedMotion {
    explicit ReducedMotion(bool on) { fw::MotionSettings::instance().setReduced(on); }
    ~ReducedMotion() { fw::MotionSettings::instance().setReduced(false); }
};

struct Loaded {
    QObject owner;
    QmlHarness harness;
    QQuickItem* root = nullptr;
    explicit Loaded(QSize size = {800, 700}) : harness(size) {}
    // The app's catalog and theme around the scene, as a screen has them.
    void withScope(const QString& language = "en", bool dark = false) {
        new FixtureScope(FixtureContext{language, dark, harness.window().width(), &owner, &harness.engine()});
    }
    QQuickItem* load(const QUrl& url, const QVariantMap& properties = {}) {
        root = harness.load(url, properties);
        EXPECT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
        return root;
    }
    QQuickItem* find(const QString& name) { return findItem(harness.window().contentItem(), name); }
    void expectNoWarnings() {
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
};

QRectF sceneRect(QQuickItem* item) { return QRectF(item->mapToScene({0, 0}), item->size()); }

// A finger (the mouse) pressing at `from` and moving down by `distance` in small steps; released when asked.
void dragDown(QQuickWindow& window, QPoint from, int distance, bool release = true) {
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, from);
    for (int moved = 10; moved <= distance; moved += 10) QTest::mouseMove(&window, from + QPoint(0, moved), 16);
    if (release) QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, distance), 16);
}

const char* kShortList = R"(
import QtQuick
import Kivora.Widgets
Item {
    property int refreshes: 0
    property var finish: null
    function finishRefresh() { const f = finish; f(); }
    RefreshWhenDraggable {
        objectName: "refresh"
        anchors.fill: parent
        refreshAction: function() {
            parent.refreshes += 1;
            return new Promise(function(resolve) { parent.finish = resolve; });
        }
        SafeListView {
            objectName: "list"
            model: 2
            delegate: Rectangle { width: ListView.view.width; height: 40; color: "#ddd" }
        }
    }
}
)";

}  // namespace

TEST(KitFrames, FormPageAddsTheHeadingGapOnlyWithAHeadingAndTheFadeOnlyWithAFooter) {
    Snippets snippets;
    const QUrl url = snippets.write("Form", R"(
import QtQuick
import Kivora.Routing
FormPage {
    Rectangle { objectName: "firstField"; width: parent.width; height: 48; color: "#ccc" }
}
)");
    const QUrl withFooter = snippets.write("FormWithFooter", R"(
import QtQuick
import Kivora.Routing
FormPage {
    title: "Title"
    footer: Component { Rectangle { objectName: "footerButton"; height: 56; color: "#333" } }
    Rectangle { objectName: "firstField"; width: parent.width; height: 48; color: "#ccc" }
}
)");
    struct Case {
        QUrl url;
        QVariantMap properties;
        double fieldTop;  // below the column's 16 of top padding
        bool fade;
    };
    for (const Case& c : {Case{url, {}, 0, false}, Case{withFooter, {}, -1, true}}) {
        Loaded f;
        f.withScope();
        ASSERT_NE(f.load(c.url, c.properties), nullptr);
        f.harness.settle();
        auto* field = f.find("firstField");
        auto* column = f.find("formPageColumn");
        ASSERT_TRUE(field && column);
        const double top = field->mapToItem(column, QPointF()).y();
        if (c.fieldTop >= 0) {
            EXPECT_EQ(top, c.fieldTop);
        } else {
            // Title, then the 24 gap.
            auto* title = f.find("formPageTitle");
            EXPECT_EQ(top, title->height() + 24);
        }
        auto* fade = f.find("formPageFade");
        auto* footer = f.find("formPageFooter");
        EXPECT_EQ(fade->isVisible(), c.fade);
        EXPECT_EQ(footer->isVisible(), c.fade);
        auto* scroll = f.find("formPageScroll");
        if (c.fade) {
            // The fade covers the last 20 px of the scrolling part, which ends where the footer starts.
            EXPECT_EQ(fade->height(), 20);
            EXPECT_EQ(sceneRect(fade).bottom(), sceneRect(scroll).bottom());
            EXPECT_EQ(sceneRect(scroll).bottom(), sceneRect(footer).top());
            EXPECT_LE(f.find("footerButton")->width(), 520);
        } else {
            EXPECT_EQ(sceneRect(scroll).bottom(), f.harness.window().height());
        }
        f.expectNoWarnings();
    }
}

TEST(KitFrames, AShortSafeListViewCanStillBeDraggedAndPullingItRefreshesOnlyInTheCompactLayout) {
    Snippets snippets;
    const QUrl url = snippets.write("ShortList", kShortList);
    for (int width : {800, 1280}) {
        SCOPED_TRACE(width);
        Loaded f(QSize(width, 700));
        ASSERT_NE(f.load(url), nullptr);
        f.harness.settle();
        auto* list = f.find("list");
        auto* indicator = f.find("refreshIndicator");
        ASSERT_TRUE(list && indicator);
        EXPECT_LT(list->property("contentHeight").toDouble(), list->height());

        dragDown(f.harness.window(), QPoint(width / 2, 100), 200, false);
        // Two rows in a tall list still follow the finger past the top.
        EXPECT_TRUE(list->property("dragging").toBool());
        EXPECT_LT(list->property("verticalOvershoot").toDouble(), -50);
        EXPECT_EQ(indicator->isVisible(), width < 900);
        QTest::mouseRelease(&f.harness.window(), Qt::LeftButton, Qt::NoModifier, QPoint(width / 2, 300), 16);
        f.harness.settle();
        EXPECT_EQ(list->property("verticalOvershoot").toDouble(), 0);

        auto* refresh = f.find("refresh");
        if (width < 900) {
            EXPECT_EQ(f.root->property("refreshes").toInt(), 1);
            // Shown until the returned promise completes.
            EXPECT_TRUE(refresh->property("refreshing").toBool());
            EXPECT_TRUE(indicator->isVisible());
            QMetaObject::invokeMethod(f.root, "finishRefresh");
            f.harness.settle();
            EXPECT_FALSE(refresh->property("refreshing").toBool());
            EXPECT_FALSE(indicator->isVisible());
        } else {
            EXPECT_EQ(f.root->property("refreshes").toInt(), 0);
            EXPECT_FALSE(refresh->property("refreshing").toBool());
            EXPECT_FALSE(indicator->isVisible());
        }
        f.expectNoWarnings();
    }
}

TEST(KitFrames, APullShorterThanTheThresholdDoesNotRefresh) {
    Snippets snippets;
    Loaded f;
    ASSERT_NE(f.load(snippets.write("ShortList", kShortList)), nullptr);
    f.harness.settle();
    dragDown(f.harness.window(), QPoint(400, 100), 40);
    f.harness.settle();
    EXPECT_EQ(f.root->property("refreshes").toInt(), 0);
    EXPECT_FALSE(f.find("refreshIndicator")->isVisible());
}

TEST(KitFrames, SafeInsetsFollowTheNearestNavBarOverlap) {
    Snippets snippets;
    Loaded f;
    ASSERT_NE(f.load(snippets.write("Overlap", R"(
import QtQuick
import Kivora.Widgets
Item {
    property alias overlap: outer.value
    NavBarOverlap {
        id: outer
        objectName: "outer"
        anchors.fill: parent
        value: 18
        Item {
            anchors.fill: parent
            SafeListView { objectName: "inside"; anchors.fill: parent; model: 1; delegate: Item {} }
            NavBarOverlap {
                objectName: "inner"
                value: 0
                SliverSafeEnd { objectName: "innerEnd" }
            }
        }
    }
    SafeListView { objectName: "outside"; anchors.fill: parent; model: 1; delegate: Item {} }
}
)")),
              nullptr);
    f.harness.settle();
    auto bottom = [&](const char* name) { return f.find(name)->property("bottomMargin").toDouble(); };
    EXPECT_EQ(bottom("inside"), 18 + 32);
    EXPECT_EQ(bottom("outside"), 32);
    EXPECT_EQ(f.find("innerEnd")->height(), 0 + 32);  // the nearest one counts

    f.root->setProperty("overlap", 0);
    EXPECT_EQ(bottom("inside"), 32);
    // Moved under the overlap, the list follows it.
    f.root->setProperty("overlap", 18);
    f.find("outside")->setParentItem(f.find("outer"));
    EXPECT_EQ(bottom("outside"), 18 + 32);
    f.expectNoWarnings();
}

TEST(KitLoading, SmoothSizeAnimatesTheSizeChangeExceptUnderReducedMotion) {
    Snippets snippets;
    const QUrl url = snippets.write("Smooth", R"(
import QtQuick
import Kivora.Widgets
Item {
    property alias contentHeight: content.height
    SmoothSize {
        objectName: "smooth"
        Rectangle { id: content; objectName: "content"; width: 100; height: 20; color: "red" }
    }
}
)");
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        ReducedMotion motion(reduced);
        Loaded f;
        ASSERT_NE(f.load(url), nullptr);
        f.harness.settle();
        auto* box = f.find("smooth");
        EXPECT_EQ(box->height(), 20);
        EXPECT_TRUE(box->clip());
        f.root->setProperty("contentHeight", 120);
        testing_support::drainEvents();
        QmlHarness::advanceAnimations(100ms);
        if (reduced) {
            EXPECT_EQ(box->height(), 120);
        } else {
            // Half-way through the 200 ms the ease-out has covered most of the way, not all of it.
            EXPECT_GT(box->height(), 20 + 0.6 * 100);
            EXPECT_LT(box->height(), 120);
        }
        f.harness.settle();
        EXPECT_EQ(box->height(), 120);
        EXPECT_EQ(f.find("content")->mapToItem(box, QPointF()), QPointF(0, 0));
        f.expectNoWarnings();
    }
}

TEST(KitForms, TheInlineErrorGrowsWithItsMessageAndShrinksAwaySmoothly) {
    Snippets snippets;
    Loaded f(QSize(360, 400));
    f.withScope();
    ASSERT_NE(f.load(snippets.write("Errors", R"(
import QtQuick
import Kivora.Widgets
Item {
    width: 360
    property alias message: error.message
    InlineError { id: error; width: 360 }
    Rectangle { objectName: "below"; anchors.top: error.bottom; width: 360; height: 20 }
}
)")),
              nullptr);
    f.harness.settle();
    QQuickItem* error = f.find("inlineError");
    QQuickItem* below = f.find("below");
    EXPECT_EQ(error->height(), 0);
    EXPECT_FALSE(f.find("inlineErrorBox")->isVisible());

    // Each step: where the height is half-way through the 200 ms, and where it settles. The box's row takes its
    // height when the window lays out a frame (a positioner), so a frame is drawn after the change.
    auto change = [&](const QString& message) {
        const double from = error->height();
        f.root->setProperty("message", message);
        f.harness.window().grabWindow();
        testing_support::drainEvents();
        QmlHarness::advanceAnimations(100ms);
        const double halfway = error->height();
        f.harness.settle();
        return std::pair{halfway, from};
    };
    const QString oneLine = QStringLiteral("The code is not correct.");
    auto [growing, fromNothing] = change(oneLine);
    const double oneLineHeight = error->height();
    EXPECT_GT(growing, fromNothing);
    EXPECT_LT(growing, oneLineHeight);
    // The box (its 12 of padding around the text) and 12 below it; the next item moves down with it.
    EXPECT_EQ(oneLineHeight, f.find("inlineErrorBox")->height() + 12);
    EXPECT_EQ(below->y(), oneLineHeight);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(f.find("inlineErrorBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), oneLine);

    auto [wrapping, _] = change(oneLine + QStringLiteral(" Ask for a new one, and type the six digits it brings, "
                                                         "or choose another way to receive it."));
    EXPECT_GT(error->height(), oneLineHeight + 10);  // wrapped onto more lines
    EXPECT_GT(wrapping, oneLineHeight);

    const double tall = error->height();
    auto [shrinking, __] = change(QString());
    EXPECT_LT(shrinking, tall);
    EXPECT_GT(shrinking, 0);
    EXPECT_EQ(error->height(), 0);
    EXPECT_EQ(below->y(), 0);
    EXPECT_TRUE(error->clip());  // what remains of the box while it shrinks is cut off, not drawn over the next item
    f.expectNoWarnings();
}

TEST(KitLoading, TheShimmerStopsUnderReducedMotionAndGoesOnFromWhereItStood) {
    Snippets snippets;
    Loaded f(QSize(300, 100));
    ASSERT_NE(f.load(snippets.write("Shimmer", R"(
import QtQuick
import Kivora.Widgets
Rectangle {
    color: "white"
    Shimmer {
        objectName: "band"
        width: 300
        SkeletonBox { objectName: "box"; width: 300; height: 60; radius: 0 }
    }
}
)")),
              nullptr);
    testing_support::drainEvents();
    auto* shimmer = f.find("band");
    auto* box = f.find("box");
    ASSERT_TRUE(shimmer && box);
    EXPECT_EQ(box->property("shimmer").value<QObject*>(), shimmer);
    EXPECT_TRUE(shimmer->property("running").toBool());
    auto phase = [&] { return shimmer->property("phase").toDouble(); };
    const QColor base = ThemeController::instance().current().colors.shimmerBase;
    auto pixel = [&](int x) { return f.harness.window().grabWindow().pixelColor(x, 30); };

    // A third into the cycle the band's brightest line crosses the middle; the edges keep the base colour.
    QmlHarness::advanceAnimations(std::chrono::milliseconds(1400 / 3));
    EXPECT_NEAR(phase(), 1.0 / 3, 0.02);
    EXPECT_GT(pixel(150).lightness(), base.lightness());
    EXPECT_EQ(pixel(2), base);

    {
        ReducedMotion motion(true);
        EXPECT_FALSE(shimmer->property("running").toBool());
        const double stood = phase();
        QmlHarness::advanceAnimations(500ms);
        EXPECT_EQ(phase(), stood);
        // Still shapes in the skeleton colour.
        EXPECT_EQ(pixel(150), base);
    }
    // Off again: on from where it stood, not from 0.
    const double stood = phase();
    EXPECT_TRUE(shimmer->property("running").toBool());
    testing_support::drainEvents();
    QmlHarness::advanceAnimations(140ms);
    EXPECT_NEAR(phase(), stood + 0.1, 0.02);
    // Each cycle starts again at 0 and runs forward.
    QmlHarness::advanceAnimations(1400ms);
    EXPECT_NEAR(phase(), stood + 0.1, 0.02);

    // Hidden with its parent (another tab's placeholders): still, and on from where it stood once shown.
    auto* parent = shimmer->parentItem();
    parent->setVisible(false);
    EXPECT_FALSE(shimmer->property("running").toBool());
    const double hidden = phase();
    QmlHarness::advanceAnimations(500ms);
    EXPECT_EQ(phase(), hidden);
    parent->setVisible(true);
    EXPECT_TRUE(shimmer->property("running").toBool());
    testing_support::drainEvents();
    QmlHarness::advanceAnimations(140ms);
    EXPECT_NEAR(phase(), hidden + 0.1, 0.02);
    f.expectNoWarnings();
}

// A page's placeholder stays in the page behind the loaded content: hidden, it must not sweep (each step
// would paint its boxes again) until it shows again, and then from where it stood.
TEST(KitLoading, AHiddenShimmerStandsStillAndGoesOnWhenShownAgain) {
    Snippets snippets;
    Loaded f(QSize(300, 100));
    ASSERT_NE(f.load(snippets.write("HiddenShimmer", R"(
import QtQuick
import Kivora.Widgets
Item {
    Item {
        objectName: "page"
        Shimmer {
            objectName: "band"
            width: 300
            SkeletonBox { width: 300; height: 60 }
        }
    }
}
)")),
              nullptr);
    testing_support::drainEvents();
    auto* shimmer = f.find("band");
    auto* page = f.find("page");
    ASSERT_TRUE(shimmer && page);
    auto phase = [&] { return shimmer->property("phase").toDouble(); };
    EXPECT_TRUE(shimmer->property("running").toBool());
    QmlHarness::advanceAnimations(140ms);

    page->setVisible(false);  // an ancestor hides it
    EXPECT_FALSE(shimmer->property("running").toBool());
    const double stood = phase();
    QmlHarness::advanceAnimations(500ms);
    EXPECT_EQ(phase(), stood);

    page->setVisible(true);
    EXPECT_TRUE(shimmer->property("running").toBool());
    testing_support::drainEvents();
    QmlHarness::advanceAnimations(140ms);
    EXPECT_NEAR(phase(), stood + 0.1, 0.02);
    f.expectNoWarnings();
}

TEST(KitLoading, AShimmerShownUnderReducedMotionStandsStillUntilMotionIsAllowed) {
    Snippets snippets;
    const QUrl url = snippets.write("Tiles", R"(
import QtQuick
import Kivora.Widgets
Shimmer {
    objectName: "band"
    Column { SkeletonListTile { width: 400 } SkeletonBox { objectName: "circle"; circle: true; width: 200; height: 30 } }
}
)");
    ReducedMotion motion(true);
    Loaded f;
    ASSERT_NE(f.load(url), nullptr);
    f.harness.settle();
    auto* shimmer = f.find("band");
    EXPECT_FALSE(shimmer->property("running").toBool());
    EXPECT_EQ(shimmer->property("phase").toDouble(), 0);
    // A circle with a width is still a circle of its height (its implicit width is the height).
    EXPECT_EQ(f.find("circle")->implicitWidth(), 30);
    EXPECT_EQ(f.find("skeletonListTile")->height(), 64);
    fw::MotionSettings::instance().setReduced(false);
    EXPECT_TRUE(shimmer->property("running").toBool());
    f.expectNoWarnings();
}

TEST(KitScenes, TheSuccessCheckPlaysOnceIsCompleteAtOnceUnderReducedMotionAndPlaysAgainWhenInsertedAgain) {
    const QUrl url = kivoraQml("Widgets/SuccessCheck.qml");
    {
        ReducedMotion motion(true);
        Loaded f;
        ASSERT_NE(f.load(url, {{"size", 112}}), nullptr);
        auto* painter = f.find("checkPainter");
        EXPECT_EQ(f.root->property("value").toDouble(), 1);
        EXPECT_EQ(painter->property("pop").toDouble(), 1);
        EXPECT_EQ(painter->property("stroke").toDouble(), 1);
        f.expectNoWarnings();
    }
    Loaded f;
    for (int insertion = 0; insertion < 2; ++insertion) {
        ASSERT_NE(f.load(url, {{"size", 112}}), nullptr);
        auto* painter = f.find("checkPainter");
        EXPECT_EQ(f.root->property("value").toDouble(), 0);
        testing_support::drainEvents();
        QmlHarness::advanceAnimations(300ms);
        // The discs are popping; the tick starts at 300 ms.
        EXPECT_GT(painter->property("pop").toDouble(), 0.5);
        EXPECT_EQ(painter->property("stroke").toDouble(), 0);
        f.harness.settle();
        EXPECT_EQ(f.root->property("value").toDouble(), 1);
        // A later change of the setting never replays it.
        fw::MotionSettings::instance().setReduced(true);
        fw::MotionSettings::instance().setReduced(false);
        QmlHarness::advanceAnimations(100ms);
        EXPECT_EQ(f.root->property("value").toDouble(), 1);
    }
    f.expectNoWarnings();
}

TEST(KitScenes, ASceneStaysInsideItsLetterboxInWideAndTallBoxes) {
    for (QSize size : {QSize(1200, 120), QSize(140, 640), QSize(320, 220)}) {
        SCOPED_TRACE(size.width());
        for (int scene = 0; scene < 4; ++scene) {
            Loaded f(size);
            f.harness.window().setColor(Qt::magenta);
            ASSERT_NE(f.load(kivoraQml("Widgets/SceneArt.qml"), {{"scene", scene}}), nullptr);
            const QImage image = f.harness.grab();
            QRect drawn;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) != QColor(Qt::magenta)) drawn |= QRect(x, y, 1, 1);
            const SceneTransform t = sceneTransform(size.width(), size.height());
            const QRectF box(t.dx, t.dy, 320 * t.s, 220 * t.s);
            EXPECT_GE(drawn.left(), std::floor(box.left()));
            EXPECT_LE(drawn.right(), std::ceil(box.right()));
            EXPECT_GE(drawn.top(), std::floor(box.top()));
            EXPECT_LE(drawn.bottom(), std::ceil(box.bottom()));
            // The backdrop's oval spans 290 of the 320 units across, so the scene fills its letterbox.
            EXPECT_GT(drawn.width(), 0.85 * box.width());
            f.expectNoWarnings();
        }
    }
}

TEST(KitScenes, SwitchingTheThemeRepaintsTheSceneInTheOtherPalette) {
    Loaded f(QSize(320, 220));
    ThemeController::instance().setDark(false, false);
    ASSERT_NE(f.load(kivoraQml("Widgets/SceneArt.qml"), {{"scene", 0}}), nullptr);
    // Inside the welcome scene's card, clear of its bars.
    auto card = [&] { return f.harness.grab().pixelColor(150, 145); };
    EXPECT_EQ(card(), QColor("#ffffff"));
    ThemeController::instance().setDark(true, false);
    EXPECT_EQ(card(), QColor("#18181b"));
    ThemeController::instance().setDark(false, false);
    EXPECT_EQ(card(), QColor("#ffffff"));
    f.expectNoWarnings();
}
