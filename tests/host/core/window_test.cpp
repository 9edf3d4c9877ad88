/*
 * Checks the host window's rules on plain values first, then on a window logic object whose
 * operating-system calls are faked. The value tests cover turning stored numbers into a placement
 * and back, scaling sizes by DPI and choosing the title bar. In the logic tests HostWindowLogic
 * asks FakeOps about the window's state and tells it what to do, and FakeOps writes each action
 * into one list of strings. CountingShell can write into that same list, so a comparison checks
 * the order of window and tray steps together. Tests clear the list after their setup, so that
 * only the step under test is compared.
 */
#include "host/core/window.h"

#include "host/core/tray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace host;

TEST(HostPlacement, LoadDecisions) {
    // These stand in for the question whether a rectangle still lies on a monitor, so both answers
    // can be tested without a display.
    const auto everywhere = [](const Rect&) { return true; };
    const auto nowhere = [](const Rect&) { return false; };
    const StoredPlacement full{100, 50, 800, 600, 0};

    EXPECT_EQ(DecidePlacement(StoredPlacement{}, everywhere), (WindowPlacement{false, true, {}}));  // first run
    // The store keeps a position and a size, the placement keeps edges: 100 + 800 gives the right
    // edge 900, and 50 + 600 gives the bottom edge 650.
    EXPECT_EQ(DecidePlacement(full, everywhere), (WindowPlacement{true, false, {100, 50, 900, 650}}));
    EXPECT_EQ(DecidePlacement(full, nowhere), (WindowPlacement{false, false, {}}));  // monitor gone

    struct Case {
        StoredPlacement stored;
        bool valid;
    };
    // Stored numbers are unsigned 32-bit but are read as signed, so a height of -5 is refused
    // while an x of -1920 is accepted. For the edge limit, 0x7FFFFCDF + 800 is exactly 0x7FFFFFFF
    // and passes, while 0x7FFFFF00 leaves room for only 255 more. One absent value makes the whole
    // rectangle invalid.
    const std::vector<Case> cases = {
        {{100, 50, 0, 600, 1}, false},
        {{100, 50, 800, std::uint32_t(-5), 1}, false},
        {{std::nullopt, 50, 800, 600, 1}, false},
        {{100, 50, 800, std::nullopt, 1}, false},
        {{0x7FFFFF00u, 50, 800, 600, 1}, false},                          // the right edge would wrap past 32 bits
        {{100, 0x7FFFFFFFu, 800, 1, 1}, false},                           // the bottom edge likewise
        {{0x7FFFFCDFu, 50, 800, 600, 1}, true},                           // right edge exactly at the largest value
        {{std::uint32_t(-1920), std::uint32_t(-10), 800, 600, 1}, true},  // negative coordinates survive
    };
    for (const auto& c : cases) {
        const WindowPlacement p = DecidePlacement(c.stored, everywhere);
        EXPECT_EQ(p.valid, c.valid) << c.stored.x.value_or(0) << "," << c.stored.y.value_or(0);
        EXPECT_TRUE(p.maximized);  // the flag applies independently
    }
    // This reads the last row of the table, so the row with negative coordinates has to stay last:
    // -1920 + 800 = -1120 and -10 + 600 = 590.
    EXPECT_EQ(DecidePlacement(cases.back().stored, everywhere).normal, (Rect{-1920, -10, -1120, 590}));
}

TEST(HostPlacement, SaveArithmetic) {
    // The way back from edges to a size: -1120 - (-1920) = 800 and 590 - (-10) = 600.
    EXPECT_EQ(PlacementToSave({-1920, -10, -1120, 590}, 1, 0), (PlacementValues{-1920, -10, 800, 600, 0}));
    EXPECT_EQ(PlacementToSave({0, 0, 10, 10}, kShowMaximized, 0).maximized, 1u);
    // Minimised from a maximised state still restores to maximised.
    EXPECT_EQ(PlacementToSave({0, 0, 10, 10}, 2, kRestoreToMaximized).maximized, 1u);
    EXPECT_EQ(PlacementToSave({0, 0, 10, 10}, 2, 0).maximized, 0u);
}

TEST(HostWindowSize, ScaleAndMinimum) {
    // The result is value * dpi / 96, so 96 leaves a size as it is and 144 makes it half as large
    // again.
    EXPECT_EQ(ScaleLogical(1280, 96), 1280);
    EXPECT_EQ(ScaleLogical(1280, 144), 1920);
    EXPECT_EQ(ScaleLogical(10, 120), 12);     // 12.5 truncates
    EXPECT_EQ(ScaleLogical(820, 168), 1435);  // 1435.0 exactly
    EXPECT_EQ(ScaleLogical(681, 120), 851);   // 851.25
    EXPECT_EQ(MinimumTrackSize(96, std::nullopt), (Size{1024, 680}));
    // 1024 x 680 at 120 DPI is 1280 x 850, which fits the work area and is kept.
    EXPECT_EQ(MinimumTrackSize(120, Size{3000, 2000}), (Size{1280, 850}));
    // Width and height are limited separately: 1024 is cut to 1000, while 680 already fits into
    // 700.
    EXPECT_EQ(MinimumTrackSize(96, Size{1000, 700}), (Size{1000, 680}));  // small work area
    // Scaled to 144 DPI the minimum would be 1536 x 1020, so here both sides are cut to the work
    // area.
    EXPECT_EQ(MinimumTrackSize(144, Size{1366, 728}), (Size{1366, 728}));
}

TEST(HostTitleBar, Decision) {
    // Only a stored 0 means dark; other numbers mean light, and an absent value stays undecided
    // instead of falling back to one of them.
    EXPECT_EQ(DarkTitleBar(0u), true);
    EXPECT_EQ(DarkTitleBar(1u), false);
    EXPECT_EQ(DarkTitleBar(7u), false);
    EXPECT_EQ(DarkTitleBar(std::nullopt), std::nullopt);
}

namespace {
// Actions are recorded, state queries are not, so a change in how often the logic asks for state
// does not break a test. The flags are set by a test to choose how the system answers.
struct FakeOps : HostWindowOps {
    std::vector<std::string> calls;
    bool window = true, visible = false, minimized = false, placementWorks = true, foregroundWorks = true,
         attachWorks = true;
    std::uint32_t foregroundThread = 0, uiThread = 7;

    bool HasWindow() const override { return window; }
    bool SetPlacement(const Rect&, bool maximized) override {
        calls.push_back(maximized ? "place max" : "place normal");
        // A refused placement leaves the window hidden, which is what makes the logic fall back to
        // ShowInState.
        if (placementWorks) visible = true;
        return placementWorks;
    }
    void ShowInState(bool maximized) override {
        calls.push_back(maximized ? "show max" : "show normal");
        visible = true;
    }
    bool IsVisible() const override { return visible; }
    void ShowCurrent() override {
        calls.push_back("show");
        visible = true;
    }
    bool IsMinimized() const override { return minimized; }
    void Restore() override { calls.push_back("restore"); }
    void Hide() override {
        calls.push_back("hide");
        visible = false;
    }
    std::uint32_t ForegroundThread() const override { return foregroundThread; }
    std::uint32_t UiThread() const override { return uiThread; }
    bool AttachInput(std::uint32_t, bool attach) override {
        calls.push_back(attach ? "attach" : "detach");
        return attachWorks;
    }
    bool SetForeground() override {
        calls.push_back("foreground");
        return foregroundWorks;
    }
    void BringToTop() override { calls.push_back("top"); }
    void Flash() override { calls.push_back("flash"); }
    void SavePlacement() override { calls.push_back("save"); }
    void DestroyWindow() override {
        calls.push_back("destroy");
        // From here on HasWindow() is false, so a second quit on the same object takes the path
        // without a window.
        window = false;
    }
    void PostQuit() override { calls.push_back("post quit"); }
    void SendHiddenToTray() override { calls.push_back("hiddenToTray"); }
};
struct CountingShell : TrayShell {
    // Has to be set before a tray model uses this shell; the tests point it at the list in
    // FakeOps.
    std::vector<std::string>* calls;
    bool Add(const std::u16string&) override {
        calls->push_back("tray add");
        return true;
    }
    void Modify(const std::u16string&) override {}
    void Delete() override { calls->push_back("tray delete"); }
    void Balloon(const std::u16string&, const std::u16string&) override {}
};
using Calls = std::vector<std::string>;
const WindowPlacement kSaved{true, false, {10, 10, 810, 610}};
}  // namespace

TEST(HostWindow, FirstContentShowsAtPlacementUnlessStartedInTray) {
    FakeOps ops;
    HostWindowLogic logic(ops, kSaved, false);
    logic.OnFirstContent();
    // The second call must add nothing: the window is placed once, and later content does not move
    // it.
    logic.OnFirstContent();
    EXPECT_EQ(ops.calls, (Calls{"place normal"}));
    EXPECT_TRUE(logic.shown());

    FakeOps trayOps;
    HostWindowLogic inTray(trayOps, kSaved, true);
    inTray.OnFirstContent();
    EXPECT_TRUE(trayOps.calls.empty());
    inTray.BringToFront();  // the first open from the tray uses the placement
    EXPECT_EQ(trayOps.calls.front(), "place normal");
}

TEST(HostWindow, InvalidOrRefusedPlacementShowsInStoredState) {
    FakeOps ops;
    // A default placement counts as maximised, so a first run without stored values opens
    // maximised.
    HostWindowLogic logic(ops, WindowPlacement{}, false);
    logic.OnFirstContent();
    EXPECT_EQ(ops.calls, (Calls{"show max"}));

    FakeOps refused;
    refused.placementWorks = false;
    HostWindowLogic logic2(refused, kSaved, false);
    logic2.OnFirstContent();
    EXPECT_EQ(refused.calls, (Calls{"place normal", "show normal"}));
}

TEST(HostWindow, BringToFrontSequence) {
    struct Case {
        const char* name;
        bool shown, visible, minimized;
        std::uint32_t foreground;
        bool attachWorks, foregroundWorks;
        Calls calls;
    };
    // Input is attached only when the foreground thread is neither 0 nor the UI thread, which is 7
    // here. Detach follows only an attach that worked, and flash comes last, only when the system
    // refused the foreground.
    const std::vector<Case> cases = {
        {"never shown", false, false, false, 0, true, true, {"place normal", "foreground", "top"}},
        {"hidden in tray", true, false, false, 7, true, true, {"show", "foreground", "top"}},
        {"minimised", true, true, true, 0, true, true, {"restore", "foreground", "top"}},
        {"other thread", true, true, false, 9, true, true, {"attach", "foreground", "top", "detach"}},
        {"attach fails", true, true, false, 9, false, true, {"attach", "foreground", "top"}},
        {"refused", true, true, false, 9, true, false, {"attach", "foreground", "top", "detach", "flash"}},
    };
    for (const auto& c : cases) {
        FakeOps ops;
        HostWindowLogic logic(ops, kSaved, false);
        if (c.shown) {
            logic.OnFirstContent();
            ops.calls.clear();
        }
        // Set after OnFirstContent(), because placing the window makes the fake visible and would
        // overwrite the hidden case.
        ops.visible = c.visible;
        ops.minimized = c.minimized;
        ops.foregroundThread = c.foreground;
        ops.attachWorks = c.attachWorks;
        ops.foregroundWorks = c.foregroundWorks;
        logic.BringToFront();
        EXPECT_EQ(ops.calls, c.calls) << c.name;
    }
    FakeOps none;
    none.window = false;
    HostWindowLogic logic(none, kSaved, false);
    logic.BringToFront();
    EXPECT_TRUE(none.calls.empty());
}

TEST(HostWindow, CloseSavesHidesShowsTrayAndTellsTheApp) {
    FakeOps ops;
    CountingShell shell;
    shell.calls = &ops.calls;
    TrayIconModel tray(shell);
    HostWindowLogic logic(ops, kSaved, false);
    logic.SetTray(&tray);
    logic.OnFirstContent();
    ops.calls.clear();
    logic.OnClose();
    // The placement is saved before the window is hidden, and the app is told last, once the icon
    // is there.
    EXPECT_EQ(ops.calls, (Calls{"save", "hide", "tray add", "hiddenToTray"}));
    ops.calls.clear();
    logic.HideToTray();  // the icon is already there
    // Hiding without a close does not save the placement.
    EXPECT_EQ(ops.calls, (Calls{"hide", "hiddenToTray"}));

    // Never shown (started in the tray): the stored placement stays as it is.
    FakeOps hidden;
    HostWindowLogic inTray(hidden, kSaved, true);
    inTray.OnFirstContent();
    inTray.OnClose();
    EXPECT_EQ(hidden.calls, (Calls{"hide", "hiddenToTray"}));
}

TEST(HostWindow, QuitSavesOnlyAWindowThatWasShown) {
    for (bool shown : {true, false}) {
        FakeOps ops;
        CountingShell shell;
        shell.calls = &ops.calls;
        TrayIconModel tray(shell);
        tray.Show();
        // A window that is to stay unshown is started in the tray, so that OnFirstContent() leaves
        // it hidden.
        HostWindowLogic logic(ops, kSaved, !shown);
        logic.SetTray(&tray);
        logic.OnFirstContent();
        ops.calls.clear();
        logic.OnTrayCommand(kTrayQuit);
        // The icon goes first and the window last, because the placement has to be read while the
        // window still exists.
        EXPECT_EQ(ops.calls, shown ? (Calls{"tray delete", "save", "destroy"}) : (Calls{"tray delete", "destroy"}));
        ops.calls.clear();
        logic.QuitFromTray();  // without a window: only the quit message
        EXPECT_EQ(ops.calls, (Calls{"post quit"}));
    }
}
