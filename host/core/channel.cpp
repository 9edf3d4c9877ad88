/*
 * Dispatches one method call from the app by comparing its name with a fixed set and running the
 * matching host action. Arguments arrive as a variant tree; the helpers read text and booleans
 * leniently, so a missing or mistyped value becomes empty text or false. Toast calls take a
 * separate path, where bad arguments are answered with an error. Each branch gives one answer
 * through the sink, and an unknown name is answered as not implemented.
 */
#include "host/core/channel.h"

#include "host/core/text.h"
#include "host/core/toasts.h"

namespace host {

namespace {
// Null both when the arguments are not a map and when the key is absent. The pointer refers into
// the arguments, so it is valid only while they live.
const ChannelValue* Lookup(const ChannelValue& arguments, const std::string& key) {
    const auto* map = std::get_if<ChannelMap>(&arguments.value);
    if (!map) return nullptr;
    const auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
}
// The shell reports success as an empty text, so the text itself decides between the two answers.
void Answer(ReplySink& reply, const std::string& failure) {
    if (failure.empty()) reply.Success(true);
    else reply.Error("TOASTS_FAILED", failure);
}

void HandleToastCall(const ChannelCall& call, ReplySink& reply, HostActions& actions) {
    ToastShell* shell = actions.Toasts();
    if (!shell) {
        reply.Error("TOASTS_UNAVAILABLE", "this host has no toast facility");
        return;
    }
    if (call.method == "initializeToasts") {
        const std::optional<ToastIdentity> identity = ToastIdentityArguments(call.arguments);
        if (!identity)
            return reply.Error("INVALID_ARGUMENT",
                               "initializeToasts needs displayName, appUserModelId and activatorId");
        // The callback can run long after this call has returned. It holds a plain pointer, so the
        // actions object must outlive the shell's use of the callback.
        HostActions* target = &actions;
        Answer(reply, shell->Initialize(
                          *identity, [target](const std::u16string& payload) { target->SendToastActivated(payload); }));
    } else if (call.method == "showToast") {
        const std::optional<ToastContent> toast = ToastArguments(call.arguments);
        if (!toast) return reply.Error("INVALID_ARGUMENT", "showToast needs an integer id and texts");
        Answer(reply, shell->Show(*toast));
    } else {
        // The dispatcher passes only three method names here, so what remains is "withdrawToasts".
        // A name added there needs its own branch here.
        Answer(reply, shell->Withdraw());
    }
}

}  // namespace

std::u16string TextArgument(const ChannelValue& arguments, const std::string& key) {
    const ChannelValue* v = Lookup(arguments, key);
    if (!v) return {};
    const auto* text = std::get_if<std::string>(&v->value);
    return text ? Utf8ToWide(*text) : std::u16string();
}

bool BoolArgument(const ChannelValue& arguments, const std::string& key) {
    const ChannelValue* v = Lookup(arguments, key);
    if (!v) return false;
    const auto* b = std::get_if<bool>(&v->value);
    // There is no conversion: the integer 1 or the text "true" under the key gives false.
    return b && *b;
}

void HandleChannelCall(const ChannelCall& call, ReplySink& reply, HostActions& actions) {
    const std::string& m = call.method;
    const ChannelValue& args = call.arguments;
    if (m == "bringToFront") {
        actions.BringToFront();
        reply.Success(true);
    } else if (m == "hideToTray") {
        actions.HideToTray();
        reply.Success(true);
    } else if (m == "quit") {
        actions.Quit();
        reply.Success(true);  // goes nowhere: the window and the loop are gone before it is delivered
    } else if (m == "startedInTray") {
        reply.Success(actions.StartedInTray());
    } else if (m == "setTrayLabels") {
        const std::u16string tooltip = TextArgument(args, "tooltip");
        const std::u16string open = TextArgument(args, "open");
        const std::u16string quit = TextArgument(args, "quit");
        actions.SetTrayLabels(tooltip, open, quit);
        reply.Success(true);
    } else if (m == "showTrayHint") {
        const std::u16string title = TextArgument(args, "title");
        const std::u16string body = TextArgument(args, "body");
        actions.ShowTrayHint(title, body);
        reply.Success(true);
    } else if (m == "startWithWindows") {
        reply.Success(actions.IsStartWithWindowsEnabled());
    } else if (m == "setStartWithWindows") {
        // The answer is the result of the change, not the requested state.
        reply.Success(actions.SetStartWithWindows(BoolArgument(args, "on")));
    } else if (m == "initializeToasts" || m == "showToast" || m == "withdrawToasts") {
        HandleToastCall(call, reply, actions);
    } else {
        reply.NotImplemented();
    }
}

}  // namespace host
