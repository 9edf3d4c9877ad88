// A button a screen turns off looks off: the wizard's Continue and the request sheets' "Send request" are disabled
// and drawn in the kit's disabled colours until their condition holds, then enabled and drawn in their own.
#include "app/core/debts/qml/changes/change_sheet_models.h"
#include "app/core/theme/theme_controller.h"
#include "app/features/debt_wizard/presentation/create_debt_screen.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QColor>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

template <typename M>
M* modelOf(QQuickItem* item) {
    return item ? qobject_cast<M*>(item->property("model").value<QObject*>()) : nullptr;
}

struct Case {
    const char* fixture;
    const char* button;
    // Makes the button's condition hold (through the screen's own model, as its controls would); none: only the
    // disabled state is checked.
    std::function<void(QQuickItem* window)> fulfil;
};

void wizardAmount(QQuickItem* window) {
    auto* m = modelOf<CreateDebtScreenModel>(findVisibleItem(window, QStringLiteral("createDebtScreen")));
    ASSERT_TRUE(m);
    m->controller()->setAmountText(QStringLiteral("250,000"));
    m->controller()->setTitle(QStringLiteral("Lunch money"));
}

const Case kCases[] = {
    {"wizard-amount-empty", "wizardContinue", wizardAmount},
    {"wizard-amount-error", "wizardContinue", wizardAmount},  // a zero amount
    {"wizard-friends", "wizardContinue",
     [](QQuickItem* window) {
         auto* m = modelOf<CreateDebtScreenModel>(findVisibleItem(window, QStringLiteral("createDebtScreen")));
         ASSERT_TRUE(m);
         PublicUser soran;
         soran.id = 106;
         soran.name = QStringLiteral("Soran Ahmed");
         m->controller()->setFriend(soran);
     }},
    {"change-extend-no-due-sheet", "crSend",
     [](QQuickItem* window) {
         auto* m = modelOf<ExtendSheetModel>(findVisibleItem(window, QStringLiteral("extendSheet")));
         ASSERT_TRUE(m);
         m->chooseChip(0);
     }},
    // Its condition (a photo queued) needs a picker; the disabled look is what failed.
    {"change-photos-sheet", "crSend", nullptr},
};

}  // namespace

TEST(DisabledLook, ButtonsOffUntilTheirConditionHoldsAreDrawnOff) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        QObject owner;
        QmlHarness harness(QSize(1280, 1000));
        const ScreenFixture* fixture = findScreenFixture(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(fixture);
        FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
        ASSERT_TRUE(harness.load(fixture->url, fixture->properties(context)))
            << harness.warnings().join('\n').toStdString();
        harness.settle();
        QQuickItem* window = harness.window().contentItem();
        QQuickItem* button = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (button = findVisibleItem(window, QString::fromLatin1(c.button))); }, 5000));
        harness.settle();
        QQuickItem* body = findVisibleItem(button, QStringLiteral("appButtonBody"));
        ASSERT_TRUE(body);
        const auto filled = ThemeController::instance().current().components().filledButton;

        EXPECT_FALSE(button->isEnabled());
        // Colours as 8 bits a channel, as the scene draws them.
        const auto rgba = [](QQuickItem* item) { return item->property("color").value<QColor>().rgba(); };
        EXPECT_EQ(rgba(body), filled.disabledBackground.rgba());
        EXPECT_EQ(rgba(findVisibleItem(button, QStringLiteral("appButtonCaption"))), filled.disabledForeground.rgba());

        if (c.fulfil) {
            c.fulfil(window);
            harness.settle();
            EXPECT_TRUE(button->isEnabled());
            EXPECT_NE(rgba(body), filled.disabledBackground.rgba());
        }
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join('\n').toStdString();
    }
}
