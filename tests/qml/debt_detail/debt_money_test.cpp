// The entry sheet and the tabs with real input: "add-discount" opens the discount field, typing an amount moves
// the preview and brings its words in an area that grows, a chip puts the caret after the text; an entry's Reject asks
// for the reason at once; a history row about an entry returns to the entries tab; a row's time flips to the full time
// on a click.
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/qml/debt_detail/fixture_view.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

TEST(DebtMoney, TheEntrySheetOpensItsDiscountMovesItsPreviewAndPutsTheCaretAfterAChip) {
    View v("entry-sheet-payment");
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("recordEntrySheet") != nullptr;
        },
        5000));
    EXPECT_FALSE(v.item("discount-field"));
    QQuickItem* add = v.item("add-discount");
    ASSERT_TRUE(add);
    v.harness.click(add);
    v.harness.settle();
    EXPECT_TRUE(v.item("discount-field"));

    QQuickItem* preview = v.item("entry-preview");
    ASSERT_TRUE(preview);
    EXPECT_FALSE(v.item("previewAfter"));
    QQuickItem* amount = shown(v.item("entry-amount"), "fieldInput");
    ASSERT_TRUE(amount);
    v.harness.click(amount);
    EXPECT_FALSE(shown(v.item("entry-amount"), "amountWords")) << "no words without an amount";
    QTest::keyClick(&v.harness.window(), '2');
    QCoreApplication::processEvents();
    v.harness.advanceAnimations(std::chrono::milliseconds(100));
    QCoreApplication::processEvents();
    QQuickItem* words = findItem(v.item("entry-amount"), "amountWords");
    QQuickItem* wordsArea = findItem(v.item("entry-amount"), "amountWordsArea");
    ASSERT_TRUE(words && wordsArea);
    const double full = words->property("implicitHeight").toDouble();
    EXPECT_GT(wordsArea->height(), 0);
    EXPECT_LT(wordsArea->height(), full) << "the words' area grows over 200 ms";
    v.harness.settle();
    EXPECT_DOUBLE_EQ(wordsArea->height(), full);
    EXPECT_TRUE(words->isVisible());
    EXPECT_FALSE(words->property("text").toString().isEmpty());
    v.type("0000");
    EXPECT_EQ(amount->property("text").toString(), "20,000");
    QQuickItem* after = v.item("previewAfter");
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->property("text").toString().contains("After this payment"));

    QQuickItem* chip = shown(v.item("entry-amount"), "amountChip_0");
    ASSERT_TRUE(chip);
    v.harness.click(chip);
    v.harness.settle();
    EXPECT_EQ(amount->property("text").toString(), "5,000");
    EXPECT_EQ(amount->property("cursorPosition").toInt(), 5);
}

// The quick chips start at the leading edge: the left in English, the right in Kurdish and Arabic.
TEST(DebtMoney, TheQuickChipsStartAtTheLeadingEdge) {
    for (const char* language : {"en", "ckb", "ar"}) {
        SCOPED_TRACE(language);
        View v("entry-sheet-payment", 1600, language);
        ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                v.harness.settle(2);
                return v.item("recordEntrySheet") != nullptr;
            },
            5000));
        QQuickItem* chips = shown(v.item("entry-amount"), "amountChips");
        QQuickItem* first = shown(v.item("entry-amount"), "amountChip_0");
        ASSERT_TRUE(chips && first);
        const QRectF at = first->mapRectToItem(chips, QRectF(0, 0, first->width(), first->height()));
        if (QByteArray(language) == "en") EXPECT_NEAR(at.left(), 0, 0.5);
        else EXPECT_NEAR(at.right(), chips->width(), 0.5);
        EXPECT_TRUE(v.harness.warnings().isEmpty()) << v.harness.warnings().join("\n").toStdString();
    }
}

TEST(DebtMoney, RejectAsksForTheReasonAndAHistoryEntryRowReturnsToEntries) {
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    {
        View v("debt-entries");
        ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
        QQuickItem* reject = nullptr;
        // The page's top still grows while its blocks arrive and the list keeps its place: click once the button
        // stands still.
        QPointF at(-1, -1);
        int stillFor = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                v.harness.settle(2);
                if (!(reject = v.item("entryReject"))) return false;
                const QPointF now = reject->mapToScene(QPointF());
                stillFor = now == at ? stillFor + 1 : 0;
                at = now;
                return stillFor >= 3;  // a late block can still move it after one quiet turn
            },
            10000));
        v.harness.click(reject);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000));
        EXPECT_EQ(opened.last()[1].toUrl().fileName(), "RejectReasonSheet.qml");
        host.finishDismissed(opened.last()[0].toInt());
    }
    {
        View v("debt-history");
        ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
        auto* model = qobject_cast<DebtDetailScreenModel*>(v.root->property("model").value<QObject*>());
        ASSERT_TRUE(model);
        QQuickItem* time = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                v.harness.settle(2);
                return (time = v.item("activityTime")) != nullptr;
            },
            10000));
        const QString before = time->property("text").toString();
        v.harness.click(v.item("activityTimeTap"));
        v.harness.settle();
        EXPECT_NE(time->property("text").toString(), before);
        EXPECT_TRUE(time->property("text").toString().contains(" · "));
        // The first row that leads to an entry.
        QQuickItem* entryRow = nullptr;
        for (QQuickItem* row : findItems(v.harness.window().contentItem(), "activityRow"))
            if (row->isVisible() && row->property("tap").toString() == "entry") {
                entryRow = row;
                break;
            }
        ASSERT_TRUE(entryRow);
        QQuickItem* tap = shown(entryRow, "activityTap");
        ASSERT_TRUE(tap);
        const QPointF at = tap->mapToScene(QPointF(tap->width() / 2, tap->height() / 2));
        ASSERT_LT(at.y(), v.harness.window().height()) << "the row stands inside the window";
        // Outside the meta line, whose tap flips the time instead.
        v.harness.click(shown(entryRow, "activityDescription"));
        v.harness.settle();
        EXPECT_EQ(model->effectiveTabName(), "entries");
    }
    fw::setRootSheetHost(nullptr);
}
