// The debt wizard with real input: a type card by click and by Enter moves on, the invitee card opens the name
// sheet, the stepper's buttons turn off at their bounds, and typing in one schedule row keeps the other rows.
#include "app/features/debt_wizard/presentation/create_debt_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Loads a named screen fixture into a window and hands out its wizard model, so a test starts at
// the step the fixture prepares. Clicks and keys go in through the harness; results are read from
// the model's state and step, from the items on screen and from the recorded sheet requests. root
// and model stay null when the fixture is unknown or does not load, so the tests check both first.
struct WizardView {
    QObject owner;
    QmlHarness harness{QSize(1280, 1600)};
    QQuickItem* root = nullptr;
    CreateDebtScreenModel* model = nullptr;
    fw::SheetHost host;
    // Connects to host on construction and so must be declared after it, as members are built in
    // order of declaration.
    QSignalSpy opened{&host, &fw::SheetHost::openRequested};

    explicit WizardView(const char* name) {
        fw::setRootSheetHost(&host);
        const ScreenFixture* fixture = findScreenFixture(QString::fromLatin1(name));
        if (!fixture) return;
        FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
        root = harness.load(fixture->url, fixture->properties(context));
        if (!root) return;
        model = qobject_cast<CreateDebtScreenModel*>(root->property("model").value<QObject*>());
        harness.grab();
        harness.settle();
    }
    // Clears the registered pointer while host still exists; left in place, it would point at a
    // destroyed object after the test.
    ~WizardView() { fw::setRootSheetHost(nullptr); }
    QQuickItem* item(const QString& name) { return findVisibleItem(harness.window().contentItem(), name); }
};

}  // namespace

TEST(WizardSteps, ATypeCardMovesOnByClickAndByEnter) {
    {
        // The block ends this view before the next one is made, so the key test starts from a
        // fresh wizard with no type picked by the click.
        WizardView v("wizard-type");
        ASSERT_TRUE(v.root && v.model) << v.harness.warnings().join("\n").toStdString();
        QQuickItem* card = v.item("debtTypeCard-installment");
        ASSERT_TRUE(card);
        v.harness.click(card);
        v.harness.settle();
        EXPECT_EQ(v.model->state().type, DebtType::installment);
        EXPECT_EQ(v.model->step(), CreateDebtScreenModel::Step::Friend);
    }
    WizardView v("wizard-type");
    ASSERT_TRUE(v.root && v.model);
    QQuickItem* card = v.item("debtTypeCard-open");
    ASSERT_TRUE(card);
    // Only the focus is given here; the pick has to come from the card's own handling of Return.
    card->forceActiveFocus(Qt::TabFocusReason);
    v.harness.keySettled(Qt::Key_Return);
    EXPECT_EQ(v.model->state().type, DebtType::open);
    EXPECT_EQ(v.model->step(), CreateDebtScreenModel::Step::Friend);
    EXPECT_TRUE(v.harness.warnings().isEmpty()) << v.harness.warnings().join("\n").toStdString();
}

// The first card has the keyboard when the wizard opens and shows its ring; a click gives focus without one.
TEST(WizardSteps, TheFirstTypeCardShowsItsRingWhenTheWizardOpensWithIt) {
    WizardView v("wizard-type");
    ASSERT_TRUE(v.root && v.model) << v.harness.warnings().join("\n").toStdString();
    v.harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v.harness.window()));
    // As the page host does when the wizard opens: the step's scope takes the keyboard, no key pressed.
    QQuickItem* stage = v.item("wizardStage");
    ASSERT_TRUE(stage && !stage->childItems().isEmpty());
    // Called without a reason, this uses Qt::OtherFocusReason, so the ring must not depend on a
    // Tab press.
    stage->childItems().first()->forceActiveFocus();
    v.harness.settle();
    // Focus given to the step's scope ends up on an item inside it, and that item has to be a type
    // card.
    QQuickItem* first = v.harness.window().activeFocusItem();
    ASSERT_TRUE(first && first->objectName().startsWith("debtTypeCard-"))
        << v.harness.focusedObjectName().toStdString();
    // The class name of a type written in QML gets a generated suffix, so only its beginning is
    // compared. A card without a ring counts as one that shows none.
    const auto ringShown = [&](QQuickItem* card) {
        for (QQuickItem* ring : card->findChildren<QQuickItem*>())
            if (QByteArray(ring->metaObject()->className()).startsWith("FocusRing")) return ring->isVisible();
        return false;
    };
    EXPECT_TRUE(ringShown(first));

    QQuickItem* other = v.item("debtTypeCard-open");
    ASSERT_TRUE(other && other != first);
    // The mouse reason stands in for a click: the focus moves here, but neither this card nor the
    // one that lost it may show a ring.
    other->forceActiveFocus(Qt::MouseFocusReason);
    v.harness.settle();
    EXPECT_FALSE(ringShown(other));
    EXPECT_FALSE(ringShown(first));
}

TEST(WizardSteps, TheInviteeCardOpensTheNameSheet) {
    WizardView v("wizard-friends");
    ASSERT_TRUE(v.root && v.model) << v.harness.warnings().join("\n").toStdString();
    QQuickItem* card = v.item("inviteeCard");
    ASSERT_TRUE(card);
    v.harness.click(card);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.opened.size() == 1; }, 2000));
    EXPECT_EQ(v.opened.first().at(1).toUrl().fileName(), "InviteeNameSheet.qml");
    // Answers the sheet's request by its id with the name a person would have typed; no name sheet
    // is filled in here.
    v.host.finish(v.opened.first().at(0).toInt(), QStringLiteral("Hana"));
    // The answer reaches the model later, so the friend is waited for before it is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.model->state().friend_.has_value(); }, 2000));
    EXPECT_TRUE(v.model->state().friend_->isInvited);
    EXPECT_EQ(v.model->state().friend_->name, "Hana");
    EXPECT_EQ(v.model->step(), CreateDebtScreenModel::Step::Amount);
}

TEST(WizardSteps, TheStepperTurnsOffAtItsBoundsAndRowsKeepTheirTextsWhileOneIsTyped) {
    WizardView v("wizard-schedule-generated");
    ASSERT_TRUE(v.root && v.model) << v.harness.warnings().join("\n").toStdString();
    QQuickItem* decrease = v.item("stepperDecrease");
    ASSERT_TRUE(decrease);
    // Clicks down to one installment, the lower bound. There the decrease button must be off while
    // the increase button still works.
    while (v.model->state().count > 1) {
        v.harness.click(decrease);
        v.harness.settle();
    }
    EXPECT_FALSE(decrease->isEnabled());
    EXPECT_TRUE(v.item("stepperIncrease")->isEnabled());

    // A fresh view is needed, since the clicks above brought the first one down to a single
    // installment.
    WizardView rows("wizard-schedule-generated");
    ASSERT_TRUE(rows.root && rows.model);
    // The names end in an index from zero, so -1 is the second row and -2 the third.
    QQuickItem* second = rows.item("scheduleRow-0-1");
    QQuickItem* third = rows.item("scheduleRow-0-2");
    ASSERT_TRUE(second && third);
    QQuickItem* input = findVisibleItem(second, "amountInput");
    ASSERT_TRUE(input);
    const QString before = findVisibleItem(third, "amountInput")->property("text").toString();
    rows.harness.click(input);
    // End puts the cursor after the last digit, so Backspace removes just that one: a small edit,
    // as in the middle of typing.
    rows.harness.keySettled(Qt::Key_End);
    rows.harness.keySettled(Qt::Key_Backspace);
    EXPECT_EQ(findVisibleItem(third, "amountInput")->property("text").toString(), before);
    // The same pointer means that the row was kept. Rebuilding the rows at each key could bring
    // the same texts back and still lose the focus.
    EXPECT_EQ(rows.item("scheduleRow-0-2"), third);
    EXPECT_EQ(rows.item("allocationStatus") != nullptr, true);
}

// A long schedule draws only the rows near the view: the far ones are hidden in slots that keep their height,
// come back when the page scrolls to them, the row being typed in stays, and Tab walks on into them.
TEST(WizardSteps, ALongScheduleHidesFarRowsUntilTheViewOrTheKeyboardReachesThem) {
    WizardView v("wizard-schedule-long");
    ASSERT_TRUE(v.root && v.model) << v.harness.warnings().join("\n").toStdString();
    QQuickItem* body = v.item("scheduleStep");  // the step's own scrolling page
    ASSERT_TRUE(body);
    // Uses findItem and not the visible lookup, because far rows are still in the tree and the
    // checks need to reach them while hidden.
    const auto row = [&](int i) {
        return findItem(v.harness.window().contentItem(), "scheduleRow-0-" + QString::number(i));
    };
    ASSERT_TRUE(row(0) && row(39));
    EXPECT_TRUE(row(0)->isVisible());
    EXPECT_FALSE(row(39)->isVisible());
    EXPECT_GT(row(39)->parentItem()->height(), 0) << "its slot keeps the row's height";
    // Becomes the index of the first hidden row: with rows 0 to 11 visible it ends at 12. The Tab
    // walk below has to get past it.
    int firstHidden = 0;
    while (firstHidden < 40 && row(firstHidden)->isVisible()) ++firstHidden;
    ASSERT_LT(firstHidden, 40);
    const qreal contentHeight = body->property("contentHeight").toReal();

    // The largest scroll position is the content's height less the view's: content of 4000 in a
    // view of 1600 scrolls to 2400.
    body->setProperty("contentY", contentHeight - body->height());
    v.harness.settle();
    EXPECT_TRUE(row(39)->isVisible());
    EXPECT_FALSE(row(0)->isVisible());
    EXPECT_EQ(body->property("contentHeight").toReal(), contentHeight) << "no slot changed its height";

    QQuickItem* input = findVisibleItem(row(39), "amountInput");
    ASSERT_TRUE(input);
    v.harness.click(input);
    // Scrolls the row being edited far out of view. Qt Quick takes the focus from an item that is
    // hidden, so hiding this row would break off the typing.
    body->setProperty("contentY", 0);
    v.harness.settle();
    EXPECT_TRUE(row(39)->isVisible()) << "the row with the keyboard stays";
    EXPECT_TRUE(input->hasActiveFocus());

    // From the first row's amount, Tab reaches rows that were hidden, each brought into view.
    v.harness.click(findVisibleItem(row(0), "amountInput"));
    int reached = 0;
    body->setProperty("contentY", 0);
    v.harness.settle();
    // Up to 120 Tabs leave room for several stops in a row; the walk ends once it has passed the
    // first hidden row.
    for (int i = 0; i < 120 && reached <= firstHidden; ++i) {
        v.harness.keySettled(Qt::Key_Tab);
        // The focus sits on something inside a row, so the parents are climbed until one carries a
        // row's name.
        for (QQuickItem* at = v.harness.window().activeFocusItem(); at; at = at->parentItem())
            if (at->objectName().startsWith("scheduleRow-0-")) {
                // The third part of the name is the index: scheduleRow-0-17 gives 17. The maximum
                // keeps the farthest row reached.
                reached = std::max(reached, at->objectName().section('-', 2).toInt());
                // In the page's own coordinates a row is in view when its bottom is not above 0
                // and its top not below the page's height, so a partly visible row passes.
                const QPointF top = at->mapToItem(body, QPointF(0, 0));
                EXPECT_GE(top.y() + at->height(), 0);
                EXPECT_LE(top.y(), body->height());
            }
    }
    EXPECT_GT(reached, firstHidden);
}

TEST(WizardSteps, TheEmptyAmountHasTheKeyboardWhenItsStepComes) {
    WizardView v("wizard-amount-empty");
    ASSERT_TRUE(v.root && v.model) << v.harness.warnings().join("\n").toStdString();
    v.harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v.harness.window()));
    v.harness.settle();
    // Nothing was clicked or focused by the test, so the step must have given the keyboard to the
    // field itself.
    EXPECT_EQ(v.harness.focusedObjectName(), "heroAmountInput");
    // Sent to the window and not to the field, so the digit arrives only if the field really has
    // the focus.
    QTest::keyClick(&v.harness.window(), '5');
    v.harness.settle();
    QQuickItem* input = v.item("heroAmountInput");
    ASSERT_TRUE(input);
    EXPECT_EQ(input->property("text").toString(), "5");

    EXPECT_TRUE(v.harness.warnings().isEmpty()) << v.harness.warnings().join("\n").toStdString();
}
