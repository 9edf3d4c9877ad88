#pragma once
// Reading one answer body as a record, or as a list of them, for the record fuzz targets.
#include "app/core/network/api_response.h"
#include "app/core/network/http_client.h"
#include "app/core/network/json_reader.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fuzz {

using json = nlohmann::ordered_json;

// The body's "data" (or the whole value), when the bytes are a JSON answer.
inline std::optional<json> answerData(const uint8_t* data, size_t size) {
    const HttpHeaders headers{{"Content-Type", "application/json"}};
    const ResponseBody body = HttpClient::decodeBody(headers, bytes(data, size), ResponseType::json);
    const json* parsed = std::get_if<json>(&body);
    if (!parsed) return std::nullopt;
    return parsed->is_object() && parsed->contains("data") ? (*parsed)["data"] : *parsed;
}

// Reads each object of the value (itself, or each object of a list) with read, and hands every record on.
template <typename Read, typename Use>
void eachWith(const json& value, Read read, Use use) {
    const auto one = [&](const json& object) {
        quietly([&] {
            const auto record = read(JsonReader(object));
            if constexpr (requires { record.toJson(); }) (void)record.toJson();
            use(record);
        });
    };
    if (value.is_object()) one(value);
    else if (value.is_array())
        for (const json& element : value)
            if (element.is_object()) one(element);
}

template <typename T, typename Use>
void each(const json& value, Use use) {
    eachWith(
        value, [](const JsonReader& r) { return T::fromJson(r); }, use);
}

template <typename T>
void each(const json& value) {
    each<T>(value, [](const T&) {});
}

}  // namespace fuzz
