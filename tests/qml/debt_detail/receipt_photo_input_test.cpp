// The receipt screen and the debt's photos with real input: the paper format by mouse, the PDF language chip and
// its sheet by keyboard, Print while a PDF is on its way, the tiles and strips by Tab and Enter, and the viewer's
// keys (turning, zoom, Escape).
#include "app/core/images/qml/attachment_rows.h"
#include "app/features/receipts/presentation/pdf_options.h"
#include "framework/async/detach.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/motion_settings.h"
#include "framework/ui/sheet_host.h"
#include "tests/qml/debt_detail/fixture_view.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QAccessible>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Tab until `target` (or an item inside it) has the focus; false when the walk never reaches it.
bool tabTo(View& v, QQuickItem* target, int most = 40) {
    // Walks from the item holding the focus up through its parents, so focus on a control nested
    // inside `target` counts as well. With nothing focused the loop body never runs and the answer
    // is false.
    const auto focused = [&] {
        for (QQuickItem* i = v.harness.window().activeFocusItem(); i; i = i->parentItem())
            if (i == target) return true;
        return false;
    };
    // The focus is checked before each Tab, so a target that is already focused costs no key
    // press. The final check after the loop covers the case where the last permitted Tab lands on
    // it.
    for (int i = 0; i < most && !focused(); ++i) v.key(Qt::Key_Tab);
    return focused();
}

// Points the app's folders at a temporary directory for the length of one test. The destructor's
// body runs before `dir` is destroyed, so the root is reset while the directory still exists.
struct Folders {
    QTemporaryDir dir;
    Folders() { fw::AppFolders::setRootForTests(dir.path()); }
    ~Folders() { fw::AppFolders::setRootForTests({}); }
};

}  // namespace

TEST(ReceiptInput, TheFormatToggleSizesThePaperAndTheLanguageChipAsksByKeyboard) {
    Folders folders;
    fw::MotionSettings::instance().setReduced(true);  // the width jumps instead of animating
    View v("receipt-a4", 1000);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    QQuickItem* box = v.item("receiptPaperBox");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->width(), 520);
    // The paper starts at 520, the width of segment_0, so the other segment is clicked first: 520
    // to 300, then back to 520. Clicking segment_0 first would change nothing and prove nothing.
    v.harness.click(shown(v.item("pdfFormat"), "segment_1"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return box->width() == 300;
        },
        5000));
    v.harness.click(shown(v.item("pdfFormat"), "segment_0"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return box->width() == 520;
        },
        5000));

    // The opener below writes here through a reference. That is why the opener is replaced with an
    // empty one before the test returns and this local goes away.
    QVariantMap asked;
    // Stands in for the language sheet: it records what the chip passed and answers "ar" at once,
    // so the test needs no sheet on screen.
    setPdfSheetOpener([&](QObject*, QUrl, QVariantMap properties) -> QCoro::Task<QVariant> {
        asked = properties;
        co_return QVariant(QStringLiteral("ar"));
    });
    QQuickItem* chip = v.item("pdfLanguageChip");
    ASSERT_TRUE(chip);
    // Read before the choice, since the last check on the chip only compares the old label with
    // the new one and doesn't depend on the wording.
    const QString before = chip->property("label").toString();
    ASSERT_TRUE(tabTo(v, chip));
    v.key(Qt::Key_Return);
    // A filled map is the sign that the opener ran. The sheet is asked for some time after the key
    // press, so the test polls instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return !asked.isEmpty();
        },
        5000));
    EXPECT_EQ(asked.value("current").toString(), "en") << "the app's language until one is chosen";
    // The answer comes back through a coroutine, so the model's language is waited for too. The
    // label is compared only after this wait, when the choice has reached the model.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.root->property("model").value<QObject*>()->property("language") == "ar";
        },
        5000));
    EXPECT_NE(chip->property("label").toString(), before) << "the chip names the chosen language";
    setPdfSheetOpener({});
    // The settings object is shared by the whole process, so reduced motion is switched off again
    // for the tests that run after this one.
    fw::MotionSettings::instance().setReduced(false);
    EXPECT_TRUE(v.harness.warnings().isEmpty()) << v.harness.warnings().join("\n").toStdString();
}

TEST(ReceiptInput, PrintShowsItsSpinnerIgnoresPressesAndLeavesTheFormatUsable) {
    Folders folders;
    fw::MotionSettings::instance().setReduced(true);
    View v("receipt-a4", 1000);
    ASSERT_TRUE(v.root);
    QObject* model = v.root->property("model").value<QObject*>();
    QQuickItem* print = v.item("receiptPrint");
    QQuickItem* share = v.item("receiptShare");
    QQuickItem* save = v.item("receiptSave");
    ASSERT_TRUE(model && print && share && save);
    // The fixture's PDF never arrives.
    v.harness.click(print);
    // An assertion rather than an expectation: the presses that follow say something about a busy
    // screen only once the model really is busy.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return model->property("busy").toBool();
        },
        5000));
    EXPECT_TRUE(print->property("busy").toBool());
    // Print, Share and Save are each pressed while the first request is pending. The model has to
    // be busy still afterwards, so none of the presses may end or reset that request.
    v.harness.click(print);
    v.harness.click(share);
    v.harness.click(save);
    EXPECT_TRUE(model->property("busy").toBool());
    // Choosing a format doesn't depend on the pending PDF: the paper still narrows from 520 to 300
    // while the model is busy.
    v.harness.click(shown(v.item("pdfFormat"), "segment_1"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("receiptPaperBox")->width() == 300;
        },
        5000));
    fw::MotionSettings::instance().setReduced(false);
}

TEST(ReceiptInput, TheLanguageSheetIsChosenFromByKeyboard) {
    View v("receipts-pdf-language", 1000);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    // The sheet isn't there as soon as the screen loads, so its name is looked up until it is
    // found. The language rows are looked up only after that.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("pdfLanguageSheet") != nullptr;
        },
        5000));
    QQuickItem* arabic = v.item("pdfLanguage_ar");
    QQuickItem* english = v.item("pdfLanguage_en");
    ASSERT_TRUE(arabic && english);
    EXPECT_TRUE(arabic->property("selected").toBool()) << "the current language is checked";
    // English is picked because Arabic is already selected, so the key press makes a real change
    // of language rather than confirming the current one.
    ASSERT_TRUE(tabTo(v, english));
    v.key(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("pdfLanguageSheet") == nullptr;
        },
        5000))
        << "a choice closes the sheet";
}

TEST(ReceiptInput, TheStatementSheetPrintsByKeyboardAndStaysOpenWhileBusy) {
    Folders folders;
    View v("receipts-statement", 1000);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("statementSheet") != nullptr;
        },
        5000));
    EXPECT_FALSE(v.item("pdfFormat")) << "a statement has no paper format";
    QQuickItem* print = v.item("statementPrint");
    QQuickItem* share = v.item("statementShare");
    // The remaining controls are required before any key is sent. A missing one ends the test here
    // instead of passing a null item to the focus walk or a click.
    ASSERT_TRUE(print && share && v.item("statementSave") && v.item("pdfLanguageChip"));
    ASSERT_TRUE(tabTo(v, print));
    v.key(Qt::Key_Return);
    // The fixture's statement never arrives.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return print->property("busy").toBool();
        },
        5000));
    // Share and then Print are clicked while the statement is pending. Neither may end the busy
    // state or close the sheet.
    v.harness.click(share);
    v.harness.click(print);
    EXPECT_TRUE(print->property("busy").toBool());
    EXPECT_TRUE(v.item("statementSheet")) << "it closes only when dismissed";
    EXPECT_TRUE(v.harness.warnings().isEmpty()) << v.harness.warnings().join("\n").toStdString();
}

TEST(PhotoInput, AThumbnailOpensTheViewerAtItsIndexFromTheKeyboard) {
    View v("debt-entry-photos", 1400);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    fw::SheetHost host;
    // The host is a local object registered for the whole process. With only a spy listening, an
    // attempt to open the viewer is recorded as a signal whose arguments the test can read.
    fw::setRootSheetHost(&host);
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("attachmentThumb-1") != nullptr;
        },
        5000));
    QQuickItem* second = v.item("attachmentThumb-1");
    EXPECT_EQ(second->property("text").toString(), "Photo 2");
    // The walk gets 80 Tabs instead of the default 40, so more focus stops may come before the
    // thumbnail.
    ASSERT_TRUE(tabTo(v, second, 80));
    v.key(Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    // Argument 0 of the signal is the request's id and argument 2 holds the properties for the
    // opened sheet. The id is needed below to finish this request.
    const QVariantMap properties = opened[0][2].toMap();
    // The index counts from zero while the label counts from one: "Photo 2" opens at index 1.
    EXPECT_EQ(properties.value("startIndex").toInt(), 1);
    // The request is finished as a dismissal and the view settles while the host is still
    // registered. Only then is the registration cleared, before the local host is destroyed.
    host.finishDismissed(opened[0][0].toInt());
    v.harness.settle();
    fw::setRootSheetHost(nullptr);
}

// The tab's tiles are light pressables of their own: Tab reaches each with its ring, Return and Space open the
// viewer at the tile's photo, a click too, and screen readers hear a button named by its number.
TEST(PhotoInput, APhotoTileOpensTheViewerAtItsPhotoByKeyboardAndPointer) {
    View v("debt-photos-many");
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("photoTile-att_many_2") != nullptr;
        },
        5000));
    QQuickItem* second = v.item("photoTile-att_many_1");
    QQuickItem* third = v.item("photoTile-att_many_2");
    ASSERT_TRUE(second && third);
    EXPECT_EQ(second->property("text").toString(), "Photo 2");
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(second);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->role(), QAccessible::Button);
    EXPECT_EQ(heard->text(QAccessible::Name), "Photo 2");

    // The focus ring is recognised by the tile's layer being visible with a border of exactly 2.
    // It is checked before focus, with focus and after focus has left, so a ring that is
    // permanently on or off fails.
    const auto ring = [](QQuickItem* tile) {
        QQuickItem* layer = findItem(tile, QStringLiteral("photoTileLayer"));
        return layer && layer->isVisible() &&
               layer->property("border").value<QObject*>()->property("width").toInt() == 2;
    };
    EXPECT_FALSE(ring(second));
    ASSERT_TRUE(tabTo(v, second, 80));
    EXPECT_TRUE(ring(second));
    v.key(Qt::Key_Return);
    // One Tab has to move from the second tile straight to the third, so a tile is a single focus
    // stop. The second tile's ring goes off in the same move.
    v.key(Qt::Key_Tab);
    EXPECT_TRUE(third->hasActiveFocus());
    EXPECT_FALSE(ring(second));
    v.key(Qt::Key_Space);
    v.harness.click(second);
    ASSERT_EQ(opened.size(), 3);
    // Return on the second tile gives index 1, Space on the third gives 2, and the click on the
    // second gives 1 again. The three requests stay open until the loop checks them and finishes
    // each by its id.
    const int expected[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(opened[i][2].toMap().value("startIndex").toInt(), expected[i]) << i;
        EXPECT_EQ(opened[i][2].toMap().value("attachments").value<AttachmentList>().count(), 50)
            << "every photo loaded so far";
        host.finishDismissed(opened[i][0].toInt());
    }
    v.harness.settle();
    fw::setRootSheetHost(nullptr);
    EXPECT_TRUE(v.harness.warnings().isEmpty()) << v.harness.warnings().join("\n").toStdString();
}

// A new address for a photo shown (signed again after expiry): its picture stays until the new one is ready, the
// placeholder never shows in between; another photo in the same tile (a reused row) starts from its placeholder.
TEST(PhotoInput, ATileKeepsItsPictureWhileANewAddressLoads) {
    View v("debt-photos");
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("photoTile-att_fx_debt_0") != nullptr;
        },
        5000));
    ASSERT_TRUE(v.harness.waitForImages(5000));
    QQuickItem* tile = v.item("photoTile-att_fx_debt_0");
    QQuickItem* placeholder = findItem(tile, QStringLiteral("attachmentPlaceholder"));
    QQuickItem* picture = findItem(tile, QStringLiteral("attachmentPicture"));
    ASSERT_TRUE(placeholder && picture);
    ASSERT_FALSE(placeholder->isVisible());
    // Attached once the placeholder is hidden, so it counts each later change of visibility. A
    // brief flash would be missed by looking only at the final state.
    QSignalSpy shown(placeholder, &QQuickItem::visibleChanged);

    const QString address = tile->property("thumbnailUrl").toString();
    // Only the address changes here and the attachment id stays, which is what marks it as the
    // same photo.
    tile->setProperty("thumbnailUrl", address + QStringLiteral("?signed=2"));
    // The wait is for the picture to take over the new address. Without it, the ready status
    // checked below could still be that of the old picture.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle();
            return picture->property("source").toString().contains("signed");
        },
        5000));
    ASSERT_TRUE(v.harness.waitForImages(5000));
    EXPECT_EQ(picture->property("status").toInt(), 1) << "ready";
    EXPECT_EQ(shown.size(), 0) << "the placeholder showed while the new address loaded";

    // The id is changed before the address, so the tile already stands for another photo when the
    // new address arrives.
    tile->setProperty("attachmentId", QStringLiteral("att_other"));
    tile->setProperty("thumbnailUrl", address + QStringLiteral("?other=1"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Events are processed in short turns with a look at the placeholder after each one,
            // because it is expected to show only until the next picture is ready.
            QCoreApplication::processEvents();
            return placeholder->isVisible();
        },
        5000))
        << "another photo shows its placeholder, not the last one's picture";
}

TEST(PhotoInput, TheViewerTurnsZoomsAndClosesByKeyboard) {
    View v("photos-viewer", 1000);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("photoViewerScreen") != nullptr;
        },
        5000));
    QQuickItem* title = v.item("photoViewerTitle");
    QQuickItem* pages = v.item("photoViewerPages");
    ASSERT_TRUE(title && pages);
    // Starting on the fifth of six pages leaves exactly one step to the right, so the second Right
    // press below meets the end of the list.
    EXPECT_EQ(title->property("text").toString(), "5 of 6");
    // The keys go to whichever item has the focus, so the pages are given it directly instead of
    // through a Tab walk.
    pages->forceActiveFocus();
    v.key(Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return title->property("text").toString() == "6 of 6";
        },
        5000));
    v.key(Qt::Key_Right);
    EXPECT_EQ(title->property("text").toString(), "6 of 6") << "the last page stays";
    v.key(Qt::Key_Left);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return title->property("text").toString() == "5 of 6";
        },
        5000));

    // Page names count from zero, so photoPage-4 is the page titled "5 of 6" that the Left key has
    // just returned to.
    QQuickItem* page = v.item("photoPage-4");
    ASSERT_TRUE(page);
    v.key(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(page->property("zoom").toDouble(), 1.5);
    // Each Plus multiplies the zoom by 1.5: 1.5, 2.25, 3.375, and then 5.0625 is cut to 5. The cap
    // is reached on the fourth press in all, and the remaining presses must leave it there.
    for (int i = 0; i < 6; ++i) v.key(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(page->property("zoom").toDouble(), 5.0) << "at most 5";
    v.key(Qt::Key_Minus);
    // Minus divides the capped value, giving 5 / 1.5, about 3.33. It doesn't go back to 3.375, the
    // step before the cap, so no zoom history is kept.
    EXPECT_NEAR(page->property("zoom").toDouble(), 5.0 / 1.5, 1e-9);
    v.key(Qt::Key_0);
    EXPECT_DOUBLE_EQ(page->property("zoom").toDouble(), 1.0);

    v.key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("photoViewerScreen") == nullptr;
        },
        5000));
}

TEST(PhotoInput, ADebtWithoutPhotosSaysSo) {
    View v("debt-photos-empty", 1000);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    QQuickItem* empty = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            // The assignment inside the condition keeps the item that ended the wait, so the check
            // below uses it without a second lookup.
            return (empty = v.item("photosEmpty")) != nullptr;
        },
        5000));
    EXPECT_EQ(empty->property("text").toString(), "No photos yet.");
    EXPECT_TRUE(v.harness.warnings().isEmpty()) << v.harness.warnings().join("\n").toStdString();
}

TEST(DebtPage, AWaitingMoveShowsBetweenThePromiseAndTheInformation) {
    View v("debt-transfer-pending", 1600);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    QQuickItem* card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return (card = v.item("transferCard")) != nullptr;
        },
        5000));
    QQuickItem* promise = v.item("promiseCard");
    QQuickItem* info = v.item("debtInfoCard");
    ASSERT_TRUE(promise && info);
    QQuickItem* content = v.harness.window().contentItem();
    // The cards' own y values count from their parents, which may differ, so the tops are mapped
    // into the window's content before being compared.
    const auto top = [&](QQuickItem* i) { return i->mapToItem(content, QPointF(0, 0)).y(); };
    // Each card's bottom edge has to lie strictly above the next one's top, which rules out
    // overlapping or touching cards as well as a wrong order.
    EXPECT_LT(top(promise) + promise->height(), top(card));
    EXPECT_LT(top(card) + card->height(), top(info));
    QQuickItem* title = v.item("transferCardTitle");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->property("text").toString().contains("Rebin Aziz"));
    EXPECT_TRUE(v.item("transferShareLink")) << "the invitation's link can be sent";
    EXPECT_TRUE(v.item("transferCancel"));
}

TEST(DebtPage, RightToLeftTheMoveCardKeepsItsTextInsideAndItsIconAtTheStart) {
    QObject owner;
    QmlHarness harness(QSize(1280, 1600));
    const ScreenFixture* fixture = findScreenFixture(QStringLiteral("debt-transfer-pending"));
    ASSERT_TRUE(fixture);
    // The harness is set up by hand here so that the fixture can be built with "ar" as its
    // language.
    FixtureContext context{"ar", false, 1280, &owner, &harness.engine()};
    ASSERT_TRUE(harness.load(fixture->url, fixture->properties(context)));
    QQuickItem* card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            harness.settle(2);
            return (card = shown(harness.window().contentItem(), "transferCard")) != nullptr;
        },
        5000));
    QQuickItem* content = harness.window().contentItem();
    // The card and its texts are both mapped to window coordinates, so their edges can be compared
    // however deeply the texts are nested.
    const QRectF box = card->mapRectToItem(content, QRectF(0, 0, card->width(), card->height()));
    for (const char* name : {"transferCardTitle", "transferCardBody"}) {
        QQuickItem* text = shown(card, QString::fromLatin1(name));
        ASSERT_TRUE(text) << name;
        const QRectF r = text->mapRectToItem(content, QRectF(0, 0, text->width(), text->height()));
        EXPECT_GE(r.left(), box.left()) << name;
        EXPECT_LE(r.right(), box.right()) << name;
    }
    QQuickItem* title = shown(card, QStringLiteral("transferCardTitle"));
    const QRectF t = title->mapRectToItem(content, QRectF(0, 0, title->width(), title->height()));
    // In right-to-left the start is the right edge. The title must end 16 + 24 + 12 = 52 short of
    // it, give or take 1: for a card ending at x = 1000, the title ends near 948.
    EXPECT_NEAR(t.right(), box.right() - 16 - 24 - 12, 1) << "the icon holds the right-hand start";
}
