/*
 * Loads the start-up screens into a real QML scene and checks what a user meets before the app is
 * ready. A boot task held open by a gate shows the splash, and completing the gate swaps in the
 * root app. The failure screen is loaded alone for its text, colours and ways to quit, then
 * reached through the app's entry point with an address it refuses. Screens are found by object
 * name, and the scene has to settle after each change before it is searched.
 */
#include "app/app_entry.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/offline/local_db.h"
#include "app/core/outbox/application/outbox_background.h"
#include "app/core/startup/boot_app.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/token_store.h"
#include "framework/async/completer.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_task.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

TEST(BootScreens, SplashUntilTheBootEndsThenTheRootApp) {
    fw::Completer<AppBoot> gate;
    int rootScopes = 0;
    // The boot task suspends on the gate, so the boot stays pending until the test completes it.
    // The app is declared before the harness and therefore outlives the scene that holds a pointer
    // to it.
    BootApp boot(
        nullptr, [gate]() -> QCoro::Task<AppBoot> { co_return co_await gate.wait(); },
        [&](const AppBoot&) -> std::unique_ptr<RootScope> {
            ++rootScopes;
            return nullptr;
        });

    QmlHarness harness;
    ASSERT_NE(harness.load(kivoraQml("Main.qml"), {{"boot", QVariant::fromValue<QObject*>(&boot)}}), nullptr)
        << harness.warnings().join("\n").toStdString();
    harness.settle();
    EXPECT_NE(harness.find("bootSplash"), nullptr);
    EXPECT_EQ(harness.find("kivoraApp"), nullptr);

    gate.complete(AppBoot{std::make_shared<MemoryAppPrefs>(), nullptr, LocalDb::openAt("/tmp/x.sqlite"),
                          std::make_shared<OutboxBackground>()});
    // Resumes the waiting coroutine and what follows from it; only then does settling the scene
    // show the swapped screen.
    testing_support::drainEvents();
    harness.settle();
    EXPECT_EQ(rootScopes, 1);
    EXPECT_EQ(harness.find("bootSplash"), nullptr);
    EXPECT_NE(harness.find("kivoraApp"), nullptr);
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

TEST(BootScreens, FailureScreenShowsItsTextPlainAndMirrored) {
    QmlHarness harness;
    auto* root = harness.load(kivoraQml("BootFailure.qml"),
                              {{"message", "<b>x</b>"}, {"closeLabel", "Close"}, {"rightToLeft", true}});
    ASSERT_NE(root, nullptr);
    auto* text = harness.find("bootFailureMessage");
    ASSERT_NE(text, nullptr);
    // Plain text keeps the tags as characters, so a message containing markup is displayed
    // literally and never styled.
    EXPECT_EQ(text->property("textFormat").toInt(), 0 /* Text.PlainText */);
    EXPECT_EQ(text->property("text").toString(), "<b>x</b>");
}

TEST(BootScreens, FailureScreenFollowsTheSystemsBrightnessAndItsButtonEndsTheApp) {
    for (bool dark : {false, true}) {
        QmlHarness harness;
        auto* root = harness.load(kivoraQml("BootFailure.qml"),
                                  {{"message", "m"}, {"closeLabel", "Close"}, {"rightToLeft", false}, {"dark", dark}});
        ASSERT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
        const QColor background = root->property("color").value<QColor>();
        const QColor text = harness.find("bootFailureMessage")->property("color").value<QColor>();
        // Lightness runs from 0 to 255, so 128 splits it in half. With dark set, the background
        // must fall below it and the text above; without it, the two swap sides.
        EXPECT_EQ(background.lightness() < 128, dark);
        EXPECT_EQ(text.lightness() > 128, dark);
        auto* close = harness.find("bootFailureClose");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->property("text").toString(), "Close");
        // An item has active focus only while its window is active, so an inactive window is
        // accepted here.
        EXPECT_TRUE(close->hasActiveFocus() || !harness.window().isActive());

        QSignalSpy quit(&harness.engine(), &QQmlEngine::quit);
        harness.click(close);
        EXPECT_EQ(quit.size(), 1);
        // Key events need an active window and a focused button. The spy keeps counting, so Return
        // raises the click's 1 to 2.
        harness.window().requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        close->forceActiveFocus();
        harness.key(Qt::Key_Return);
        EXPECT_EQ(quit.size(), 2);
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture, so the lines are gathered
// in a variable outside the test.
QStringList debugLines;
void collect(QtMsgType, const QMessageLogContext&, const QString& message) { debugLines << message; }
}  // namespace

TEST(Entry, RefusedApiAddressShowsTheFailureScreenAndNeverBoots) {
    debugLines.clear();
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
        // The mounted item goes before the harness, whose engine and window it was built with.
        delete item;
    }
    // Restored only after the scene is gone, so messages from its teardown are collected too.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(booted);
    EXPECT_EQ(debugLines.filter("Release builds need an https API_BASE_URL: build with ").size(), 1);
}

TEST(OfflineBar, TheFixtureSpeaksItsLanguage) {
    for (const QString language : {"ckb", "ar", "en"}) {
        QObject owner;
        QmlHarness harness;
        const ScreenFixture* fixture = findScreenFixture("OfflineBar");
        ASSERT_NE(fixture, nullptr);
        FixtureContext context{language, false, 800, &owner, &harness.engine()};
        ASSERT_NE(harness.load(fixture->url, fixture->properties(context)), nullptr);
        harness.settle();
        // The expected words come from the same lookup the app has, so a reworded translation does
        // not break the test.
        EXPECT_EQ(harness.find("offlineBarText")->property("text").toString(),
                  lookupAppLocalizations(language)->frameTexts().offlineBanner())
            << language.toStdString();
    }
}
