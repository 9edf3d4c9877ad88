#include "framework/platform/bounded_json.h"

#include "framework/platform/input_limits.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace fw {

namespace {

using json = nlohmann::ordered_json;
using Members = json::object_t;  // a vector of key and value pairs, in their order
using MemberList = Members::Container;

// The positions of an object's members, hashed by their keys: the map's own look-up walks every member, so a
// wide object would take quadratic time.
struct KeyHash {
    const MemberList* members;
    std::size_t operator()(std::size_t i) const { return std::hash<std::string_view>{}((*members)[i].first); }
};
struct KeyEqual {
    const MemberList* members;
    bool operator()(std::size_t a, std::size_t b) const { return (*members)[a].first == (*members)[b].first; }
};
using KeyIndex = std::unordered_set<std::size_t, KeyHash, KeyEqual>;

// Below this many members a scan is cheaper than a hash set.
constexpr std::size_t kIndexFrom = 16;

// The members' vector holds pairs with a const key, so when it grows it copies them, every value's whole tree
// included: an answer whose wide object came after a list of a thousand records copied the list at each growth.
// It grows here instead, copying the keys and moving the values.
void roomForOneMore(MemberList& members) {
    if (members.size() < members.capacity()) return;
    MemberList grown;
    grown.reserve(std::max<std::size_t>(4, 2 * members.capacity()));
    for (auto& m : members) grown.emplace_back(m.first, std::move(m.second));
    members.swap(grown);
}

// Builds the tree in one pass, refusing at the first container past the depth limit, the first object past the
// member limit and the first value past the value limit. A repeated key keeps its first place and its last value,
// as the library's own builder does.
class BoundedBuilder {
public:
    explicit BoundedBuilder(json& root) : root_(root) {}

    std::optional<limits::Refusal> refusal() const { return refusal_; }
    bool errored() const { return errored_; }

    bool null() { return put(nullptr) != nullptr; }
    bool boolean(bool v) { return put(v) != nullptr; }
    bool number_integer(json::number_integer_t v) { return put(v) != nullptr; }
    bool number_unsigned(json::number_unsigned_t v) { return put(v) != nullptr; }
    bool number_float(json::number_float_t v, const std::string&) { return put(v) != nullptr; }
    bool string(std::string& v) { return put(std::move(v)) != nullptr; }
    bool binary(json::binary_t& v) { return put(std::move(v)) != nullptr; }

    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        Frame& f = stack_.back();
        MemberList& members = *f.members;
        if (!f.index) {
            for (auto& m : members)
                if (m.first == name) {
                    f.pending = &m.second;
                    return true;
                }
            if (!admitMember(members.size())) return false;
            roomForOneMore(members);
            members.emplace_back(std::move(name), nullptr);
            if (members.size() == kIndexFrom) {
                f.index = std::make_unique<KeyIndex>(2 * kIndexFrom, KeyHash{&members}, KeyEqual{&members});
                for (std::size_t i = 0; i < members.size(); ++i) f.index->insert(i);
            }
            f.pending = &members.back().second;
            return true;
        }
        // Appended first so the set compares positions only; a repeat is taken back out.
        roomForOneMore(members);
        members.emplace_back(std::move(name), nullptr);
        const auto [at, fresh] = f.index->insert(members.size() - 1);
        if (!fresh) {
            members.pop_back();
            f.pending = &members[*at].second;
            return true;
        }
        if (!admitMember(members.size() - 1)) return false;
        f.pending = &members.back().second;
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        errored_ = true;
        return false;
    }

private:
    struct Frame {
        json* container;
        MemberList* members = nullptr;  // objects only
        json* pending = nullptr;        // the member whose value comes next
        std::unique_ptr<KeyIndex> index;
    };

    bool refuse(limits::Refusal why) {
        refusal_ = why;
        return false;
    }
    bool admitMember(std::size_t count) {
        return count < std::size_t(limits::kMaxJsonMembers) || refuse(limits::Refusal::jsonTooLarge);
    }

    // Places a value where the parse stands; none once a limit is passed.
    template <class Value>
    json* put(Value&& v) {
        if (++values_ > limits::kMaxJsonValues) {
            refuse(limits::Refusal::jsonTooLarge);
            return nullptr;
        }
        if (stack_.empty()) {
            root_ = json(std::forward<Value>(v));
            return &root_;
        }
        Frame& f = stack_.back();
        if (!f.members) {
            auto& items = f.container->get_ref<json::array_t&>();
            items.emplace_back(std::forward<Value>(v));
            return &items.back();
        }
        *f.pending = json(std::forward<Value>(v));
        return f.pending;
    }

    // The containers around this one are stack_.size(); a value at the limit may not open another.
    bool open(json::value_t type) {
        if (stack_.size() >= std::size_t(limits::kMaxJsonDepth)) return refuse(limits::Refusal::jsonTooDeep);
        json* container = put(type);
        if (!container) return false;
        Frame f{container};
        if (type == json::value_t::object) f.members = &container->get_ref<Members&>();
        stack_.push_back(std::move(f));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    json& root_;
    std::vector<Frame> stack_;
    std::int64_t values_ = 0;
    std::optional<limits::Refusal> refusal_;
    bool errored_ = false;
};

}  // namespace

std::optional<json> parseBoundedJson(std::string_view text, bool* overLimit) {
    json value;
    BoundedBuilder builder(value);
    const bool parsed = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, false);
    const auto refusal = builder.refusal();
    if (overLimit) *overLimit = refusal.has_value();
    if (refusal) {
        limits::logRefusal(*refusal);
        return std::nullopt;
    }
    if (!parsed || builder.errored()) return std::nullopt;
    return value;
}

}  // namespace fw
