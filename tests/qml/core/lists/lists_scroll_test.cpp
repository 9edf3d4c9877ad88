// A list page over a scripted list as the user moves it: real drags ask for the next page near the end (once,
// while it loads), a short list asks on its first movement, the idle view, pull-to-refresh in the compact layout
// only, and the tap on a compact amount.
#include "app/core/lists/paged_list_handle.h"
#include "framework/async/completer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

struct Row {
    QString name;
    bool operator==(const Row&) const = default;
};

// Page 1 answers at once with `firstRows` rows; later pages wait until the test answers them.
class ScriptedList : public PagedController<Row> {
public:
    int firstRows = 30;
    bool loadable = true;
    QList<int> asked;
    QList<fw::Completer<Response>> waiting;

    void answerNext(int rows) {
        for (auto& w : waiting)
            if (!w.isCompleted()) return w.complete(page(rows, 2));
    }
    void endWaits() {
        for (auto& w : waiting) w.fail(std::make_exception_ptr(ApiException::cancelled()));
    }

protected:
    QCoro::Task<Response> fetchPage(int number, ListQuery, fw::CancelToken) override {
        asked << number;
        if (number == 1 && asked.count(1) == 1) co_return page(firstRows, 1);
        fw::Completer<Response> wait;
        waiting << wait;
        co_return co_await wait.wait();
    }
    bool canLoad(const ListQuery&) const override { return loadable; }

private:
    static Response page(int rows, int current) {
        Rows out;
        for (int i = 0; i < rows; ++i) out << std::make_shared<const Row>(Row{QStringLiteral("Row %1").arg(i)});
        return Response{out, std::nullopt, Pagination{current, 100, 5}, std::nullopt};
    }
};

ScriptedList* made = nullptr;
struct Script {
    int firstRows = 30;
    bool loadable = true;
    bool loadedFirst = false;  // the rows are there before the page is made, as a cached list's are
} script;

const fw::NotifierProvider<ScriptedList> scriptedList(
    "scriptedList",
    [](fw::Ref& ref) {
        auto list = std::make_shared<ScriptedList>();
        list->firstRows = script.firstRows;
        list->loadable = script.loadable;
        made = list.get();
        return buildPagedList(ref, list, PagedEnvironment{});
    },
    fw::Lifetime::WhileWatched);

const char* kPage = R"(
import QtQuick
import Kivora.Lists
Item {
    id: scene
    property PagedListHandle list: null
    property int rowsMade: 0
    PagedListView {
        objectName: "page"
        anchors.fill: parent
        list: scene.list
        delegate: Component {
            Item {
                property var row
                property int rowIndex
                height: 56
                Component.onCompleted: scene.rowsMade++
            }
        }
        idle: Component { Item { objectName: "idleView"; height: 120 } }
    }
}
)";

struct Page {
    QObject owner;
    QTemporaryDir dir;
    QmlHarness harness;
    PagedListHandle* handle = nullptr;
    QQuickItem* root = nullptr;

    explicit Page(Script s, QSize size = {800, 700}) : harness(size) {
        script = s;
        auto* scope = new FixtureScope(FixtureContext{"en", false, size.width(), &owner, &harness.engine()});
        handle = makePagedListHandle(
            scope->container(), scriptedList, {{Qt::UserRole, "name"}},
            [](const Row& r, int) -> QVariant { return r.name; }, scope);
        handle->setFailureToast([](const ApiException&) {});
        if (s.loadedFirst) EXPECT_TRUE(QTest::qWaitFor([&] { return handle->model()->count() == s.firstRows; }, 5000));
        QFile file(dir.filePath("Page.qml"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPage);
        file.close();
        root = harness.load(QUrl::fromLocalFile(file.fileName()), {{"list", QVariant::fromValue<QObject*>(handle)}});
        EXPECT_TRUE(root) << harness.warnings().join("\n").toStdString();
        harness.settle();
    }
    ~Page() {
        if (made) made->endWaits();
        harness.settle(2);
        made = nullptr;
    }
    QQuickItem* view() { return findItem(root, "pagedListViewList"); }
    // A finger moving the list by `dy` (negative: towards the end) in steps of 10, then let go.
    void drag(int dy, QPoint from = {400, 350}) {
        QQuickWindow* w = &harness.window();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        const int step = dy < 0 ? -10 : 10;
        for (int moved = step; std::abs(moved) <= std::abs(dy); moved += step)
            QTest::mouseMove(w, from + QPoint(0, moved), 16);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, dy), 16);
        harness.settle();
    }
    // A finger pulling the list down from its top until the list is `pull` past it (or 400 px of travel), then let
    // go; answers how far it was pulled. Waiting on the list rather than on a count of moves holds under any load:
    // a drag that starts a few moves late still gets there.
    qreal pullDown(qreal pull, QPoint from) {
        QQuickWindow* w = &harness.window();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        const auto pulled = [this] { return -view()->property("verticalOvershoot").toReal(); };
        QPoint at = from;
        for (int i = 0; i < 40 && pulled() < pull; ++i) {
            at += QPoint(0, 10);
            QTest::mouseMove(w, at, 16);
        }
        const qreal reached = pulled();
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at, 16);
        harness.settle();
        return reached;
    }
    void expectNoWarnings() {
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
};

}  // namespace

TEST(ListScrolling, NearTheEndEachMovementAsksOnceAndNotAgainWhileThePageLoads) {
    Page p({30, true});
    ASSERT_TRUE(p.root && made);
    EXPECT_EQ(made->asked, QList<int>{1});
    p.drag(-200);  // 30 rows of 56 in a 700 page: far from the end
    EXPECT_EQ(made->asked, QList<int>{1});

    // Down to the end in one movement, then more movements while page 2 loads.
    for (int i = 0; i < 4; ++i) p.drag(-400);
    EXPECT_EQ(made->asked, (QList<int>{1, 2}));
    p.drag(-100);
    p.drag(60);
    EXPECT_EQ(made->asked, (QList<int>{1, 2}));

    made->answerNext(30);
    p.harness.settle();
    EXPECT_EQ(p.handle->model()->count(), 60);
    EXPECT_EQ(made->asked, (QList<int>{1, 2}));  // the new rows alone ask for nothing
    for (int i = 0; i < 5; ++i) p.drag(-400);
    EXPECT_EQ(made->asked, (QList<int>{1, 2, 3}));
    p.expectNoWarnings();
}

TEST(ListScrolling, AShortListAsksForItsNextPageOnItsFirstMovement) {
    Page p({3, true});
    ASSERT_TRUE(p.root && made);
    EXPECT_EQ(made->asked, QList<int>{1});
    p.drag(-40);
    EXPECT_EQ(made->asked, (QList<int>{1, 2}));
    p.expectNoWarnings();
}

// A page made over rows already there builds the rows it shows and its cache, not all of them.
TEST(ListScrolling, APageOverLoadedRowsBuildsOnlyTheRowsNearTheView) {
    Page p({2000, true, true});
    ASSERT_TRUE(p.root && made);
    p.harness.grab();
    const int built = p.root->property("rowsMade").toInt();
    EXPECT_GT(built, 700 / 56);
    EXPECT_LT(built, 40);
    p.drag(-400);
    EXPECT_LT(p.root->property("rowsMade").toInt(), built + 20);
    p.expectNoWarnings();
}

TEST(ListScrolling, TheIdleListShowsItsIdleViewAndNoPlaceholders) {
    Page p({30, false});
    ASSERT_TRUE(p.root && made);
    EXPECT_TRUE(made->asked.isEmpty());
    QQuickItem* idle = findItem(p.root, "idleView");
    ASSERT_TRUE(idle);
    EXPECT_TRUE(idle->isVisible());
    EXPECT_FALSE(findItem(p.root, "pagedSkeletons")->isVisible());
    EXPECT_EQ(findItem(p.root, "pagedSkeleton"), nullptr);
    p.expectNoWarnings();
}

TEST(ListScrolling, PullingDownRefreshesInTheCompactLayoutOnly) {
    for (const int width : {800, 1280}) {
        SCOPED_TRACE(width);
        Page p({3, true}, QSize(width, 700));
        ASSERT_TRUE(p.root && made);
        QQuickItem* refresher = findItem(p.root, "refreshWhenDraggable");
        ASSERT_TRUE(refresher);
        EXPECT_EQ(p.root->findChild<QQuickItem*>("page")->property("pullToRefresh").toBool(), width < 900);
        const qreal threshold = refresher->property("threshold").toReal();
        const qreal pulled = p.pullDown(threshold + 8, {width / 2, 100});
        if (width < 900) {
            EXPECT_GE(pulled, threshold);
            // Page 1 again (the first movement asks for page 2 too).
            EXPECT_TRUE(QTest::qWaitFor([&] { return made->asked.count(1) == 2; }, 5000)) << made->asked.count(1);
            EXPECT_TRUE(findItem(p.root, "refreshIndicator")->isVisible());
        } else {
            EXPECT_EQ(made->asked.count(1), 1);
            EXPECT_FALSE(findItem(p.root, "refreshIndicator")->isVisible());
        }
        p.expectNoWarnings();
    }
}

TEST(MoneyTaps, ACompactAmountToastsTheFullAmountAndAFittingOneIsNoButton) {
    QObject owner;
    QmlHarness harness(QSize(800, 700));
    const ScreenFixture* fixture = findScreenFixture("kit-money");
    ASSERT_TRUE(fixture);
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    QVariantMap properties = fixture->properties(context);
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    QSignalSpy toasts(&host, &fw::SheetHost::toastRequested);
    QQuickItem* root = harness.load(fixture->url, properties);
    ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
    harness.settle();
    harness.click(findItem(root, "scaledMoney"));
    harness.settle();
    EXPECT_EQ(toasts.count(), 0);
    harness.click(findItem(root, "compactMoney"));
    harness.settle();
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), QStringLiteral("2,500,000,000 IQD"));
    EXPECT_EQ(toasts[0][1].toInt(), int(fw::SheetHost::ToastKind::Info));
    fw::setRootSheetHost(nullptr);
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
