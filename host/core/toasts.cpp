/*
 * Turns loosely typed channel arguments into checked toast structures and builds the XML for a
 * toast. The argument readers return none as soon as a required value is missing or a value has
 * the wrong type, so a shell receives only complete structures. Title and body are cut while still
 * plain text, and escaping happens later, when the XML is put together. The limits therefore count
 * the characters of the text and not their longer escaped forms.
 */
#include "host/core/toasts.h"

#include "host/core/text.h"

namespace host {

namespace {
const ChannelValue* Lookup(const ChannelValue& arguments, const char* key) {
    const auto* map = std::get_if<ChannelMap>(&arguments.value);
    if (!map) return nullptr;
    const auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
}

// A text under key: absent gives empty when allowed; anything else than valid UTF-8 text gives none.
std::optional<std::u16string> Text(const ChannelValue& arguments, const char* key, bool required) {
    const ChannelValue* v = Lookup(arguments, key);
    // An explicit null counts as absent, so an optional text may be sent as null.
    if (!v || std::holds_alternative<std::monostate>(v->value)) {
        if (required) return std::nullopt;
        return std::u16string();
    }
    const auto* text = std::get_if<std::string>(&v->value);
    if (!text) return std::nullopt;
    std::u16string wide = Utf8ToWide(*text);
    if (wide.empty() && !text->empty()) return std::nullopt;  // not UTF-8
    return wide;
}

bool HighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool LowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

std::optional<ToastIdentity> ToastIdentityArguments(const ChannelValue& arguments) {
    ToastIdentity out;
    const auto name = Text(arguments, "displayName", true);
    const auto aumid = Text(arguments, "appUserModelId", true);
    const auto activator = Text(arguments, "activatorId", true);
    // Text accepts an empty string even for a required key, so emptiness is checked here.
    if (!name || !aumid || !activator || name->empty() || aumid->empty() || activator->empty()) return std::nullopt;
    return ToastIdentity{*name, *aumid, *activator};
}

std::optional<ToastContent> ToastArguments(const ChannelValue& arguments) {
    const ChannelValue* id = Lookup(arguments, "id");
    const auto* number = id ? std::get_if<std::int64_t>(&id->value) : nullptr;
    // Only an integer value passes; a double such as 5.0 is refused.
    if (!number || *number < 0 || *number > kMaxToastId) return std::nullopt;
    const auto title = Text(arguments, "title", true);
    const auto body = Text(arguments, "body", false);
    const auto payload = Text(arguments, "payload", false);
    // The title must be present but may be empty. An optional text of the wrong type still fails
    // the whole toast.
    if (!title || !body || !payload) return std::nullopt;
    // The payload is not cut, so it comes back complete when the toast is tapped.
    return ToastContent{*number, CutUtf16(*title, kToastTitleUnits), CutUtf16(*body, kToastBodyUnits), *payload};
}

std::u16string XmlEscaped(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (HighSurrogate(c)) {
            if (i + 1 < text.size() && LowSurrogate(text[i + 1])) {
                out += c;
                // Both halves are copied in one step, and the increment keeps the loop from seeing
                // the low half as a lone one.
                out += text[++i];
            }
            continue;  // a lone half
        }
        if (LowSurrogate(c)) continue;
        // XML 1.0 has no way to write these characters, not even as references, so they are
        // dropped and not escaped.
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF) continue;
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::u16string ToastXml(const std::u16string& title, const std::u16string& body, const std::u16string& launch) {
    // The launch value stands inside double quotation marks, so the escaping of quotes keeps it
    // within its attribute.
    return u"<toast launch=\"" + XmlEscaped(launch) + u"\"><visual><binding template=\"ToastGeneric\"><text>" +
           XmlEscaped(title) + u"</text><text>" + XmlEscaped(body) + u"</text></binding></visual></toast>";
}

}  // namespace host
