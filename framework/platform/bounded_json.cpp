#include "framework/platform/bounded_json.h"

#include "framework/platform/input_limits.h"

namespace fw {

std::optional<nlohmann::ordered_json> parseBoundedJson(std::string_view text, bool* deep) {
    using json = nlohmann::ordered_json;
    bool tooDeep = false;
    // The parser itself is iterative; the callback only stops it from building anything past the limit.
    json::parser_callback_t check = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= limits::kMaxJsonDepth)
            tooDeep = true;
        return !tooDeep;
    };
    json value = json::parse(text.begin(), text.end(), check, false);
    if (deep) *deep = tooDeep;
    if (tooDeep) {
        limits::logRefusal(limits::Refusal::jsonTooDeep);
        return std::nullopt;
    }
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace fw
