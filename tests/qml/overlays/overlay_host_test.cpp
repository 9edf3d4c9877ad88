// The overlay host over a bare sheet host: a sheet keeps the keyboard while it is open and gives it back, a root
// that is not a SheetPage never opens, and a sheet whose host goes away ends as dismissed.
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/run_task.h"

#include <QAccessible>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// A page with one focusable item outside the overlay, and two sheets: a SheetPage with three focusable fields
// (Enter on the last closes it with "picked") and a plain item.
struct Overlay {
    QTemporaryDir dir;
    QmlHarness harness{QSize(1280, 800)};
    fw::SheetHost* host = new fw::SheetHost();

    Overlay() {
        write("Page.qml", R"(import QtQuick
import QtQuick.Layouts
import Kivora.Ui
Item {
    property alias host: overlay.host
    Item {
        id: page
        objectName: "page"
        anchors.fill: parent
        Item { objectName: "outside"; width: 10; height: 10; activeFocusOnTab: true; focus: true }
        // Held to the right edge by its own width, as a right-to-left page's rows are.
        RowLayout {
            objectName: "pair"
            anchors.right: parent.right
            spacing: 20
            Text { objectName: "label"; text: "Total" }
            Rectangle { objectName: "red"; implicitWidth: 60; implicitHeight: 60; color: "red" }
            Rectangle { objectName: "blue"; implicitWidth: 60; implicitHeight: 60; color: "blue" }
        }
    }
    OverlayHost { id: overlay; objectName: "overlay"; anchors.fill: parent; behind: page }
})");
        write("Probe.qml", R"(import QtQuick
import Kivora.Ui
SheetPage {
    id: page
    objectName: "probeSheet"
    implicitHeight: 60
    Text { objectName: "sheetTitle"; text: "Pick one" }
    Row {
        Repeater {
            model: 3
            Item {
                required property int index
                objectName: "field" + index
                width: 40; height: 40
                activeFocusOnTab: true
                Keys.onReturnPressed: if (index === 2) page.closeWith("picked")
            }
        }
    }
})");
        write("Plain.qml", "import QtQuick\nItem { objectName: \"plainSheet\" }\n");
        harness.load(url("Page.qml"), {{"host", QVariant::fromValue<QObject*>(host)}});
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
    }
    ~Overlay() { delete host; }
    void write(const char* name, const char* text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QUrl url(const char* name) { return QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(name))); }
    QQuickItem* find(const char* name) { return findItem(harness.window().contentItem(), QString::fromLatin1(name)); }
    QString focused() { return harness.focusedObjectName(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { harness.keySettled(k, m); }
};

}  // namespace

TEST(OverlayHost, ASheetKeepsTheKeyboardUntilItClosesAndGivesItBack) {
    Overlay o;
    ASSERT_EQ(o.focused(), "outside");
    auto shown = o.host->open(o.url("Probe.qml"), {});
    o.harness.settle();
    ASSERT_NE(o.find("probeSheet"), nullptr) << o.harness.warnings().join("\n").toStdString();
    EXPECT_TRUE(o.host->sheetOpen());
    EXPECT_TRUE(o.find("overlay")->property("sheetOpen").toBool());

    // Tab and Shift+Tab cycle through the sheet's fields and never reach the page below.
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        o.key(Qt::Key_Tab);
        visited << o.focused();
    }
    EXPECT_EQ(visited, QStringList({"field0", "field1", "field2", "field0"}));
    o.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(o.focused(), "field2");

    o.key(Qt::Key_Return);
    ASSERT_TRUE(shown.isReady());
    EXPECT_EQ(testing_support::runTask(std::move(shown)).toString(), "picked");
    EXPECT_FALSE(o.host->sheetOpen());
    EXPECT_EQ(o.find("probeSheet"), nullptr);
    EXPECT_EQ(o.focused(), "outside");

    // Escape dismisses: no value.
    auto second = o.host->open(o.url("Probe.qml"), {});
    o.harness.settle();
    o.key(Qt::Key_Tab);
    ASSERT_EQ(o.focused(), "field0");
    o.key(Qt::Key_Escape);
    ASSERT_TRUE(second.isReady());
    EXPECT_FALSE(testing_support::runTask(std::move(second)).isValid());
    EXPECT_EQ(o.find("probeSheet"), nullptr);
    EXPECT_EQ(o.focused(), "outside");
    EXPECT_TRUE(o.harness.warnings().isEmpty()) << o.harness.warnings().join("\n").toStdString();
}

// Screen readers read an open sheet alone: a dialog named by its title, over a page drawn from a picture of itself
// and hidden; the page comes back, with the keyboard, when the sheet closes.
TEST(OverlayHost, ASheetIsADialogNamedByItsTitleThatHidesThePageBehindUntilItCloses) {
    Overlay o;
    QQuickItem* page = o.find("page");
    ASSERT_NE(page, nullptr) << o.harness.warnings().join("\n").toStdString();
    auto shown = o.host->open(o.url("Probe.qml"), {});
    o.harness.settle();
    QQuickItem* sheet = o.find("probeSheet");
    ASSERT_NE(sheet, nullptr);
    // The popup's own item is the dialog node; Qt names it by the dialog's title once a screen reader is there.
    QObject* dialog = nullptr;
    for (QQuickItem* i = sheet; i && !dialog; i = i->parentItem())
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(i); a && a->role() == QAccessible::Dialog)
            dialog = i->parent();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), "Pick one");
    EXPECT_FALSE(page->isVisible());
    EXPECT_NE(o.focused(), "outside");

    o.key(Qt::Key_Escape);
    ASSERT_TRUE(shown.isReady());
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(o.focused(), "outside");
    EXPECT_TRUE(o.harness.warnings().isEmpty()) << o.harness.warnings().join("\n").toStdString();
}

// The page behind a sheet is pictured as it was laid out, not as its hidden rows lay it out again when something
// on it changes; resized, it is pictured again at its new size.
TEST(OverlayHost, ThePageBehindASheetIsDrawnAsItWasLaidOut) {
    Overlay o;
    QQuickItem* page = o.find("page");
    ASSERT_NE(page, nullptr) << o.harness.warnings().join("\n").toStdString();
    const auto centre = [&](const char* name) {
        QQuickItem* i = o.find(name);
        return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
    };
    // Under the scrim a colour keeps its strongest channel.
    const auto strongest = [](QColor c) {
        const int r = c.red(), g = c.green(), b = c.blue();
        return r > g + 40 && r > b + 40 ? 'r' : b > r + 40 && b > g + 40 ? 'b' : '-';
    };
    const QPoint red = centre("red"), blue = centre("blue");
    const QImage before = o.harness.grab();
    ASSERT_EQ(strongest(before.pixelColor(red)), 'r');
    ASSERT_EQ(strongest(before.pixelColor(blue)), 'b');

    auto shown = o.host->open(o.url("Probe.qml"), {});
    const QImage during = o.harness.grab();
    o.harness.settle();
    EXPECT_FALSE(page->isVisible());
    // Something on the page changes behind the sheet, and the row is laid out again without its hidden items.
    o.find("label")->setProperty("text", "Total due");
    const QImage hidden = o.harness.grab();
    for (const QImage* image : {&during, &hidden}) {
        EXPECT_EQ(strongest(image->pixelColor(red)), 'r');
        EXPECT_EQ(strongest(image->pixelColor(blue)), 'b');
    }

    // The row keeps to the right edge: 280 px to the left in a window 280 px narrower.
    o.harness.resize(QSize(1000, 800));
    o.harness.grab();
    o.harness.settle();
    EXPECT_FALSE(page->isVisible());
    const QImage resized = o.harness.grab();
    EXPECT_EQ(strongest(resized.pixelColor(red - QPoint(280, 0))), 'r');
    EXPECT_EQ(strongest(resized.pixelColor(blue - QPoint(280, 0))), 'b');

    o.key(Qt::Key_Escape);
    ASSERT_TRUE(shown.isReady());
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(o.harness.warnings().isEmpty()) << o.harness.warnings().join("\n").toStdString();
}

TEST(OverlayHost, ASheetWhoseRootIsNotASheetPageNeverOpens) {
    Overlay o;
    auto shown = o.host->open(o.url("Plain.qml"), {});
    o.harness.settle();
    ASSERT_TRUE(shown.isReady());
    EXPECT_FALSE(testing_support::runTask(std::move(shown)).isValid());
    EXPECT_EQ(o.find("plainSheet"), nullptr);
    EXPECT_FALSE(o.host->sheetOpen());
    EXPECT_EQ(o.focused(), "outside");
    EXPECT_TRUE(o.harness.warnings().join("\n").contains("SheetPage")) << o.harness.warnings().join("\n").toStdString();
}

TEST(SheetHost, PendingSheetsEndAsDismissedWhenTheHostGoes) {
    Overlay o;
    QPointer<fw::SheetHost> guard(o.host);
    bool hostSeenGone = false;
    std::vector<QVariant> results;
    auto waiter = [&](fw::SheetHost* host) -> QCoro::Task<> {
        QVariant v = co_await host->open(o.url("Probe.qml"), {});
        hostSeenGone = guard.isNull();  // code after the sheet must find its host gone, not half destroyed
        results.push_back(v);
    };
    auto first = waiter(o.host);
    auto second = waiter(o.host);
    o.harness.settle();
    ASSERT_NE(o.find("probeSheet"), nullptr);

    delete o.host;
    o.host = nullptr;
    o.harness.settle();
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(second.isReady());
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].isValid());
    EXPECT_FALSE(results[1].isValid());
    EXPECT_TRUE(hostSeenGone);
    EXPECT_EQ(o.find("probeSheet"), nullptr);  // the overlay took its sheets away
    EXPECT_EQ(o.focused(), "outside");
    EXPECT_TRUE(o.harness.warnings().isEmpty()) << o.harness.warnings().join("\n").toStdString();
}

namespace {

// A page behind the overlay that counts its clicks, with a bar at its foot that keeps toasts above it.
struct Behind {
    QTemporaryDir dir;
    QmlHarness harness{QSize(1280, 800)};
    fw::SheetHost* host = new fw::SheetHost();

    Behind() {
        QFile page(dir.filePath("Behind.qml"));
        EXPECT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(R"(import QtQuick
import Kivora.Ui
Item {
    property alias host: overlay.host
    property int pageClicks: 0
    property int barClicks: 0
    Item {
        id: page
        anchors.fill: parent
        Flickable {
            objectName: "behind"
            anchors.fill: parent
            contentHeight: 5000
            MouseArea { width: parent.width; height: 5000; onClicked: pageClicks++ }
        }
        Rectangle {
            objectName: "bar"
            readonly property bool keepsToastsAbove: true
            anchors.bottom: parent.bottom
            width: parent.width
            height: 72
            MouseArea { anchors.fill: parent; onClicked: barClicks++ }
        }
    }
    OverlayHost { id: overlay; anchors.fill: parent; behind: page }
})");
        page.close();
        QFile sheet(dir.filePath("Short.qml"));
        EXPECT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write("import QtQuick\nimport Kivora.Ui\nSheetPage { objectName: \"shortSheet\"; implicitHeight: 80 }\n");
        sheet.close();
        harness.load(QUrl::fromLocalFile(dir.filePath("Behind.qml")), {{"host", QVariant::fromValue<QObject*>(host)}});
        harness.settle();
    }
    ~Behind() { delete host; }
    QQuickItem* find(const char* name) { return findItem(harness.window().contentItem(), QString::fromLatin1(name)); }
    QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
    void clickAt(QPointF at) {
        QTest::mouseClick(&harness.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        harness.settle(3);
    }
};

}  // namespace

TEST(OverlayHost, AToastSitsAboveTheBarAndAPressOnItReachesWhatIsUnderIt) {
    Behind b;
    b.host->toast(QStringLiteral("Saved"));
    b.harness.settle(3);
    QQuickItem* toast = b.find("toast");
    QQuickItem* bar = b.find("bar");
    ASSERT_TRUE(toast && bar) << b.harness.warnings().join("\n").toStdString();
    ASSERT_TRUE(toast->isVisible());
    const QRectF card = b.sceneRect(toast);
    EXPECT_LE(card.bottom(), b.sceneRect(bar).top());
    EXPECT_GT(card.bottom(), b.sceneRect(bar).top() - 40);  // still at the foot, just above the bar

    b.clickAt(card.center());
    EXPECT_EQ(b.harness.root()->property("pageClicks").toInt(), 1);
    b.clickAt(b.sceneRect(bar).center());
    EXPECT_EQ(b.harness.root()->property("barClicks").toInt(), 1);
    EXPECT_TRUE(toast->isVisible());  // neither press ended it
    EXPECT_TRUE(b.harness.warnings().isEmpty()) << b.harness.warnings().join("\n").toStdString();
}

// A sheet that says it is done with a toast and then closes (a recorded payment): the toast is placed while the
// page and its bar are still covered, and moves above the bar once the page is back.
TEST(OverlayHost, AToastShownAsASheetClosesMovesAboveTheBarOfThePageBehind) {
    Behind b;
    auto shown = b.host->open(QUrl::fromLocalFile(b.dir.filePath("Short.qml")), {});
    b.harness.settle();
    ASSERT_NE(b.find("shortSheet"), nullptr) << b.harness.warnings().join("\n").toStdString();
    b.host->toast(QStringLiteral("Sent"));
    b.harness.settle();
    b.harness.keySettled(Qt::Key_Escape);
    ASSERT_TRUE(shown.isReady());
    b.harness.settle(3);
    QQuickItem* toast = b.find("toast");
    QQuickItem* bar = b.find("bar");
    ASSERT_TRUE(toast && bar && bar->isVisible());
    ASSERT_TRUE(toast->isVisible());
    EXPECT_LE(b.sceneRect(toast).bottom(), b.sceneRect(bar).top());
    EXPECT_TRUE(b.harness.warnings().isEmpty()) << b.harness.warnings().join("\n").toStdString();
}

TEST(OverlayHost, ASheetOpenedFromAMenuGivesTheKeyboardBackToWhatOpenedTheMenu) {
    QTemporaryDir dir;
    QFile page(dir.filePath("Menu.qml"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(R"(import QtQuick
import QtQuick.Templates as T
import Kivora.Ui
Item {
    property alias host: overlay.host
    property alias menu: menu
    Item { id: opener; objectName: "menuOpener"; width: 10; height: 10; activeFocusOnTab: true; focus: true }
    T.Popup {
        id: menu
        focus: true
        contentItem: Item {
            readonly property Item focusOpener: opener
            Item { objectName: "menuRow"; width: 10; height: 10; activeFocusOnTab: true; focus: true }
        }
    }
    OverlayHost { id: overlay; anchors.fill: parent }
})");
    page.close();
    QFile probe(dir.filePath("Short.qml"));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.write("import QtQuick\nimport Kivora.Ui\nSheetPage { objectName: \"shortSheet\"; implicitHeight: 80 }\n");
    probe.close();
    QmlHarness harness{QSize(1280, 800)};
    fw::SheetHost host;
    QQuickItem* root =
        harness.load(QUrl::fromLocalFile(dir.filePath("Menu.qml")), {{"host", QVariant::fromValue<QObject*>(&host)}});
    ASSERT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
    harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    QObject* menu = root->property("menu").value<QObject*>();
    QMetaObject::invokeMethod(menu, "open");
    harness.settle();
    ASSERT_EQ(harness.focusedObjectName(), "menuRow");
    // The row's action opens a sheet, and the menu closes behind it.
    auto shown = host.open(QUrl::fromLocalFile(dir.filePath("Short.qml")), {});
    harness.settle();
    QMetaObject::invokeMethod(menu, "close");
    harness.settle();
    harness.keySettled(Qt::Key_Escape);
    ASSERT_TRUE(shown.isReady());
    EXPECT_EQ(harness.focusedObjectName(), "menuOpener");
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
