// The account type on screen: the gate's cards while a choice is saved and after a refusal, the sheet's cards,
// and the request sheet sent from the keyboard with its Cancel held while sending.
#include "app/features/account_type/presentation/account_type_models.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Loads one named screen fixture into a window 800 high and settles it, so a test starts from a
// finished first layout. The order of the fields matters: owner is built before the harness and
// destroyed after it, so what a fixture parents to it is still there while the QML engine is torn
// down.
struct Loaded {
    QObject owner;
    QmlHarness harness;
    QQuickItem* root = nullptr;
    Loaded(const QString& name, int width) : harness(QSize(width, 800)) {
        const ScreenFixture* fixture = findScreenFixture(name);
        // An unknown name leaves root null, as does a load that fails, which is why each test
        // asserts on root before it looks up a card.
        if (!fixture) return;
        FixtureContext context{"en", false, width, &owner, &harness.engine()};
        root = harness.load(fixture->url, fixture->properties(context));
        harness.settle();
    }
    // The search starts at the window's content item rather than at root, so items that sit beside
    // root are found as well.
    QQuickItem* find(const QString& name) { return findItem(harness.window().contentItem(), name); }
    // Both cards contain parts with the same object names, such as accountTypeCardRing, so the
    // card is found first and the part is looked up inside it.
    QQuickItem* in(const QString& card, const QString& part) { return findItem(find(card), part); }
};

TEST(AccountTypeGate, WhileSavingOnlyTheChosenCardShowsTheRingAndNoCardReacts) {
    Loaded f("account-type-gate-saving", 800);
    ASSERT_NE(f.root, nullptr) << f.harness.warnings().join("\n").toStdString();
    auto* model = f.root->property("model").value<AccountTypeScreenState*>();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(f.in("accountTypeBusiness", "accountTypeCardRing")->isVisible());
    EXPECT_FALSE(f.in("accountTypeBusiness", "accountTypeCardArrow")->isVisible());
    EXPECT_FALSE(f.in("accountTypePersonal", "accountTypeCardRing")->isVisible());
    // If this tap were taken, the saving type would move away from "business"; it has to stay, and
    // no error may appear.
    f.harness.click(f.find("accountTypePersonal"));
    f.harness.settle();
    EXPECT_EQ(model->savingType(), "business");
    EXPECT_EQ(f.find("accountTypeError")->property("message").toString(), "");
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(AccountTypeGate, ARefusalShowsUnderTheCardsAndATapStartsAgain) {
    Loaded f("account-type-gate-error", 1280);
    ASSERT_NE(f.root, nullptr) << f.harness.warnings().join("\n").toStdString();
    QQuickItem* error = f.find("accountTypeError");
    EXPECT_FALSE(error->property("message").toString().isEmpty());
    EXPECT_EQ(error->property("message").toString(), "No internet connection. Check your connection and try again.");
    EXPECT_FALSE(f.in("accountTypeBusiness", "accountTypeCardRing")->isVisible());
    // The fixture's service refuses every save: the tap runs the save again and the error comes back.
    auto* model = f.root->property("model").value<AccountTypeScreenState*>();
    // The spy is made after loading, so it counts just the changes that follow from the tap.
    QSignalSpy changes(model, &AccountTypeScreenState::changed);
    f.harness.click(f.find("accountTypePersonal"));
    f.harness.settle();
    // The message was already there before the tap, so its presence alone would not prove a second
    // attempt. Two changes or more do: one as the save starts, one as it is refused.
    EXPECT_GE(changes.count(), 2);
    EXPECT_FALSE(error->property("message").toString().isEmpty());
}

TEST(AccountTypeSheet, ATapSavesThatTypeAndTheOtherCardIgnoresTaps) {
    Loaded f("account-type-sheet", 800);
    ASSERT_NE(f.root, nullptr) << f.harness.warnings().join("\n").toStdString();
    QQuickItem* business = f.find("accountTypeBusiness");
    ASSERT_NE(business, nullptr);
    f.harness.click(business);
    f.harness.settle();
    // The ring is still up after settling, so the second tap below lands while the first save is
    // running.
    EXPECT_TRUE(f.in("accountTypeBusiness", "accountTypeCardRing")->isVisible());
    f.harness.click(f.find("accountTypePersonal"));
    f.harness.settle();
    EXPECT_FALSE(f.in("accountTypePersonal", "accountTypeCardRing")->isVisible());
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(RequestChangeSheet, EnterSendsTheReasonAndCancelWaitsWhileSending) {
    Loaded f("account-type-request-sheet", 800);
    ASSERT_NE(f.root, nullptr) << f.harness.warnings().join("\n").toStdString();
    f.harness.window().requestActivate();
    // An item gets active focus only in an active window, so the typing has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.harness.window()));
    QQuickItem* reason = f.find("account-type-reason");
    ASSERT_NE(reason, nullptr);
    f.harness.click(reason);
    for (char ch : std::string("new shop")) QTest::keyClick(&f.harness.window(), ch);
    f.harness.keySettled(Qt::Key_Return);
    QQuickItem* send = f.find("accountTypeSendRequest");
    QQuickItem* cancel = f.find("accountTypeRequestCancel");
    // Return alone must have sent the request, as the send button is never clicked here.
    EXPECT_TRUE(send->property("busy").toBool());
    EXPECT_FALSE(cancel->property("hasAction").toBool());
    EXPECT_NE(f.find("requestChangeSheet"), nullptr);  // open until the answer
}

}  // namespace
