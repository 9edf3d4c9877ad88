#include "host/core/channel.h"

#include "host/core/text.h"

namespace host {

namespace {
const ChannelValue* Lookup(const ChannelValue& arguments, const std::string& key) {
    const auto* map = std::get_if<ChannelMap>(&arguments.value);
    if (!map) return nullptr;
    const auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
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
        reply.Success(actions.SetStartWithWindows(BoolArgument(args, "on")));
    } else {
        reply.NotImplemented();
    }
}

}  // namespace host
