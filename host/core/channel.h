#pragma once
// The host's side of the window channel: values of the standard codec's kinds and the dispatch of each call to
// the host's actions.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace host {

struct ChannelValue;
using ChannelList = std::vector<ChannelValue>;
using ChannelMap = std::map<std::string, ChannelValue>;

struct ChannelValue {
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ChannelList, ChannelMap> value;

    ChannelValue() = default;
    ChannelValue(bool b) : value(b) {}
    ChannelValue(std::int64_t i) : value(i) {}
    ChannelValue(int i) : value(std::int64_t(i)) {}
    ChannelValue(double d) : value(d) {}
    ChannelValue(std::string s) : value(std::move(s)) {}
    ChannelValue(const char* s) : value(std::string(s)) {}
    ChannelValue(ChannelList l) : value(std::move(l)) {}
    ChannelValue(ChannelMap m) : value(std::move(m)) {}
    bool operator==(const ChannelValue&) const = default;
};

inline constexpr const char* kWindowChannelName = "kivora/window";
inline constexpr const char* kHiddenToTrayMethod = "hiddenToTray";

struct ChannelCall {
    std::string method;
    ChannelValue arguments;
};

// The answer to one call: a success value, an error (a code and a message), or not implemented.
class ReplySink {
public:
    virtual ~ReplySink() = default;
    virtual void Success(const ChannelValue& value) = 0;
    virtual void Error(const std::string& code, const std::string& message) = 0;
    virtual void NotImplemented() = 0;
};

class ToastShell;

class HostActions {
public:
    virtual ~HostActions() = default;
    virtual void BringToFront() = 0;
    virtual void HideToTray() = 0;
    virtual void Quit() = 0;
    virtual bool StartedInTray() = 0;
    virtual void SetTrayLabels(const std::u16string& tooltip, const std::u16string& open,
                               const std::u16string& quit) = 0;
    virtual void ShowTrayHint(const std::u16string& title, const std::u16string& body) = 0;
    virtual bool IsStartWithWindowsEnabled() = 0;
    virtual bool SetStartWithWindows(bool on) = 0;
    // The toast facility, none where the host has no such layer.
    virtual ToastShell* Toasts() { return nullptr; }
    // Tells the app that a toast was tapped ("toastActivated" {"payload"}).
    virtual void SendToastActivated(const std::u16string& payload) { (void)payload; }
};

// A text argument: the map's value under key when it is a text of valid UTF-8, else empty.
std::u16string TextArgument(const ChannelValue& arguments, const std::string& key);
// A boolean argument: true only for the boolean true under key.
bool BoolArgument(const ChannelValue& arguments, const std::string& key);

// Carries out the call and answers it exactly once.
void HandleChannelCall(const ChannelCall& call, ReplySink& reply, HostActions& actions);

}  // namespace host
