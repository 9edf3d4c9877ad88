// The debt's page on the kit with real input: the tab chips by click and keyboard, the copy button, the action
// bar's buttons by Tab and Enter, and the accept sheet's auto-accept switch by click and Space.
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "framework/platform/clipboard.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Holds one loaded page with its own sheet host and spies. Members die in reverse order, so the
// host goes before the harness that still owns the page's window; the destructor's body runs ahead
// of both and clears the global root host, so nothing reaches a dead one.
struct DetailView {
    QObject owner;
    // Tall enough that the tabs stand inside the window for real clicks.
    QmlHarness harness{QSize(1280, 1600)};
    QQuickItem* root = nullptr;
    DebtDetailScreenModel* model = nullptr;
    fw::SheetHost host;
    // The spies connect while they are constructed, so they must stay declared after `host`.
    QSignalSpy opened{&host, &fw::SheetHost::openRequested};
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};

    // The host is registered before the page loads, so requests made during loading reach the
    // spies too. An unknown fixture or a failed load leaves `root` null, and a root whose model
    // has another type leaves only `model` null; tests assert what they use before going on.
    explicit DetailView(const char* name) {
        fw::setRootSheetHost(&host);
        const ScreenFixture* fixture = findScreenFixture(QString::fromLatin1(name));
        if (!fixture) return;
        FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
        root = harness.load(fixture->url, fixture->properties(context));
        if (!root) return;
        model = qobject_cast<DebtDetailScreenModel*>(root->property("model").value<QObject*>());
        harness.grab();
        harness.settle();
    }
    ~DetailView() { fw::setRootSheetHost(nullptr); }
    // Searches the whole window, not just `root`, and gives null for a hidden item, so
    // `EXPECT_FALSE(v.item(...))` means "not shown".
    QQuickItem* item(const char* name) {
        return findVisibleItem(harness.window().contentItem(), QString::fromLatin1(name));
    }
};

}  // namespace

TEST(DebtDetailScreen, TabChipsChooseByClickAndByKeyboard) {
    DetailView v("debt-one-time");
    ASSERT_TRUE(v.root && v.model) << v.harness.warnings().join("\n").toStdString();
    EXPECT_EQ(v.model->effectiveTabName(), "entries");
    ASSERT_TRUE(v.item("tab_photos")) << v.harness.warnings().join("\n").toStdString();
    v.harness.click(v.item("tab_photos"));
    EXPECT_EQ(v.model->effectiveTabName(), "photos");
    // The chips redraw with the choice, though their number stays.
    EXPECT_TRUE(v.item("tab_photos")->property("selected").toBool());
    EXPECT_FALSE(v.item("tab_entries")->property("selected").toBool());
    EXPECT_TRUE(v.item("photosView"));
    // Looked up only after the click, since the choice redraws the chips and an earlier pointer
    // might not be the chip now shown.
    QQuickItem* history = v.item("tab_history");
    ASSERT_TRUE(history);
    // Focus is set directly, so this checks Return on a focused chip, not the way Tab reaches it.
    history->forceActiveFocus(Qt::TabFocusReason);
    v.harness.keySettled(Qt::Key_Return);
    EXPECT_EQ(v.model->effectiveTabName(), "history");
    // A one-time debt offers no schedule.
    EXPECT_FALSE(v.item("tab_schedule"));
}

TEST(DebtDetailScreen, CopyPutsTheReferenceOnTheClipboardAndToasts) {
    DetailView v("debt-one-time");
    ASSERT_TRUE(v.root && v.model);
    QQuickItem* copy = v.item("copyReference");
    ASSERT_TRUE(copy);
    v.harness.click(copy);
    // The cast gives null unless the page's container supplies the recording clipboard, hence the
    // assert before its texts are read.
    auto clipboard =
        std::dynamic_pointer_cast<fw::RecordingClipboard>(v.model->container()->read(fw::clipboardProvider));
    ASSERT_TRUE(clipboard);
    // Comparing the whole list also proves that one click copied once.
    EXPECT_EQ(clipboard->texts, QStringList{"KV-1A01"});
    ASSERT_EQ(v.toasts.size(), 1);
    EXPECT_EQ(v.toasts[0][0].toString(), "Copied");
}

TEST(DebtDetailScreen, TheBarsButtonsGoByTabAndEnter) {
    DetailView v("debt-pending-theirs");
    ASSERT_TRUE(v.root && v.model);
    QQuickItem* reject = v.item("debtAction_reject");
    QQuickItem* accept = v.item("debtAction_accept");
    ASSERT_TRUE(reject && accept);
    EXPECT_EQ(reject->property("variant").toInt(), 1);  // secondary
    EXPECT_EQ(accept->property("variant").toInt(), 0);  // primary
    reject->forceActiveFocus(Qt::TabFocusReason);
    // Starting from Reject, a single Tab must land on Accept, which fixes their order in the focus
    // chain.
    v.harness.keySettled(Qt::Key_Tab);
    EXPECT_TRUE(accept->hasActiveFocus());
    v.harness.keySettled(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.opened.size() == 1; }, 5000));
    // The request carries its id as argument 0 and the sheet's address as argument 1.
    EXPECT_EQ(v.opened[0][1].toUrl().fileName(), "AcceptDebtSheet.qml");
    // The spy only records the request, so the test itself ends it, by its id, before the view
    // goes.
    v.host.finishDismissed(v.opened[0][0].toInt());
}

TEST(DebtDetailScreen, TheAcceptSwitchTogglesByClickAndSpace) {
    DetailView v("debt-accept-open-sheet");
    ASSERT_TRUE(v.root);
    QQuickItem* line = nullptr;
    // The predicate also stores the item it finds, so `line` is set once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (line = v.item("accept-auto-accept")) != nullptr; }, 5000))
        << v.harness.warnings().join("\n").toStdString();
    v.harness.settle();
    // From true, the click must give false and Space true again, so an input that does nothing
    // fails at its own step.
    EXPECT_TRUE(line->property("value").toBool());  // the debt's own starting value
    v.harness.click(line);
    EXPECT_FALSE(line->property("value").toBool());
    line->forceActiveFocus(Qt::TabFocusReason);
    v.harness.keySettled(Qt::Key_Space);
    EXPECT_TRUE(line->property("value").toBool());
}

// An accepted debt keeps two buttons but not the same ones: the bar redraws them.
TEST(DebtDetailScreen, TheBarRedrawsOtherButtonsOfTheSameCount) {
    DetailView v("debt-pending-theirs");
    ASSERT_TRUE(v.root && v.model && v.model->loaded());
    ASSERT_TRUE(v.item("debtAction_accept"));
    Debt active = *v.model->loaded();
    DebtPermissions can;
    // Only these two permissions are granted on a fresh object, so the ones behind Accept and
    // Reject fall away.
    can.canAddCharge = can.canAddPayment = true;
    active.permissions = can;
    // Given straight to the bar, so the change needs no reload of the page.
    v.model->actionBar()->setDebt(active);
    v.harness.settle();
    EXPECT_FALSE(v.item("debtAction_accept"));
    ASSERT_TRUE(v.item("debtAction_addCharge") && v.item("debtAction_recordPayment"));
    EXPECT_EQ(v.item("debtAction_recordPayment")->property("variant").toInt(), 0);  // primary
}
