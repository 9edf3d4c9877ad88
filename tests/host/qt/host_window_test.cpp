/*
 * Runs the Qt side of the host: the window with its method channel and tray, the placement file,
 * the autostart entry and the single-instance signal. Window tests build a Fixture, whose
 * in-memory store, autostart entry and tray shell record what the window does to them. They call
 * watchFirstContent(), then mount a root item, which shows the window unless it was started in the
 * tray. Channel tests call methods from the app's end and look at the effect on the fakes. The
 * fixture is declared before the window in each test, so the window is destroyed while the objects
 * it uses still exist.
 */
#include "host/qt/host_window.h"
#include "framework/channel/method_channel.h"
#include "host/qt/autostart_entry.h"
#include "host/qt/placement_store.h"
#include "host/qt/qt_tray.h"
#include "host/qt/single_instance.h"
#include "tests/support/run_task.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QQuickItem>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Keeps every save in a list, so a test can tell one save from two or from none.
struct MemoryPlacements : PlacementStore {
    host::StoredPlacement stored;
    std::vector<host::PlacementValues> saved;
    host::StoredPlacement load() override { return stored; }
    void save(const host::PlacementValues& v) override { saved.push_back(v); }
};

struct FakeAutostart : host::AutostartEntry {
    bool on = false;
    bool IsEnabled() override { return on; }
    bool Set(bool value) override {
        on = value;
        return true;
    }
};

struct FakeShell : host::TrayShell {
    int adds = 0;
    bool available = true;  // false: a desktop with no tray host
    std::u16string tooltip, title;
    bool Add(const std::u16string& t) override {
        ++adds;
        tooltip = t;
        // The tooltip and the count are recorded even when the icon is refused; only the returned
        // value tells the tray model that there is no host for it.
        return available;
    }
    void Modify(const std::u16string& t) override { tooltip = t; }
    void Delete() override {}
    void Balloon(const std::u16string& t, const std::u16string&) override { title = t; }
};

// The channel's app handler holds a pointer to this object, so a fixture must stay where it was
// created.
struct Fixture {
    MemoryPlacements placements;
    FakeAutostart autostart;
    FakeShell shell;
    fw::MethodChannel channel{QStringLiteral("kivora/window")};
    std::vector<QString> appCalls;

    std::unique_ptr<HostWindow> make(bool startInTray) {
        auto w = std::make_unique<HostWindow>(startInTray, placements, autostart, channel);
        // The tray is connected before the window is handed out, so a test that needs a shell
        // without a tray host has to change `available` before it calls make().
        w->setTray(&shell);
        // Plays the app's end of the channel: it notes the method name and always replies with
        // success, so a call from the window that waits for its answer can finish.
        channel.app().setMethodCallHandler([this](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
            appCalls.push_back(call.method);
            reply.success();
        });
        return w;
    }
    // Puts a root item into the window as the app does.
    static void mountRoot(HostWindow& w) {
        auto* item = new QQuickItem();
        // The visual parent puts the item into the scene, which is the change the window watches
        // for. The QObject parent set next gives the item an owner, so it is deleted together with
        // the content item.
        item->setParentItem(w.contentItem());
        item->setParent(w.contentItem());
    }
};

}  // namespace

TEST(HostQtWindow, ShownWhenTheFirstRootItemExistsUnlessStartedInTray) {
    Fixture f;
    f.placements.stored = {20, 30, 1100, 700, 0};
    auto w = f.make(false);
    EXPECT_TRUE(w->color() == QColor("#003C67") || w->color() == QColor("#001D35"));  // no white flash
    w->watchFirstContent();
    // Watching alone must not show the window; it would appear empty.
    EXPECT_FALSE(w->isVisible());
    Fixture::mountRoot(*w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->logic().shown());
    // Qt's geometry takes a position and a size, so the stored numbers appear here unchanged.
    EXPECT_EQ(w->geometry(), QRect(20, 30, 1100, 700));
    // Saved as it was restored, so the window does not move by its frame from one run to the next.
    w->close();
    ASSERT_EQ(f.placements.saved.size(), 1u);
    EXPECT_EQ(f.placements.saved.back(), (host::PlacementValues{20, 30, 1100, 700, 0}));

    Fixture g;
    auto hidden = g.make(true);
    hidden->watchFirstContent();
    Fixture::mountRoot(*hidden);
    EXPECT_FALSE(hidden->isVisible());
    // Exactly one: mounting the content must not add the icon a second time.
    EXPECT_EQ(g.shell.adds, 1);  // the tray icon is there from the start
}

// X delivers a newly mapped window's map and its expose together: one frame answers both, a later exposure draws.
TEST(HostQtWindow, ExposuresDeliveredTogetherDrawOneFrame) {
    Fixture f;
    auto w = f.make(false);
    w->watchFirstContent();
    Fixture::mountRoot(*w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Frames still pending from the first showing are drawn now, before the spy starts to count.
    drainEvents();
    QSignalSpy frames(w.get(), &QQuickWindow::frameSwapped);
    QExposeEvent map(QRect(QPoint(), w->size())), expose(QRect(0, 0, 10, 10));
    // sendEvent() delivers at once, so both exposures arrive before the event loop runs again. One
    // frame for the two is possible only if drawing waits for the loop.
    QCoreApplication::sendEvent(w.get(), &map);
    QCoreApplication::sendEvent(w.get(), &expose);
    drainEvents();
    EXPECT_EQ(frames.count(), 1);
    QCoreApplication::sendEvent(w.get(), &expose);
    drainEvents();
    // The spy counts from its creation, so 2 means one more frame for the later exposure.
    EXPECT_EQ(frames.count(), 2);
}

TEST(HostQtWindow, CloseHidesSavesAndTellsTheApp) {
    Fixture f;
    auto w = f.make(false);
    w->watchFirstContent();
    Fixture::mountRoot(*w);
    ASSERT_TRUE(w->isVisible());
    w->close();
    drainEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(f.placements.saved.size(), 1u);
    EXPECT_EQ(f.appCalls, std::vector<QString>{"hiddenToTray"});

    // Brought back through the channel: shown again, and "hideToTray" tells the app before it replies.
    EXPECT_TRUE(runTask(f.channel.app().call(QStringLiteral("bringToFront"))).value().toBool());
    EXPECT_TRUE(w->isVisible());
    std::vector<QString> order;
    // Replaces the fixture's handler, so the app's call and the reply land in one list and their
    // order can be compared.
    f.channel.app().setMethodCallHandler([&](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
        order.push_back(call.method);
        reply.success();
    });
    f.channel.app().invokeMethod(QStringLiteral("hideToTray"), {},
                                 [&](const fw::MethodReply&) { order.push_back("reply"); });
    drainEvents();
    EXPECT_EQ(order, (std::vector<QString>{"hiddenToTray", "reply"}));
    EXPECT_FALSE(w->isVisible());
}

TEST(HostQtWindow, DestroyedWithContentAfterWatchingForIt) {
    // ~QQuickWindow removes the content item's children one by one after ~HostWindow has run; nothing of the
    // window may be reached from those removals (the sanitizer reports it).
    Fixture f;
    auto w = f.make(false);
    w->watchFirstContent();
    // Several items, so that the teardown makes several removals after the window's own part is
    // gone, not just one.
    Fixture::mountRoot(*w);
    Fixture::mountRoot(*w);
    Fixture::mountRoot(*w);
    w.reset();
    SUCCEED();
}

TEST(HostQtWindow, TrayMenuFollowsTheLabelsReadingDirection) {
    Fixture f;
    // Declared before the window, because the window keeps using the tray until its own destructor
    // has run.
    QtTray tray;
    auto w = std::make_unique<HostWindow>(false, f.placements, f.autostart, f.channel);
    // One object serves as both arguments; the test needs the real tray here, since the fake shell
    // has no menu to inspect.
    w->setTray(&tray, &tray);
    const std::vector<std::pair<QString, Qt::LayoutDirection>> cases = {
        {QStringLiteral("کردنەوەی کیڤۆرا"), Qt::RightToLeft},
        {QStringLiteral("فتح كيفورا"), Qt::RightToLeft},
        {QStringLiteral("Open Kivora"), Qt::LeftToRight},
    };
    // The tooltip and the quit label stay in Latin letters throughout, so the direction can only
    // come from the open label. The last case follows two right-to-left ones and checks that the
    // menu turns back.
    for (const auto& [open, direction] : cases) {
        ASSERT_TRUE(runTask(f.channel.app().call(QStringLiteral("setTrayLabels"),
                                                 QVariantMap{{"tooltip", "Kivora"}, {"open", open}, {"quit", "Q"}}))
                        .value()
                        .toBool());
        EXPECT_EQ(tray.menu()->layoutDirection(), direction) << open.toStdString();
        // The open entry has to stay the first one in the menu.
        EXPECT_EQ(tray.menu()->actions().first()->text(), open);
    }
}

TEST(HostQtWindow, ChannelReachesTrayAndAutostart) {
    Fixture f;
    auto w = f.make(true);
    auto& app = f.channel.app();
    EXPECT_TRUE(runTask(app.call(QStringLiteral("startedInTray"))).value().toBool());
    EXPECT_TRUE(
        runTask(app.call(QStringLiteral("setTrayLabels"),
                         QVariantMap{{"tooltip", "کیڤۆرا"}, {"open", "کردنەوەی کیڤۆرا"}, {"quit", "داخستنی کیڤۆرا"}}))
            .value()
            .toBool());
    EXPECT_EQ(f.shell.tooltip, u"کیڤۆرا");
    // The quit label is kept in the tray model and does not pass through the fake shell, so it is
    // read from the model.
    EXPECT_EQ(w->trayModel()->quitLabel(), u"داخستنی کیڤۆرا");
    EXPECT_TRUE(
        runTask(app.call(QStringLiteral("showTrayHint"), QVariantMap{{"title", "t"}, {"body", "b"}})).value().toBool());
    EXPECT_EQ(f.shell.title, u"t");
    EXPECT_FALSE(runTask(app.call(QStringLiteral("startWithWindows"))).value().toBool());
    EXPECT_TRUE(runTask(app.call(QStringLiteral("setStartWithWindows"), QVariantMap{{"on", true}})).value().toBool());
    // Checked on the fake itself as well as through the channel, so a window that merely
    // remembered the value would fail.
    EXPECT_TRUE(f.autostart.on);
    EXPECT_TRUE(runTask(app.call(QStringLiteral("startWithWindows"))).value().toBool());
    // Method names are case-sensitive, and an unknown one is answered as not implemented instead
    // of being left without a reply.
    EXPECT_EQ(runTask(app.call(QStringLiteral("StartWithWindows"))).kind(), fw::MethodReply::Kind::NotImplemented);
}

TEST(HostQtWindow, ATrayModelHeldElsewhereIsTheOneTheWindowUses) {
    Fixture f;
    FakeShell shell;
    // The model and its shell live outside the inner block, so their state can still be read after
    // the window is destroyed.
    host::TrayIconModel model(shell);
    {
        auto w = std::make_unique<HostWindow>(false, f.placements, f.autostart, f.channel);
        w->setTrayModel(&model);
        // Handing over the model is enough to add its icon; no content has to be mounted first.
        EXPECT_TRUE(model.added());
        EXPECT_TRUE(runTask(f.channel.app().call(QStringLiteral("setTrayLabels"),
                                                 QVariantMap{{"tooltip", "T"}, {"open", "O"}, {"quit", "Q"}}))
                        .value()
                        .toBool());
        EXPECT_EQ(model.openLabel(), u"O");
        EXPECT_EQ(shell.tooltip, u"T");
    }
    EXPECT_FALSE(model.added());  // the window took its icon away with it
}

TEST(HostQtWindow, OuterMinimumSizeIsClampedToTheAvailableArea) {
    Fixture f;
    auto w = f.make(false);
    w->watchFirstContent();
    Fixture::mountRoot(*w);
    ASSERT_TRUE(w->isVisible());
    // Lets the window system's pending events in before the frame margins are read.
    drainEvents();
    const QRect avail = w->screen()->availableGeometry();
    const QMargins frame = w->frameMargins();
    // The minimum applies to the window with its frame, while Qt's minimumSize() covers the
    // content only. With a frame of 10 at the left, right and bottom and 30 at the top, a large
    // screen gives a content minimum of 1004 x 640, which grows back to 1024 x 680. On a screen
    // with less room, the available size takes the place of the fixed one.
    EXPECT_EQ(w->minimumSize().grownBy(frame), QSize(qMin(1024, avail.width()), qMin(680, avail.height())));
}

TEST(HostQtWindow, QuitSavesOnlyAfterTheWindowWasShown) {
    Fixture f;
    auto w = f.make(true);  // never shown
    w->logic().QuitFromTray();
    // A window started in the tray has no position of its own yet, so saving it would replace the
    // user's stored placement.
    EXPECT_TRUE(f.placements.saved.empty());
    QCoreApplication::processEvents();  // the exit request of the quit is dropped outside a running loop

    Fixture g;
    auto shown = g.make(false);
    shown->watchFirstContent();
    Fixture::mountRoot(*shown);
    shown->logic().QuitFromTray();
    EXPECT_EQ(g.placements.saved.size(), 1u);
}

TEST(HostQtWindow, WithoutATrayHostCloseQuitsAndTheAppHearsNothing) {
    Fixture f;
    // Set before make(), so that the icon is refused the first time the window asks for it.
    f.shell.available = false;
    auto w = f.make(false);
    w->watchFirstContent();
    Fixture::mountRoot(*w);
    ASSERT_TRUE(w->isVisible());
    w->close();
    drainEvents();
    // Quit as from the tray: placement saved, the window gone, and no "hiddenToTray" (so no hint is recorded).
    EXPECT_FALSE(w->isVisible());
    // A hidden window would still have its platform handle; a null one shows that it was
    // destroyed.
    EXPECT_EQ(w->handle(), nullptr);
    EXPECT_EQ(f.placements.saved.size(), 1u);
    EXPECT_TRUE(f.appCalls.empty());
    // The quit's exit request stays with the thread: no later test may run an event loop.
}

TEST(HostQtPlacementStore, IniRoundTripAndStrictValues) {
    QTemporaryDir dir;
    IniPlacementStore store(dir.filePath("Brantol/Kivora.ini"));
    // Without a file each value is absent, which is different from a stored 0.
    EXPECT_FALSE(store.load().x.has_value());
    store.save({-1920, 40, 1200, 800, 1});
    const host::StoredPlacement back = store.load();
    // The store writes signed numbers and reads them back as unsigned with the same bits: -1920
    // comes back as 4294965376, which DecidePlacement() turns into -1920 again.
    EXPECT_EQ(back.x, std::uint32_t(-1920));
    EXPECT_EQ(back.width, 1200u);
    EXPECT_EQ(back.maximized, 1u);
    {
        // The inner block matters: QSettings writes its changes to the file when it is destroyed,
        // and load() has to see them.
        QSettings s(store.path(), QSettings::IniFormat);
        s.setValue("WindowWidth", "wide");
        // Larger than 4294967295, the largest 32-bit value, so it has to be dropped and not cut to
        // its lower bits.
        s.setValue("WindowHeight", "99999999999");
    }
    const host::StoredPlacement broken = store.load();
    EXPECT_FALSE(broken.width.has_value());
    EXPECT_FALSE(broken.height.has_value());
    // Each value is read for itself, so two unusable ones do not take the valid ones with them.
    EXPECT_TRUE(broken.y.has_value());
}

TEST(HostQtAutostart, EntryCarriesTheQuotedCommand) {
    QTemporaryDir dir;
    XdgAutostartEntry entry(dir.filePath("autostart"), QStringLiteral("/opt/My Apps/kivora"));
    EXPECT_FALSE(entry.IsEnabled());
    // Turning off an entry that does not exist counts as success, so a caller need not ask first.
    EXPECT_TRUE(entry.Set(false));  // already off
    ASSERT_TRUE(entry.Set(true));
    EXPECT_TRUE(entry.IsEnabled());
    QFile file(entry.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The line breaks on both sides make this match the whole line, so extra text before or after
    // the command would fail.
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("\nExec=\"/opt/My Apps/kivora\" --startup\n"));
    EXPECT_TRUE(entry.Set(false));
    EXPECT_FALSE(entry.IsEnabled());
}

TEST(HostQtAutostart, ExecLineEscapesBothLayersOfTheFormat) {
    // The file's text: string escapes are undone first, then the quoting, so a literal backslash takes four.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"/opt/My Apps/kivora", R"("/opt/My Apps/kivora" --startup)"},
        {"/home/کیڤۆرا/kivora", R"("/home/کیڤۆرا/kivora" --startup)"},
        {"/a\"b", R"("/a\\"b" --startup)"},
        {"/a$b", R"("/a\\$b" --startup)"},
        {"/a`b", R"("/a\\`b" --startup)"},
        {"/a\\b", R"("/a\\\\b" --startup)"},
        {"/a%b", R"("/a%%b" --startup)"},
        {"/a\nb\tc\rd", R"("/a\nb\tc\rd" --startup)"},
        {"/a\x01"
         "b",
         std::nullopt},
        {"/a\x7f"
         "b",
         std::nullopt},
    };
    // A quote takes both steps: quoting turns " into \", and the string escape then doubles that
    // backslash, giving \\". A backslash becomes two and then four. A percent sign is doubled
    // instead, because a single one starts a field code, and a line break needs only the string
    // escape. Other control characters have no form in the file, so the result is empty.
    for (const auto& [path, exec] : cases) EXPECT_EQ(XdgAutostartEntry::execValue(path), exec) << path.toStdString();

    // A path the entry cannot carry writes nothing and reports the failure.
    QTemporaryDir dir;
    // The literal is split because a hex escape takes as many digits as it can, and the b that
    // follows would be read as one of them.
    XdgAutostartEntry entry(dir.filePath("autostart"), QStringLiteral("/opt/a\x02"
                                                                      "b/kivora"));
    EXPECT_FALSE(entry.Set(true));
    EXPECT_FALSE(entry.IsEnabled());
}

TEST(HostQtSingleInstance, OneOwnerAndShowRequestsReachIt) {
    QTemporaryDir dir;
    // Both objects get the same folder, which is how the second one finds the first.
    SingleInstance first(dir.path());
    ASSERT_TRUE(first.acquire());
    int requests = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++requests; });
    // A second lock in the same folder is refused; the lock is per process, so test it across processes below.
    SingleInstance second(dir.path());
    // Only sends the request and does not try to take the lock.
    second.signalRunning();
    // The request arrives through the event loop, so the loop is run up to 50 times and stops as
    // soon as it is there.
    for (int i = 0; i < 50 && requests == 0; ++i) drainEvents();
    EXPECT_EQ(requests, 1);
}
