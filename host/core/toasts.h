#pragma once
// The host's side of system toasts: the facility behind ToastShell (Windows toasts, the desktop notification
// service), the checks of what the app asks for, and the Windows toast XML.
#include "host/core/channel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace host {

inline constexpr std::size_t kToastTitleUnits = 63;
inline constexpr std::size_t kToastBodyUnits = 255;
inline constexpr std::int64_t kMaxToastId = 0x7fffffff;

struct ToastIdentity {
    std::u16string displayName;
    std::u16string appUserModelId;
    std::u16string activatorId;
};

struct ToastContent {
    std::int64_t id = 0;
    std::u16string title;  // already cut
    std::u16string body;   // already cut
    std::u16string payload;
};

// The payload of a tapped toast, handed back on the UI thread.
using ToastActivated = std::function<void(const std::u16string& payload)>;

// Each call gives an empty text on success, else what failed.
class ToastShell {
public:
    virtual ~ToastShell() = default;
    virtual std::string Initialize(const ToastIdentity& identity, ToastActivated onActivated) = 0;
    virtual std::string Show(const ToastContent& toast) = 0;
    virtual std::string Withdraw() = 0;
};

// The arguments of "initializeToasts": three non-empty texts, else none.
std::optional<ToastIdentity> ToastIdentityArguments(const ChannelValue& arguments);
// The arguments of "showToast": an integer id within 0..kMaxToastId, texts for the rest (a missing body or
// payload is empty), title and body cut at code points; else none.
std::optional<ToastContent> ToastArguments(const ChannelValue& arguments);

// The ToastGeneric template with the title and the body as its two texts and the payload as its launch argument;
// every text and attribute escaped and the characters XML 1.0 forbids removed.
std::u16string ToastXml(const std::u16string& title, const std::u16string& body, const std::u16string& launch);
// The text with & < > " ' escaped and forbidden characters (controls other than tab, line feed and carriage
// return, lone surrogates, U+FFFE and U+FFFF) removed.
std::u16string XmlEscaped(const std::u16string& text);

}  // namespace host
