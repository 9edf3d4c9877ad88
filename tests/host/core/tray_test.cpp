/*
 * Checks the tray icon's model against a fake shell and a fake menu. TrayIconModel keeps the
 * labels and whether the icon was added; it passes changes to the shell only while the icon is
 * there, and turns the icon's callback messages into commands. Labels set earlier are kept and
 * used by the next Show.
 */
#include "host/core/tray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace host;

namespace {
// The tooltip is noted even when Add fails, so it holds the last text passed to the shell, not
// what is on screen.
struct FakeShell : TrayShell {
    bool addWorks = true;
    int adds = 0, modifies = 0, deletes = 0;
    std::u16string tooltip, title, body;
    int balloons = 0;
    bool Add(const std::u16string& t) override {
        ++adds;
        tooltip = t;
        return addWorks;
    }
    void Modify(const std::u16string& t) override {
        ++modifies;
        tooltip = t;
    }
    void Delete() override { ++deletes; }
    void Balloon(const std::u16string& t, const std::u16string& b) override {
        ++balloons;
        title = t;
        body = b;
    }
};
struct FakeMenu : TrayMenu {
    std::optional<int> answer = 0;
    std::u16string open, quit;
    int tracked = 0;
    std::optional<int> Track(const std::u16string& o, const std::u16string& q) override {
        ++tracked;
        open = o;
        quit = q;
        return answer;
    }
};
}  // namespace

TEST(HostTray, CallbackMapping) {
    FakeShell shell;
    TrayIconModel tray(shell);
    FakeMenu menu;
    // The number the menu returns must come back unchanged as the command for a right click or the
    // context menu event.
    menu.answer = 2;
    struct Case {
        std::uint64_t wParam, lParam;
        int command;
    };
    const std::vector<Case> cases = {
        {1, kLeftButtonUp, kTrayOpen},
        {1, kBalloonUserClick, kTrayOpen},
        {1, kRightButtonUp, 2},
        {1, kContextMenuEvent, 2},
        {0x10001, 0xABCD0000 | kLeftButtonUp, kTrayOpen},  // only the low words count
        {2, kLeftButtonUp, kTrayNothing},                  // another icon
        {1, 0x0200, kTrayNothing},                         // mouse move
    };
    for (const auto& c : cases) EXPECT_EQ(tray.HandleCallback(c.wParam, c.lParam, menu), c.command) << c.lParam;

    menu.answer = 0;  // dismissed
    EXPECT_EQ(tray.HandleCallback(1, kRightButtonUp, menu), kTrayNothing);
    menu.answer = std::nullopt;  // the menu could not be created
    EXPECT_EQ(tray.HandleCallback(1, kRightButtonUp, menu), kTrayNothing);
}

TEST(HostTray, MenuLabelsStartInEnglishAndFollowTheApp) {
    FakeShell shell;
    TrayIconModel tray(shell);
    FakeMenu menu;
    // The icon was never shown here: the menu and its labels do not depend on it.
    tray.HandleCallback(1, kRightButtonUp, menu);
    EXPECT_EQ(menu.open, u"Open Kivora");
    EXPECT_EQ(menu.quit, u"Quit");
    EXPECT_EQ(tray.tooltip(), u"Kivora");
    tray.SetLabels(u"Kivora", u"Open Kivora", u"Quit Kivora");
    tray.HandleCallback(1, kRightButtonUp, menu);
    EXPECT_EQ(menu.quit, u"Quit Kivora");
}

TEST(HostTray, FailedAddIsRetriedAndBlocksBalloonsAndModifies) {
    FakeShell shell;
    shell.addWorks = false;
    TrayIconModel tray(shell);
    EXPECT_FALSE(tray.Show());
    // With no icon the labels are only stored, and the balloon after them is dropped, not kept for
    // later.
    tray.SetLabels(u"tip", u"o", u"q");
    tray.ShowBalloon(u"t", u"b");
    EXPECT_EQ(shell.modifies, 0);
    EXPECT_EQ(shell.balloons, 0);
    // Removing an icon that was never added must not reach the shell.
    tray.Remove();
    EXPECT_EQ(shell.deletes, 0);

    shell.addWorks = true;
    EXPECT_TRUE(tray.Show());
    EXPECT_EQ(shell.tooltip, u"tip");  // the labels stored meanwhile show now
    EXPECT_TRUE(tray.Show());
    // Three Show calls but two adds: the first failed, the second worked, and the third found the
    // icon in place and only returned true.
    EXPECT_EQ(shell.adds, 2);
    tray.Remove();
    EXPECT_EQ(shell.deletes, 1);
    EXPECT_FALSE(tray.added());
}

TEST(HostTray, LongTextsAreCutNotRefused) {
    FakeShell shell;
    TrayIconModel tray(shell);
    // The icon must be there first, or the labels and balloons below would not reach the shell.
    tray.Show();
    std::u16string tooltip(126, u'x');
    tooltip += u"\xD83D\xDE00tail";  // the pair straddles the 127-unit cut
    tray.SetLabels(tooltip, u"o", u"q");
    // One unit short of the limit: the cut would keep only the first half of the emoji, so the
    // whole pair goes.
    EXPECT_EQ(shell.tooltip, std::u16string(126, u'x'));
    tray.SetLabels(std::u16string(300, u't'), u"o", u"q");
    EXPECT_EQ(shell.tooltip.size(), kTooltipUnits);

    // Title and body have their own limits, and each is cut by itself.
    tray.ShowBalloon(std::u16string(100, u'a'), std::u16string(400, u'b'));
    EXPECT_EQ(shell.title.size(), kBalloonTitleUnits);
    EXPECT_EQ(shell.body.size(), kBalloonBodyUnits);
    EXPECT_EQ(tray.tooltip().size(), kTooltipUnits);  // a balloon leaves the stored record alone
}
