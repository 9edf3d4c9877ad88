// The change-contact and edit-profile forms as dialogs: an untouched address says nothing when the focus leaves it
// (only typing or sending shows a message), the phone form speaks of a number, and a dialog's ground keeps the
// dialog's rounded corners.
#include "app/features/profile/presentation/change_contact_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_command.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace qml_support;

namespace {

struct Dialog {
    QObject owner;
    fw::SheetHost host;
    std::unique_ptr<QmlHarness> harness;
    QQuickItem* root = nullptr;

    Dialog(const char* fixture, QSize size = {800, 760}, bool dark = false, QVariantMap extra = {}) {
        fw::setRootSheetHost(&host);
        harness = std::make_unique<QmlHarness>(size);
        const ScreenFixture* f = findScreenFixture(QString::fromLatin1(fixture));
        if (!f) return;
        QVariantMap properties = f->properties(FixtureContext{"en", dark, size.width(), &owner, &harness->engine()});
        properties.insert(extra);
        root = harness->load(f->url, properties);
        if (!root) return;
        root->setSize(size);
        harness->window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness->window()));
        harness->settle();
        harness->grab();
    }
    ~Dialog() {
        harness.reset();
        fw::setRootSheetHost(nullptr);
    }
    ChangeContactScreenModel* model() const {
        return qobject_cast<ChangeContactScreenModel*>(qvariant_cast<QObject*>(root->property("model")));
    }
    QString shownError() const { return model()->address()->errorText(); }
};

}  // namespace

TEST(ContactDialogs, AnUntouchedAddressSaysNothingUntilTypedOrSent) {
    struct Case {
        const char* fixture;
        char typed;
        const char* typedError;
    };
    for (const Case& c :
         {Case{"ChangeEmail", 'x', "Enter a valid email."}, Case{"ChangePhone", '7', "Enter a valid phone number."}}) {
        SCOPED_TRACE(c.fixture);
        Dialog d(c.fixture);
        ASSERT_NE(d.root, nullptr) << d.harness->warnings().join("\n").toStdString();
        ASSERT_NE(d.model(), nullptr);
        // The field opens focused; the focus leaving it before any typing shows nothing.
        d.harness->keySettled(Qt::Key_Tab);
        EXPECT_EQ(d.shownError(), "");
        d.harness->keySettled(Qt::Key_Tab, Qt::ShiftModifier);

        // Sending the empty form says what is missing.
        testing_support::runCommand(d.model()->proceed());
        d.harness->settle();
        EXPECT_EQ(d.shownError(), "This field is required.");
    }
    for (const Case& c :
         {Case{"ChangeEmail", 'x', "Enter a valid email."}, Case{"ChangePhone", '7', "Enter a valid phone number."}}) {
        SCOPED_TRACE(c.fixture);
        Dialog d(c.fixture);
        ASSERT_NE(d.root, nullptr);
        // Typed, then left: the message about what was typed.
        QTest::keyClick(&d.harness->window(), c.typed);
        d.harness->settle();
        d.harness->keySettled(Qt::Key_Tab);
        EXPECT_EQ(d.shownError(), c.typedError);
    }
}

TEST(ContactDialogs, ThePhoneFormSpeaksOfTheNewNumber) {
    Dialog phone("ChangePhone");
    ASSERT_NE(phone.root, nullptr);
    EXPECT_EQ(phone.model()->subtitle(), "We'll send a code to the new number. Nothing changes until you confirm it.");
    Dialog email("ChangeEmail");
    ASSERT_NE(email.root, nullptr);
    EXPECT_EQ(email.model()->subtitle(), "We'll send a code to the new address. Nothing changes until you confirm it.");
}

TEST(ContactDialogs, ADialogsGroundKeepsItsRoundedCorners) {
    for (const char* fixture : {"EditProfile", "ChangeEmail"}) {
        SCOPED_TRACE(fixture);
        // Dark, so the dialog's ground differs from the empty window behind it.
        Dialog d(fixture, {1280, 760}, true, {{"route", QVariantMap{{"isForm", true}}}});
        ASSERT_NE(d.root, nullptr) << d.harness->warnings().join("\n").toStdString();
        const QImage shot = d.harness->grab();
        const QColor ground = shot.pixelColor(shot.width() / 2, 4);
        for (const QPoint corner : {QPoint(1, 1), QPoint(shot.width() - 2, 1), QPoint(1, shot.height() - 2),
                                    QPoint(shot.width() - 2, shot.height() - 2)})
            EXPECT_NE(shot.pixelColor(corner), ground) << corner.x() << "," << corner.y();
    }
}
