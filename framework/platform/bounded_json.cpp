#include "framework/platform/bounded_json.h"

#include "framework/platform/input_limits.h"

#include <cstddef>

namespace fw {

namespace {

using json = nlohmann::ordered_json;

// The library's own tree builder with a depth count: it stops at the first object or array past the limit. (The
// library's callback parser does the same at about a third more than a plain parse, on every answer.)
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
    using Base = nlohmann::detail::json_sax_dom_parser<json>;

public:
    explicit DepthLimitedBuilder(json& root) : Base(root, false) {}

    bool tooDeep() const { return tooDeep_; }

    bool start_object(std::size_t size) { return enter() && Base::start_object(size); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t size) { return enter() && Base::start_array(size); }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

private:
    // The containers around this one are depth_; a value at the limit may not open another.
    bool enter() {
        if (depth_ >= limits::kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        ++depth_;
        return true;
    }

    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<json> parseBoundedJson(std::string_view text, bool* deep) {
    json value;
    DepthLimitedBuilder builder(value);
    const bool parsed = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, false);
    if (deep) *deep = builder.tooDeep();
    if (builder.tooDeep()) {
        limits::logRefusal(limits::Refusal::jsonTooDeep);
        return std::nullopt;
    }
    if (!parsed || builder.is_errored()) return std::nullopt;
    return value;
}

}  // namespace fw
