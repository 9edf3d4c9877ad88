#pragma once
// The one JSON parse for network and stored text: refuses text nested deeper than kMaxJsonDepth as if it were no
// JSON at all, so nothing downstream ever copies or dumps a value deep enough to exhaust the stack, and text with an
// object wider than kMaxJsonMembers or more than kMaxJsonValues values. It takes time linear in the text.
#include <QByteArray>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace fw {

// The parsed value, or none when the text is not JSON or past a limit (then *overLimit is set, when given).
std::optional<nlohmann::ordered_json> parseBoundedJson(std::string_view text, bool* overLimit = nullptr);
inline std::optional<nlohmann::ordered_json> parseBoundedJson(const QByteArray& text, bool* overLimit = nullptr) {
    return parseBoundedJson(std::string_view(text.constData(), size_t(text.size())), overLimit);
}

}  // namespace fw
