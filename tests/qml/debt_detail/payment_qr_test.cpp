// Payment by QR, moves and the celebration with real input: the receive-by-QR sheet typed into and sent from the
// keyboard, the code page's buttons by status, the review's answer buttons, and the celebration's buttons and
// barrier while the confetti falls.
#include "framework/platform/app_folders.h"
#include "framework/platform/file_share.h"
#include "framework/platform/motion_settings.h"
#include "framework/ui/sheet_host.h"
#include "tests/qml/debt_detail/fixture_view.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

// Runs the sheet as one chain in which each step relies on the focus and the amounts left by the
// one before.
TEST(PaymentQrScreens, TheSheetTakesItsAmountAndDiscountFromTheKeyboardAndAsksForTheCode) {
    View v("payment-qr-sheet", 1000);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Every poll settles the harness as well, so the sheet can go on opening while the
            // test waits.
            v.harness.settle(2);
            return v.item("receiveByQrSheet") != nullptr;
        },
        5000));
    QQuickItem* amount = shown(v.item("receiveAmount"), "fieldInput");
    ASSERT_TRUE(amount);
    EXPECT_TRUE(amount->hasActiveFocus()) << "the amount takes the focus when the sheet opens";
    // Selects whatever the field already holds, so that the typed digits replace it instead of
    // being added to it.
    v.key(Qt::Key_A, Qt::ControlModifier);
    v.type("150000");
    EXPECT_EQ(amount->property("text").toString(), "150,000");

    // "Discount" shows its field, which takes the focus; "Close with discount" fills what is left.
    v.harness.click(v.item("add-discount"));
    v.harness.settle();
    QQuickItem* discount = shown(v.item("discount-field"), "fieldInput");
    ASSERT_TRUE(discount);
    EXPECT_TRUE(discount->hasActiveFocus());
    QQuickItem* close = v.item("close-with-discount");
    ASSERT_TRUE(close);
    v.harness.click(close);
    v.harness.settle();
    // With 150,000 typed as the amount, 250,000 closes the debt, so the fixture has 150,000 +
    // 250,000 = 400,000 left to pay.
    EXPECT_EQ(discount->property("text").toString(), "250,000") << "what is left after the amount";

    // Enter in the amount field asks for the code; the fixture's server names a maximum under the discount.
    v.harness.click(amount);
    // The click before this moves the focus back from the discount, as Return goes to the focused
    // field.
    v.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            // Looked up inside the discount field only: the amount field holds the same digits,
            // 150,000, and a wider search could match the wrong text. The help item may not exist
            // until the answer comes, so null just means another poll.
            QQuickItem* error = shown(v.item("discount-field"), "fieldHelp");
            return error && error->property("text").toString().contains("150,000");
        },
        5000));
    EXPECT_TRUE(v.harness.warnings().isEmpty()) << v.harness.warnings().join("\n").toStdString();
}

TEST(PaymentQrScreens, TheCodePageOffersTheButtonsOfItsStatus) {
    // Each row names all four buttons, either as shown or as hidden, so a button that appears
    // under the wrong status fails as surely as a missing one. A new button belongs in every row.
    const struct {
        const char* fixture;
        QStringList shownButtons;
        QStringList hiddenButtons;
    } cases[] = {
        {"payment-qr-waiting", {"paymentQrClose"}, {"paymentQrReceipt", "paymentQrDone", "paymentQrNew"}},
        {"payment-qr-used", {"paymentQrReceipt", "paymentQrDone"}, {"paymentQrClose", "paymentQrNew"}},
        {"payment-qr-expired", {"paymentQrNew"}, {"paymentQrClose", "paymentQrReceipt", "paymentQrDone"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fixture);
        View v(k.fixture, 1000);
        ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
        // The temporary byte array lives until the full expression ends, which is enough because
        // `item` makes its own QString from the name.
        for (const QString& b : k.shownButtons) EXPECT_TRUE(v.item(b.toLatin1().constData())) << b.toStdString();
        for (const QString& b : k.hiddenButtons) EXPECT_FALSE(v.item(b.toLatin1().constData())) << b.toStdString();
    }
    View waiting("payment-qr-waiting", 1000);
    QQuickItem* card = waiting.item("paymentQrCard");
    ASSERT_TRUE(card);
    // The card must be a square no wider than 320, even in a window 1280 wide.
    EXPECT_LE(card->width(), 320);
    EXPECT_EQ(card->width(), card->height());
    EXPECT_TRUE(waiting.item("receiveByQrAction"));
}

TEST(PaymentQrScreens, TheTimeLeftReadsLeftToRightInEveryLanguage) {
    // Kurdish and Arabic lay the page out from right to left, which would mirror an ordinary row;
    // the time's cells must keep their order.
    for (const char* language : {"en", "ckb", "ar"}) {
        SCOPED_TRACE(language);
        View v("payment-qr-waiting", 1000, language);
        ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
        const QList<QQuickItem*> cells = findItems(v.harness.window().contentItem(), "paymentQrTimeCell");
        // With fewer than two cells the loop below would compare nothing and pass, so the count is
        // asserted first.
        ASSERT_GE(cells.size(), 4);
        // Compares each cell with the one before it in scene coordinates, so with four cells there
        // are three comparisons, and equal positions fail too.
        for (qsizetype i = 1; i < cells.size(); ++i)
            EXPECT_LT(cells[i - 1]->mapToScene({0, 0}).x(), cells[i]->mapToScene({0, 0}).x())
                << "cell " << i << " of " << cells.size();
    }
}

TEST(PaymentQrScreens, OnlyAnOpenOfferHasItsAnswerButtons) {
    View open("transfer-review", 1000);
    ASSERT_TRUE(open.root) << open.harness.warnings().join("\n").toStdString();
    QQuickItem* reject = open.item("transfer-reject");
    QQuickItem* accept = open.item("transfer-accept");
    ASSERT_TRUE(reject && accept);
    // Both views are alive at once, but each has its own harness and window, so a lookup in one
    // can't find the other's buttons.
    View answered("transfer-review-answered", 1000);
    ASSERT_TRUE(answered.root);
    EXPECT_FALSE(answered.item("transfer-reject"));
    EXPECT_FALSE(answered.item("transfer-accept"));
    QQuickItem* note = answered.item("transferReviewNote");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->property("text").toString(), "This request is no longer waiting for an answer.");
}

TEST(PaymentQrScreens, TheCelebrationsButtonsWorkUnderTheConfettiAndTheBarrierCloses) {
    // The setting is shared by the whole process, so it is set before the views load and put back
    // below, both for the confetti half of this test and for the tests that follow.
    fw::MotionSettings::instance().setReduced(true);  // the dialog closes without its fade
    // Each way of closing gets a fresh view, since the first one ends with its dialog gone.
    for (const char* how : {"celebrateDone", "celebrationBarrier"}) {
        SCOPED_TRACE(how);
        View v("debt-celebration", 1000);
        ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                v.harness.settle(2);
                return v.item("celebrationDialog") != nullptr;
            },
            5000));
        EXPECT_FALSE(v.item("confettiPainter")) << "reduced motion draws no confetti";
        QQuickItem* target = v.item(how);
        ASSERT_TRUE(target);
        // The barrier is tapped near the window's corner, at (8, 8), because the card covers part
        // of it; the button takes an ordinary click.
        if (QString::fromLatin1(how) == "celebrationBarrier") {
            // A tap beside the card.
            QTest::mouseClick(&v.harness.window(), Qt::LeftButton, {}, QPoint(8, 8));
            v.harness.settle();
        } else {
            v.harness.click(target);
            v.harness.settle();
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                v.harness.settle(2);
                // `item` sees visible items only, so a dialog that is hidden counts as closed just
                // like one that is destroyed.
                return v.item("celebrationDialog") == nullptr;
            },
            5000));
    }
    fw::MotionSettings::instance().setReduced(false);

    // Loaded after reduced motion is switched off, so that this dialog comes with its confetti.
    View falling("debt-celebration", 1000);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            falling.harness.settle(2);
            return falling.item("celebrationDialog") != nullptr;
        },
        5000));
    QQuickItem* burst = falling.item("confettiBurst");
    ASSERT_TRUE(burst);
    EXPECT_GT(burst->property("progress").toDouble(), 0) << "the burst started with the dialog";
    // Clicked without waiting for the burst to end: the confetti must not swallow the press, and
    // sharing closes the dialog.
    falling.harness.click(falling.item("celebrateShare"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            falling.harness.settle(2);
            return falling.item("celebrationDialog") == nullptr;
        },
        5000));
}

namespace {

// The share of a file: what the chooser was handed, read back from the written file.
class RecordingFileShare : public fw::FileShare {
public:
    // These fields keep the latest share only, while `shares` counts them all.
    QImage picture;
    QString mime;
    QString text;
    QString name;
    int shares = 0;

protected:
    // Reads the picture during the call, so the checks don't depend on the file still being there
    // later. Nothing here suspends, so by the time the test sees the new count the other fields
    // are filled as well. The result is always true, as if the user had gone through with the
    // share.
    QCoro::Task<bool> shareFile(QString path, QString mimeType, QString shareText) override {
        ++shares;
        picture = QImage(path);
        name = QFileInfo(path).fileName();
        mime = mimeType;
        text = shareText;
        co_return true;
    }
};

}  // namespace

TEST(PaymentQrScreens, TheShareCardIsCapturedAtThreeTimesItsSizeAndSharedWithItsText) {
    QTemporaryDir root;
    // Set before the screen loads, so that files written through the app's folders land in the
    // temporary directory, which is removed when the test ends.
    fw::AppFolders::setRootForTests(root.path());
    QObject owner;
    QmlHarness harness(QSize(800, 1000));
    // The test keeps its own shared pointer to read the results, while the provider hands the same
    // object to the screen as a plain `fw::FileShare`.
    auto files = std::make_shared<RecordingFileShare>();
    // Made before the screen is loaded, so the override is in place when the share service is
    // asked for.
    auto* scope = new FixtureScope(FixtureContext{"en", false, 800, &owner, &harness.engine()},
                                   {fw::fileShareProvider.overrideWithValue(std::shared_ptr<fw::FileShare>(files))});
    Q_UNUSED(scope);
    QQuickItem* screen = harness.load(kivoraQml("DebtDetail/celebration/ShareClearedScreen.qml"), {});
    ASSERT_TRUE(screen) << harness.warnings().join("\n").toStdString();
    harness.settle();
    QQuickItem* card = shown(harness.window().contentItem(), "clearedCard");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->width(), 300);
    // The second round proves that the button works again after a share. The count adds up over
    // the rounds, so round 2 waits for 2.
    for (int round = 1; round <= 2; ++round) {
        harness.click(shown(harness.window().contentItem(), "shareClearedShare"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                harness.settle(2);
                return files->shares == round;
            },
            10000));
    }
    // The card is 300 wide, so three times its size gives 300 × 3 = 900 pixels; the picture
    // checked here is the one from the second round.
    EXPECT_EQ(files->picture.size(), QSize(900, 1600));
    EXPECT_EQ(files->name, "kivora-cleared.png");
    EXPECT_EQ(files->mime, "image/png");
    EXPECT_TRUE(files->text.startsWith("I cleared my debt on Kivora")) << files->text.toStdString();
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
