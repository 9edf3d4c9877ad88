#pragma once
// The one JSON parse for network and stored text: refuses text nested deeper than kMaxJsonDepth as if it were no
// JSON at all, so nothing downstream ever copies or dumps a value deep enough to exhaust the stack.
#include <QByteArray>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace fw {

// The parsed value, or none when the text is not JSON or too deep (then *tooDeep is set, when given).
std::optional<nlohmann::ordered_json> parseBoundedJson(std::string_view text, bool* tooDeep = nullptr);
inline std::optional<nlohmann::ordered_json> parseBoundedJson(const QByteArray& text, bool* tooDeep = nullptr) {
    return parseBoundedJson(std::string_view(text.constData(), size_t(text.size())), tooDeep);
}

}  // namespace fw
