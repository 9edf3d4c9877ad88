/*
 * Checks toasts from the channel call down to the shell: the XML made from untrusted text, the
 * checks on the arguments, and the replies. HandleChannelCall asks the actions for a ToastShell,
 * checks the arguments and passes them on; the shell's returned text decides between success and
 * error. Taps go the other way, through the callback given to Initialize and on to
 * SendToastActivated.
 */
#include "host/core/toasts.h"
#include "host/core/channel.h"
#include "host/core/host_actions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace host;

namespace {

// Makes UTF-16 comparable and printable as plain text. Each unit outside ASCII becomes a question
// mark, so an emoji gives two.
std::string Narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? char(c) : '?';
    return out;
}

// All three methods return failure: empty text means that the call worked, anything else is the
// reason it did not. The call is recorded either way.
struct RecordingShell : ToastShell {
    std::vector<std::string> calls;
    std::optional<ToastIdentity> identity;
    std::optional<ToastContent> shown;
    // Kept so that a test can play the user's tap.
    ToastActivated activated;
    std::string failure;
    std::string Initialize(const ToastIdentity& id, ToastActivated onActivated) override {
        calls.push_back("initialize");
        identity = id;
        activated = std::move(onActivated);
        return failure;
    }
    std::string Show(const ToastContent& toast) override {
        calls.push_back("show");
        shown = toast;
        return failure;
    }
    std::string Withdraw() override {
        calls.push_back("withdraw");
        return failure;
    }
};

// The shell is null until a test sets it, which stands for a host without toasts. Taps collect in
// the order they are sent.
struct Actions : HostActions {
    ToastShell* shell = nullptr;
    std::vector<std::u16string> taps;
    void BringToFront() override {}
    void HideToTray() override {}
    void Quit() override {}
    bool StartedInTray() override { return false; }
    void SetTrayLabels(const std::u16string&, const std::u16string&, const std::u16string&) override {}
    void ShowTrayHint(const std::u16string&, const std::u16string&) override {}
    bool IsStartWithWindowsEnabled() override { return false; }
    bool SetStartWithWindows(bool) override { return false; }
    ToastShell* Toasts() override { return shell; }
    void SendToastActivated(const std::u16string& payload) override { taps.push_back(payload); }
};

// Keeps code and message apart, so a test can tell a refused argument from a failed shell. Both
// stay empty on success.
struct Reply : ReplySink {
    std::string kind, code, message;
    std::optional<ChannelValue> value;
    void Success(const ChannelValue& v) override { kind = "success", value = v; }
    void Error(const std::string& c, const std::string& m) override { kind = "error", code = c, message = m; }
    void NotImplemented() override { kind = "notImplemented"; }
};

Reply Call(HostActions& actions, const std::string& method, ChannelValue args = {}) {
    Reply reply;
    HandleChannelCall({method, std::move(args)}, reply, actions);
    return reply;
}

// A complete identity that passes the checks; tests spoil a copy of it one field at a time.
ChannelMap Identity() {
    return {{"displayName", "Kivora"},
            {"appUserModelId", "Brantol.Kivora"},
            {"activatorId", "0f6b5e2a-2e4c-4d3a-9d58-0f1f2c8a4b71"}};
}

}  // namespace

// The launch payload sits inside a quoted attribute, so its quotes must be escaped as well as the
// angle brackets of the texts.
TEST(ToastXml, EscapesEveryTextAndDropsWhatXmlForbids) {
    EXPECT_EQ(Narrow(ToastXml(u"Title", u"Body", u"{\"id\":\"n1\"}")),
              "<toast launch=\"{&quot;id&quot;:&quot;n1&quot;}\"><visual><binding template=\"ToastGeneric\">"
              "<text>Title</text><text>Body</text></binding></visual></toast>");
    // A name cannot add an element, an attribute or an entity.
    const std::string xml = Narrow(ToastXml(u"<image src=\"x\"/>&amp;", u"a'b</text><action/>", u"\"/><x a='"));
    // The template itself has no image or action element, so finding either would mean that a text
    // had broken out of its place.
    EXPECT_EQ(xml.find("<image"), std::string::npos);
    EXPECT_EQ(xml.find("<action"), std::string::npos);
    // Text that already looks escaped is escaped again: "&amp;" becomes "&amp;amp;", so the toast
    // shows exactly what was passed in.
    EXPECT_NE(xml.find("&lt;image src=&quot;x&quot;/&gt;&amp;amp;"), std::string::npos) << xml;
    EXPECT_NE(xml.find("launch=\"&quot;/&gt;&lt;x a=&apos;\""), std::string::npos) << xml;

    struct Case {
        std::u16string in, out;
    } cases[] = {
        {u"a\u0001b\u0008c\u000Bd\u001Fe", u"abcde"},
        {u"tab\tline\ncr\r", u"tab\tline\ncr\r"},
        {u"x\uFFFEy\uFFFFz", u"xyz"},
        {std::u16string(u"lone") + char16_t(0xD800) + u"high", u"lonehigh"},
        {std::u16string(u"lone") + char16_t(0xDC00) + u"low", u"lonelow"},
        {u"pair \U0001F600 kept", u"pair \U0001F600 kept"},
        {u"کوردی", u"کوردی"},
    };
    for (const Case& c : cases) EXPECT_EQ(XmlEscaped(c.in), c.out) << Narrow(c.in);
}

TEST(ToastArguments, AreCheckedAndCut) {
    const std::u16string longTitle(100, u'a');
    ChannelMap show{{"id", std::int64_t(42)}, {"title", std::string(100, 'a')}, {"body", "b"}, {"payload", "{}"}};
    const auto toast = ToastArguments(show);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->id, 42);
    EXPECT_EQ(toast->title.size(), kToastTitleUnits);
    EXPECT_EQ(toast->payload, u"{}");

    // A cut never splits a pair: 62 units, then an emoji.
    show["title"] = std::string(62, 'a') + "\xF0\x9F\x98\x80";
    // The text is 64 units long and the emoji holds the last two. A limit between them drops the
    // pair whole and leaves 62.
    EXPECT_EQ(ToastArguments(show)->title.size(), 62u);

    // A missing body is allowed and reads as empty, while id and title are required.
    ChannelMap noBody{{"id", 1}, {"title", "t"}};
    EXPECT_EQ(ToastArguments(noBody)->body, u"");
    // Below zero, one above the largest id, a double although its value is whole, a number as
    // text, and null.
    for (const ChannelValue& id : {ChannelValue(-1), ChannelValue(std::int64_t(kMaxToastId) + 1), ChannelValue(1.0),
                                   ChannelValue("1"), ChannelValue()}) {
        // Copied from arguments that pass, so the id is the only thing that can be refused.
        ChannelMap bad = show;
        bad["id"] = id;
        EXPECT_FALSE(ToastArguments(bad));
    }
    ChannelMap badTitle = show;
    badTitle["title"] = 5;
    EXPECT_FALSE(ToastArguments(badTitle));
    // A title that is not valid UTF-8 refuses the whole toast, where a tray label would only read
    // as empty.
    badTitle["title"] = "\xC0\xAF";  // overlong
    EXPECT_FALSE(ToastArguments(badTitle));
    badTitle.erase("title");
    EXPECT_FALSE(ToastArguments(badTitle));
    EXPECT_FALSE(ToastArguments(ChannelValue("not a map")));

    EXPECT_TRUE(ToastIdentityArguments(Identity()));
    ChannelMap noName = Identity();
    noName["displayName"] = "";
    EXPECT_FALSE(ToastIdentityArguments(noName));
}

TEST(ToastChannel, CallsReachTheShellAndFailuresAreErrors) {
    Actions actions;
    // The arguments are good, so the missing shell is the only reason for the error.
    EXPECT_EQ(Call(actions, "showToast", ChannelMap{{"id", 1}, {"title", "t"}}).code, "TOASTS_UNAVAILABLE");

    RecordingShell shell;
    actions.shell = &shell;
    // Two of the three identity fields are missing, so the shell must not be initialized.
    EXPECT_EQ(Call(actions, "initializeToasts", ChannelMap{{"displayName", "Kivora"}}).code, "INVALID_ARGUMENT");
    Reply ok = Call(actions, "initializeToasts", Identity());
    EXPECT_EQ(ok.kind, "success");
    EXPECT_EQ(shell.identity->appUserModelId, u"Brantol.Kivora");
    // Plays a tap: the payload must reach the actions unchanged.
    shell.activated(u"{\"id\":\"n\"}");
    EXPECT_EQ(actions.taps, std::vector<std::u16string>{u"{\"id\":\"n\"}"});

    EXPECT_EQ(Call(actions, "showToast", ChannelMap{{"id", "x"}, {"title", "t"}}).code, "INVALID_ARGUMENT");
    EXPECT_EQ(Call(actions, "showToast", ChannelMap{{"id", 9}, {"title", "t"}, {"body", "b"}, {"payload", "p"}}).kind,
              "success");
    EXPECT_EQ(shell.shown->body, u"b");
    EXPECT_EQ(Call(actions, "withdrawToasts").kind, "success");
    // From here the shell reports a failure; its text becomes the message of the error reply.
    shell.failure = "0x80070002";
    const Reply failed = Call(actions, "showToast", ChannelMap{{"id", 9}, {"title", "t"}});
    EXPECT_EQ(failed.code, "TOASTS_FAILED");
    EXPECT_EQ(failed.message, "0x80070002");
    // Six calls were made with the shell in place, and the two with invalid arguments left no
    // record. The failed show is listed because it did reach the shell.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"initialize", "show", "withdraw", "show"}))
        << "an invalid call never reaches it";
    EXPECT_EQ(Call(actions, "toastActivated").kind, "notImplemented") << "the app's method, not the host's";
}
