// Toasts through the Toast facade on the root overlay: one at a time, the newest cutting the shown one short, each
// closing after its interval, with the icon and haptic of its kind.
#include "app/core/network/api_exception.h"
#include "app/core/widgets/feedback.h"
#include "framework/platform/haptics.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

struct Toasts {
    QObject owner;
    QmlHarness harness{QSize(800, 700)};
    std::shared_ptr<fw::RecordingHaptics> haptics = std::make_shared<fw::RecordingHaptics>();
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    FixtureScope* scope =
        new FixtureScope(context, {fw::hapticsProvider.overrideWithValue(std::shared_ptr<fw::Haptics>(haptics))});
    fw::SheetHost* host = new fw::SheetHost(scope);
    // A view model of the screen: it lives in the harness's engine.
    QObject asker;

    Toasts() {
        fw::setRootSheetHost(host);
        QQmlEngine::setContextForObject(&asker, harness.engine().rootContext());
        EXPECT_NE(harness.load(kivoraQml("OverlayPreview.qml"), {{"host", QVariant::fromValue<QObject*>(host)}}),
                  nullptr)
            << harness.warnings().join("\n").toStdString();
        harness.settle();
    }
    ~Toasts() { fw::setRootSheetHost(nullptr); }
    QQuickItem* item(const char* name) { return harness.root()->findChild<QQuickItem*>(QString::fromLatin1(name)); }
    bool toastVisible() { return item("toast")->isVisible(); }
    QString shownText() { return item("toastText")->property("text").toString(); }
};

}  // namespace

TEST(ToastQueue, TwoAtOnceLeaveTheSecondAndEachClosesAfterItsInterval) {
    Toasts t;
    t.item("overlayHost")->setProperty("toastInterval", 300);
    Toast::success(&t.asker, QStringLiteral("Saved"));
    Toast::show(&t.asker, QStringLiteral("Copied"));
    t.harness.settle(3);
    ASSERT_TRUE(t.toastVisible());
    EXPECT_EQ(t.shownText(), "Copied");
    // success: medium; info: none.
    EXPECT_EQ(t.haptics->played, QList<fw::HapticKind>{fw::HapticKind::medium});
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.harness.settle(1), !t.toastVisible(); }, 3000));
    t.harness.settle();
    EXPECT_FALSE(t.toastVisible());  // nothing else was waiting
    EXPECT_TRUE(t.harness.warnings().isEmpty()) << t.harness.warnings().join("\n").toStdString();
}

TEST(ToastQueue, AFailureShowsTheErrorsTextWithTheErrorIconAndAHeavyHaptic) {
    Toasts t;
    Toast::failure(&t.asker, std::make_exception_ptr(ApiException::networkError()));
    t.harness.settle(3);
    ASSERT_TRUE(t.toastVisible());
    EXPECT_EQ(t.shownText(), "No internet connection. Check your connection and try again.");
    EXPECT_EQ(t.item("toastIcon")->property("text").toString(), QString::fromUtf16(u"\U000F0028"));
    // On the light theme's dark bar, the dark set's red.
    EXPECT_EQ(t.item("toastIcon")->property("color").value<QColor>(), QColor("#f87171"));
    EXPECT_EQ(t.haptics->played, QList<fw::HapticKind>{fw::HapticKind::heavy});

    Toast::failure(&t.asker, std::make_exception_ptr(std::runtime_error("boom")));
    t.harness.settle(3);
    EXPECT_EQ(t.shownText(), "Something went wrong. Please try again.");
    // A context that is gone shows nothing.
    Toast::error(nullptr, QStringLiteral("Nobody asked"));
    t.harness.settle(3);
    EXPECT_EQ(t.shownText(), "Something went wrong. Please try again.");
}
