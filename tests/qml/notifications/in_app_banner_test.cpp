// The in-app banner with real mouse and keyboard: it slides in, a tap opens it and hides it, an upward drag
// dismisses it without opening, a downward one does nothing, the close button works by keyboard, and with reduced
// motion it is in place at once.
#include "app/core/routing/app_router.h"
#include "app/features/notifications/domain/notification_routes.h"
#include "app/features/notifications/presentation/in_app_banner_host.h"
#include "framework/platform/app_timer.h"
#include "framework/platform/motion_settings.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Loads one banner fixture into a test window, drives it with synthetic mouse and key events, and
// reads the outcome from the model, the item's geometry and the router. open() has to run first,
// because root and harness are null until then and the helpers use them unchecked. Each helper
// looks the banner up again from root, so no item pointer is kept between steps. TearDown turns
// any collected QML warning into a failure.
struct Banner : ::testing::Test {
    fw::ManualClock clock;  // the banner's 5 s stay still; only the animations run
    QObject owner;
    std::unique_ptr<QmlHarness> harness;
    QQuickItem* root = nullptr;

    void open(const char* fixture = "in-app-banner") {
        harness = std::make_unique<QmlHarness>(QSize(800, 600));
        const ScreenFixture* f = findScreenFixture(QString::fromLatin1(fixture));
        ASSERT_TRUE(f) << fixture;
        root = harness->load(f->url, f->properties(FixtureContext{"en", false, 800, &owner, &harness->engine()}));
        ASSERT_TRUE(root) << harness->warnings().join("\n").toStdString();
        root->setSize(QSizeF(800, 600));
        harness->settle();
    }
    void TearDown() override {
        if (harness) EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
        harness.reset();
    }
    InAppBannerHostModel* model() const {
        return qobject_cast<InAppBannerHostModel*>(qvariant_cast<QObject*>(root->property("model")));
    }
    QQuickItem* banner() const { return findItem(root, "pushBanner"); }
    // The fuzzy comparison with 1.0 suits the opacity, but y ends at 0, where a relative
    // comparison is useless, so it has its own null check.
    bool inPlace() const { return banner() && qFuzzyIsNull(banner()->y()) && qFuzzyCompare(banner()->opacity(), 1.0); }
    // A positive dy pulls down. The move is split into ten steps so that the drag arrives as a
    // movement, not one jump: -120 gives offsets of -12, -24 and so on to -120.
    void drag(int dy) {
        QQuickItem* b = banner();
        const QPoint from = b->mapToScene(QPointF(b->width() / 3, b->height() / 2)).toPoint();
        QTest::mousePress(&harness->window(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(&harness->window(), from + QPoint(0, dy * i / 10));
        QTest::mouseRelease(&harness->window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, dy));
        harness->settle();
    }
    QString location() const { return model()->container()->read(routerProvider)->router().currentLocation(); }
};

}  // namespace

TEST_F(Banner, SlidesInAndATapOpensAndHidesIt) {
    open();
    ASSERT_TRUE(banner());
    EXPECT_TRUE(banner()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return inPlace(); }, 5000)) << "slides down into place";
    EXPECT_EQ(banner()->property("accessibleName").toString(),
              "Aram Karim recorded a payment. Car repair: 75,000 IQD paid. Confirm it when it arrives.");
    // Mapped only once the banner has stopped, since a point taken during the slide would be out
    // of date by the click.
    const QPoint at = banner()->mapToScene(QPointF(banner()->width() / 3, banner()->height() / 2)).toPoint();
    QTest::mouseClick(&harness->window(), Qt::LeftButton, Qt::NoModifier, at);
    harness->settle();
    // The model must already say hidden here, while the item may stay visible until it has left,
    // so its visibility is waited for below.
    EXPECT_FALSE(model()->shown());
    EXPECT_EQ(location(), notificationLink(QStringLiteral("ntf_new1"), std::nullopt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !banner()->isVisible(); }, 5000)) << "leaves";
}

TEST_F(Banner, OnlyAnUpwardDragDismissesAndNeverOpens) {
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inPlace(); }, 5000));
    const QString before = location();
    // The downward drag comes first because the upward one hides the banner.
    drag(120);
    EXPECT_TRUE(model()->shown()) << "downward does nothing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return inPlace(); }, 5000))
        << "and it stays in place: y " << banner()->y() << " opacity " << banner()->opacity();
    drag(-120);
    EXPECT_FALSE(model()->shown());
    EXPECT_EQ(location(), before) << "dismissed, not opened";
}

TEST_F(Banner, ClosesByKeyboardAndSitsAtOnceWithReducedMotion) {
    // The setting is shared by the whole process, so it is on while the banner loads and off again
    // straight after, before any check can end the test.
    fw::MotionSettings::instance().setReduced(true);
    open("in-app-banner-no-title");
    fw::MotionSettings::instance().setReduced(false);
    // Checked without a wait: polling would also let a slide finish and pass.
    EXPECT_TRUE(inPlace()) << "no animation: y " << banner()->y() << " opacity " << banner()->opacity();
    EXPECT_EQ(findItem(root, "pushBannerTitle")->property("text").toString(), "Kivora");
    QQuickItem* close = findItem(root, "pushBannerClose");
    ASSERT_TRUE(close);
    close->forceActiveFocus();
    harness->key(Qt::Key_Space);
    harness->settle();
    EXPECT_FALSE(model()->shown());
}
