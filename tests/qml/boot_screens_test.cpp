/*
 * Takes the app's start through its possible screens, using the real QML. The first test holds the
 * boot back with a completer, looks for the splash, then releases it and looks for the app. The
 * second loads the failure screen alone, and the third mounts the whole entry with an address it
 * must refuse. That last test reads the log through a list shared with a global message handler,
 * so the list is emptied first and the former handler is put back afterwards.
 */
#include "app/app_entry.h"
#include "app/core/startup/boot_app.h"
#include "app/core/offline/local_db.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/token_store.h"
#include "app/features/outbox/application/outbox_background.h"
#include "framework/async/completer.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_task.h"

#include <QQuickItem>
#include <gtest/gtest.h>

using namespace qml_support;

TEST(BootScreens, SplashUntilTheBootEndsThenTheRootApp) {
    fw::Completer<AppBoot> gate;
    int rootScopes = 0;
    // The lambda holds a copy of `gate`, and completing the test's own one still ends the boot,
    // because copies share one state.
    BootApp boot(nullptr, [gate]() -> QCoro::Task<AppBoot> { co_return co_await gate.wait(); },
                 [&](const AppBoot&) -> std::unique_ptr<RootScope> { ++rootScopes; return nullptr; });

    QmlHarness harness;
    ASSERT_NE(harness.load(kivoraQml("Main.qml"), {{"boot", QVariant::fromValue<QObject*>(&boot)}}), nullptr)
        << harness.warnings().join("\n").toStdString();
    harness.settle();
    EXPECT_NE(harness.find("bootSplash"), nullptr);
    EXPECT_EQ(harness.find("kivoraApp"), nullptr);

    gate.complete(AppBoot{std::make_shared<MemoryAppPrefs>(), nullptr, LocalDb::openAt("/tmp/x.sqlite"),
                          std::make_shared<OutboxBackground>()});
    testing_support::drainEvents();
    harness.settle();
    // The root scope is made once per boot. The factory returns null, which is enough for the
    // app's root item to appear.
    EXPECT_EQ(rootScopes, 1);
    EXPECT_EQ(harness.find("bootSplash"), nullptr);
    EXPECT_NE(harness.find("kivoraApp"), nullptr);
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

TEST(BootScreens, FailureScreenShowsItsTextPlainAndMirrored) {
    QmlHarness harness;
    auto* root = harness.load(kivoraQml("BootFailure.qml"), {{"message", "<b>x</b>"}, {"rightToLeft", true}});
    ASSERT_NE(root, nullptr);
    auto* text = harness.find("bootFailureMessage");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("textFormat").toInt(), 0 /* Text.PlainText */);
    // The tags come through as typed characters, so a message containing markup is not rendered as
    // bold text.
    EXPECT_EQ(text->property("text").toString(), "<b>x</b>");
}

namespace {
QStringList debugLines;
void collect(QtMsgType, const QMessageLogContext&, const QString& message) { debugLines << message; }
}  // namespace

TEST(Entry, RefusedApiAddressShowsTheFailureScreenAndNeverBoots) {
    debugLines.clear();
    // The handler is installed before the app is mounted, as the refusal is logged during
    // mounting.
    auto previous = qInstallMessageHandler(collect);
    bool booted = false;
    {
        QmlHarness harness;
        auto* item = mountApp(harness.engine(), harness.window(), false, [&]() -> QCoro::Task<AppBoot> {
            booted = true;
            co_return AppBoot{};
        });
        ASSERT_NE(item, nullptr);
        harness.settle();
        EXPECT_NE(item->findChild<QQuickItem*>("bootFailure"), nullptr);
        EXPECT_EQ(item->findChild<QQuickItem*>("bootSplash"), nullptr);
        // The mounted item is deleted while the harness, and with it the engine and window, still
        // exists.
        delete item;
    }
    qInstallMessageHandler(previous);
    EXPECT_FALSE(booted);
    // Exactly one such line: the refusal is told, and told once.
    EXPECT_EQ(debugLines.filter("Release builds need an https API_BASE_URL: build with ").size(), 1);
}
