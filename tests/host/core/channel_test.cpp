/*
 * Drives HandleChannelCall with method names and loosely typed arguments, and checks which
 * HostActions method runs, what text or flag reaches it and what is replied. Call is the path for
 * every test: it builds a sink, hands over one call and returns the success value, or nothing when
 * the method is not implemented. Most tests use RecordingActions, which only notes what it is
 * told; the last one puts the real WindowHostActions over a window and autostart entry that do
 * nothing.
 */
#include "host/core/channel.h"
#include "host/core/host_actions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace host;

namespace {
// The two queries and SetStartWithWindows leave no mark in calls, so that list holds only the
// window and tray actions. Labels and hints share a and b; a hint leaves c as it was.
struct RecordingActions : HostActions {
    std::vector<std::string> calls;
    std::u16string a, b, c;
    bool tray = false, autostart = false, setWorks = true;
    // Empty until SetStartWithWindows runs, so comparing it with false also proves that the call
    // arrived.
    std::optional<bool> setTo;
    void BringToFront() override { calls.push_back("front"); }
    void HideToTray() override { calls.push_back("hide"); }
    void Quit() override { calls.push_back("quit"); }
    bool StartedInTray() override { return tray; }
    void SetTrayLabels(const std::u16string& t, const std::u16string& o, const std::u16string& q) override {
        calls.push_back("labels");
        a = t, b = o, c = q;
    }
    void ShowTrayHint(const std::u16string& t, const std::u16string& body) override {
        calls.push_back("hint");
        a = t, b = body;
    }
    bool IsStartWithWindowsEnabled() override { return autostart; }
    bool SetStartWithWindows(bool on) override {
        setTo = on;
        return setWorks;
    }
};
// Counts all three kinds of answer, so a call left unanswered or answered twice fails in Call.
// NotImplemented leaves value empty, which is how the tests tell it from a success.
struct Sink : ReplySink {
    int answers = 0;
    std::optional<ChannelValue> value;
    void Success(const ChannelValue& v) override {
        ++answers;
        value = v;
    }
    // No call in these tests may end in an error, so one fails the test at once and shows its
    // code.
    void Error(const std::string& code, const std::string&) override {
        ++answers;
        ADD_FAILURE() << "the window host answered error " << code;
    }
    void NotImplemented() override { ++answers; }
};
std::optional<ChannelValue> Call(HostActions& actions, const std::string& method, ChannelValue args = {}) {
    Sink sink;
    HandleChannelCall({method, std::move(args)}, sink, actions);
    EXPECT_EQ(sink.answers, 1) << method;
    return sink.value;
}
}  // namespace

TEST(HostChannel, ReplyTable) {
    RecordingActions actions;
    actions.tray = true;
    EXPECT_EQ(Call(actions, "bringToFront"), ChannelValue(true));
    EXPECT_EQ(Call(actions, "hideToTray"), ChannelValue(true));
    EXPECT_EQ(Call(actions, "quit"), ChannelValue(true));
    EXPECT_EQ(Call(actions, "startedInTray"), ChannelValue(true));
    // False is the answer to the question here, still sent as a success.
    EXPECT_EQ(Call(actions, "startWithWindows"), ChannelValue(false));
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"front", "hide", "quit"}));
    // Names must match exactly: another case or a trailing space makes an unknown method.
    for (const char* unknown : {"BringToFront", "bringtofront", "hiddenToTray", "", "bringToFront "})
        EXPECT_EQ(Call(actions, unknown), std::nullopt) << unknown;  // not implemented
    // Still the three actions from above, so no unknown name reached one.
    EXPECT_EQ(actions.calls.size(), 3u);
}

TEST(HostChannel, TextArguments) {
    RecordingActions actions;
    // The byte 0xFF never occurs in UTF-8. One bad text empties only itself: the other two labels
    // arrive and the reply is still true.
    EXPECT_EQ(Call(actions, "setTrayLabels",
                   ChannelMap{{"tooltip", "کیڤۆرا"}, {"open", "Open Kivora"}, {"quit", std::string("Quit\xFF")}}),
              ChannelValue(true));
    EXPECT_EQ(actions.a, u"کیڤۆرا");
    EXPECT_EQ(actions.b, u"Open Kivora");
    EXPECT_EQ(actions.c, u"");  // invalid UTF-8 reads as empty

    // A number and a null both read as empty text. The call before left a and b filled, so the
    // empty values show that the action ran with them.
    EXPECT_EQ(Call(actions, "showTrayHint", ChannelMap{{"title", 5}, {"body", ChannelValue()}}), ChannelValue(true));
    EXPECT_EQ(actions.a, u"");
    EXPECT_EQ(actions.b, u"");
    EXPECT_EQ(Call(actions, "showTrayHint", ChannelList{"title", "body"}), ChannelValue(true));  // not a map
    EXPECT_EQ(actions.a, u"");
}

// Anything but a real boolean true under the exact key "on" turns autostart off, a missing
// argument included. The call is still carried out and answered with true, not refused.
TEST(HostChannel, OnArgumentIsTrueOnlyForBooleanTrue) {
    struct Case {
        ChannelValue args;
        bool on;
    };
    const std::vector<Case> cases = {
        {ChannelMap{{"on", true}}, true},  {ChannelMap{{"on", false}}, false},
        {ChannelMap{{"on", 1}}, false},    {ChannelMap{{"on", "true"}}, false},
        {ChannelMap{{"On", true}}, false}, {ChannelValue(true), false},
        {ChannelValue(), false},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that setTo cannot carry over from the one before.
        RecordingActions actions;
        EXPECT_EQ(Call(actions, "setStartWithWindows", c.args), ChannelValue(true));
        EXPECT_EQ(actions.setTo, c.on);
    }
    // The reply carries the result of SetStartWithWindows, so a refused change is a success reply
    // holding false, not an error.
    RecordingActions refusing;
    refusing.setWorks = false;
    EXPECT_EQ(Call(refusing, "setStartWithWindows", ChannelMap{{"on", true}}), ChannelValue(false));
}

// There is no window and a null pointer is passed for the tray, so label and hint calls have
// nothing to act on. They must still be answered with true, even when the hint comes without
// arguments.
TEST(HostChannel, TrayCallsReplyTrueWithoutATrayIcon) {
    struct Ops : HostWindowOps {
        bool HasWindow() const override { return false; }
        bool SetPlacement(const Rect&, bool) override { return false; }
        void ShowInState(bool) override {}
        bool IsVisible() const override { return false; }
        void ShowCurrent() override {}
        bool IsMinimized() const override { return false; }
        void Restore() override {}
        void Hide() override {}
        std::uint32_t ForegroundThread() const override { return 0; }
        std::uint32_t UiThread() const override { return 0; }
        bool AttachInput(std::uint32_t, bool) override { return false; }
        bool SetForeground() override { return false; }
        void BringToTop() override {}
        void Flash() override {}
        void SavePlacement() override {}
        void DestroyWindow() override {}
        void PostQuit() override {}
        void SendHiddenToTray() override {}
    } ops;
    struct Entry : AutostartEntry {
        bool IsEnabled() override { return true; }
        bool Set(bool) override { return true; }
    } entry;
    HostWindowLogic window(ops, {}, true);
    WindowHostActions actions(window, nullptr, entry);
    EXPECT_EQ(Call(actions, "setTrayLabels", ChannelMap{{"tooltip", "x"}}), ChannelValue(true));
    EXPECT_EQ(Call(actions, "showTrayHint"), ChannelValue(true));
    EXPECT_EQ(Call(actions, "startedInTray"), ChannelValue(true));
    EXPECT_EQ(Call(actions, "startWithWindows"), ChannelValue(true));
}
