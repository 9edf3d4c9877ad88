/*
 * Runs DesktopTray against an in-memory host at the other end of a method channel, with
 * preferences held in memory. A test builds the tray, lets the queued calls and replies run with
 * settle(), then reads what reached the host and what was stored. Calls go both ways: the tray
 * sends labels, the hint and the autostart setting, while the host side raises "hiddenToTray".
 * DesktopWindow keeps the channel as static state, so each test declares its FakeHost before the
 * tray or container that uses it.
 */
#include "app/core/platform/desktop_tray.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/platform/desktop_window.h"
#include "framework/channel/method_channel.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// A host that answers like the real one, with an autostart entry in memory.
struct FakeHost {
    fw::MethodChannel channel{QStringLiteral("kivora/window")};
    bool entry = false;
    bool answers = true;  // false: every call is not implemented
    // False makes the host refuse a write: it still replies, but with false, and leaves entry as
    // it was.
    bool setWorks = true;
    QVariantMap labels, hint;
    int hints = 0, sets = 0;

    FakeHost() {
        DesktopWindow::setChannel(&channel.app());
        channel.host().setMethodCallHandler([this](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
            if (!answers) return reply.notImplemented();
            const QVariantMap args = call.arguments.toMap();
            if (call.method == "setTrayLabels") labels = args;
            else if (call.method == "showTrayHint") hint = args, ++hints;
            else if (call.method == "startWithWindows") return reply.success(entry);
            else if (call.method == "setStartWithWindows") {
                // Counted before setWorks is looked at, so a refused write still shows up as an
                // attempt.
                ++sets;
                if (setWorks) entry = args.value("on").toBool();
                return reply.success(setWorks);
            }
            // The two autostart methods have returned by now, so a call gets one reply.
            reply.success(true);
        });
    }
    // The destructor body runs before the members go, so the static pointer is cleared while the
    // channel still exists.
    ~FakeHost() { DesktopWindow::setChannel(nullptr); }
    void settle() {
        // A reply can resume code that sends the next call, so one drain may not reach the end of
        // a chain such as read the entry, write it, store the result.
        for (int i = 0; i < 5; ++i) drainEvents();
    }
};

std::shared_ptr<const AppLocalizations> catalog(const char* code) {
    return lookupAppLocalizations(QString::fromLatin1(code));
}

}  // namespace

TEST(DesktopTray, LabelsFollowTheLanguage) {
    FakeHost host;
    auto prefs = std::make_shared<MemoryAppPrefs>();
    DesktopTray tray(prefs, [] { return catalog("en"); });
    tray.build(catalog("en"));
    host.settle();
    EXPECT_EQ(host.labels, (QVariantMap{{"tooltip", "Kivora"}, {"open", "Open Kivora"}, {"quit", "Quit Kivora"}}));
    tray.build(catalog("ckb"));
    host.settle();
    EXPECT_EQ(host.labels.value("open").toString(), QStringLiteral("کردنەوەی کیڤۆرا"));
}

TEST(DesktopTray, HintOnlyTheFirstTimeAcrossRestarts) {
    FakeHost host;
    auto prefs = std::make_shared<MemoryAppPrefs>();
    {
        DesktopTray tray(prefs, [] { return catalog("en"); });
        tray.build(catalog("en"));
        host.settle();
        // Both hides come before settle(), and the second must already find the hint used up.
        runTask(host.channel.host().call("hiddenToTray"));
        runTask(host.channel.host().call("hiddenToTray"));
        host.settle();
        EXPECT_EQ(host.hints, 1);
        EXPECT_EQ(host.hint.value("title").toString(), "Kivora is still running");
        EXPECT_EQ(prefs->getBool(kTrayHintShownPrefKey), true);
    }
    // Only the preferences pass from the first tray to this one. The host's counter goes on from
    // 1, so a second hint would make it 2.
    DesktopTray again(prefs, [] { return catalog("en"); });  // the next run
    again.build(catalog("en"));
    runTask(host.channel.host().call("hiddenToTray"));
    host.settle();
    EXPECT_EQ(host.hints, 1);
}

TEST(DesktopTray, StartWithWindowsSynchronisation) {
    {  // first start, nothing stored, no entry: false is stored
        FakeHost host;
        auto prefs = std::make_shared<MemoryAppPrefs>();
        DesktopTray tray(prefs, {});
        // The result comes from the preference, not from the host: nothing stored gives false
        // here, and a stored true gives true in the next block although the host has no entry.
        EXPECT_FALSE(tray.build(nullptr));
        host.settle();
        EXPECT_EQ(prefs->getBool(kStartWithWindowsPrefKey), false);
        EXPECT_FALSE(tray.state());
    }
    {  // stored true, entry removed by hand: written again
        FakeHost host;
        auto prefs = std::make_shared<MemoryAppPrefs>();
        runTask(prefs->setBool(kStartWithWindowsPrefKey, true));
        DesktopTray tray(prefs, {});
        EXPECT_TRUE(tray.build(nullptr));
        host.settle();
        EXPECT_TRUE(host.entry);
        EXPECT_TRUE(tray.state());
    }
    {  // the host gives no answer: nothing stored, nothing changed
        FakeHost host;
        host.answers = false;
        auto prefs = std::make_shared<MemoryAppPrefs>();
        DesktopTray tray(prefs, {});
        tray.build(nullptr);
        host.settle();
        // No value is kept apart from false, because a stored false would later pass for a real
        // setting.
        EXPECT_EQ(prefs->getBool(kStartWithWindowsPrefKey), std::nullopt);
        EXPECT_EQ(host.sets, 0);
    }
}

TEST(DesktopTray, UserChangeFollowsTheHostWhenItRefuses) {
    FakeHost host;
    auto prefs = std::make_shared<MemoryAppPrefs>();
    DesktopTray tray(prefs, {});
    tray.build(nullptr);
    host.settle();
    // The accepted change comes first so that state and entry are both true; otherwise the refusal
    // below could not be told from a change that worked.
    runTask(tray.setStartWithWindows(true));
    EXPECT_TRUE(tray.state());
    EXPECT_TRUE(host.entry);

    host.setWorks = false;
    runTask(tray.setStartWithWindows(false));
    EXPECT_TRUE(tray.state());                                   // the entry is still there
    EXPECT_EQ(prefs->getBool(kStartWithWindowsPrefKey), false);  // the choice stays as set
}

#include "app/core/l10n/language_settings.h"
#include "app/core/storage/storage_providers.h"

TEST(DesktopTray, ProviderResendsLabelsOnLanguageChange) {
    FakeHost host;
    std::shared_ptr<AppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    // Stored before the container exists, so the first labels are already built in this language.
    runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
    fw::ProviderContainer container({appPrefsProvider.overrideWithValue(prefs)});
    // Reading the provider is what builds the tray and sends the first labels.
    EXPECT_FALSE(container.read(desktopTrayProvider));
    host.settle();
    EXPECT_EQ(host.labels.value("quit").toString(), "Quit Kivora");
    // Nothing here calls build() again; the new labels have to come from the provider following
    // the language.
    runTask(container.read(languageProvider.notifier())->set(AppLanguage::ar));
    host.settle();
    EXPECT_EQ(host.labels.value("quit").toString(), QStringLiteral("إغلاق كيفورا"));
}
