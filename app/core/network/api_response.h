#pragma once
// The decoded envelope of a successful answer, and the decoders of its "data".
#include "app/core/network/api_exception.h"
#include "app/core/network/json_reader.h"

#include <QList>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <variant>

struct Pagination {
    qint64 currentPage = 0;
    qint64 total = 0;
    qint64 lastPage = 0;
    bool operator==(const Pagination&) const = default;

    // "current_page", "per_page", "total" and "last_page" must all be numbers; "per_page" is not kept.
    static Pagination fromJson(const JsonReader& r);
};

template <typename T>
struct ApiResponse {
    T data;
    std::optional<QString> message;
    std::optional<Pagination> pagination;
    std::optional<nlohmann::ordered_json> meta;
};

// A decoder gets "data" (none when absent or null) and gives the record, or throws.
template <typename T>
using Decoder = std::function<T(const std::optional<nlohmann::ordered_json>&)>;

// The value of Decode::none.
using NoData = std::monostate;

namespace Decode {

// "data" must be a JSON object, read by reader(const JsonReader&).
template <typename F>
auto object(F reader) -> Decoder<std::invoke_result_t<F, const JsonReader&>> {
    return [reader](const std::optional<nlohmann::ordered_json>& data) {
        if (!data || !data->is_object())
            throw DecodeError(QStringLiteral("$.data"), QStringLiteral("expected an object"));
        return reader(JsonReader(*data, QStringLiteral("$.data")));
    };
}

// "data" must be a JSON array of objects, each read by reader(const JsonReader&), in order.
template <typename F>
auto list(F reader) -> Decoder<QList<std::invoke_result_t<F, const JsonReader&>>> {
    using T = std::invoke_result_t<F, const JsonReader&>;
    return [reader](const std::optional<nlohmann::ordered_json>& data) {
        if (!data || !data->is_array()) throw DecodeError(QStringLiteral("$.data"), QStringLiteral("expected a list"));
        QList<T> out;
        int i = 0;
        for (const auto& e : *data) {
            QString p = QStringLiteral("$.data[%1]").arg(i++);
            if (!e.is_object()) throw DecodeError(p, QStringLiteral("expected an object"));
            out.append(reader(JsonReader(e, p)));
        }
        return out;
    };
}

// "data" must be a JSON object, given unchanged.
inline Decoder<nlohmann::ordered_json> map() {
    return [](const std::optional<nlohmann::ordered_json>& data) {
        if (!data || !data->is_object())
            throw DecodeError(QStringLiteral("$.data"), QStringLiteral("expected an object"));
        return *data;
    };
}

// Anything, also absent.
inline Decoder<NoData> none() {
    return [](const std::optional<nlohmann::ordered_json>&) { return NoData{}; };
}

}  // namespace Decode

namespace envelope_detail {
struct Parts {
    std::optional<nlohmann::ordered_json> data;
    const nlohmann::ordered_json* pagination = nullptr;
    std::optional<nlohmann::ordered_json> meta;
    const nlohmann::ordered_json* message = nullptr;
};
// Step 1 and 2: the body must be an object whose "success" is exactly true. "data" is copied from a body the
// caller keeps and taken out of one it hands over (a page of records is a large tree to copy).
Parts split(const std::optional<nlohmann::ordered_json>& body);
Parts split(std::optional<nlohmann::ordered_json>&& body);

template <typename T>
ApiResponse<T> decode(Parts parts, const Decoder<T>& decoder) {
    try {
        T data = decoder(parts.data);
        std::optional<QString> message;
        if (parts.message) message = JsonReader::textOf(*parts.message, QStringLiteral("$.message"));
        std::optional<Pagination> pagination;
        if (parts.pagination)
            pagination = Pagination::fromJson(JsonReader(*parts.pagination, QStringLiteral("$.meta.pagination")));
        return ApiResponse<T>{std::move(data), std::move(message), pagination, std::move(parts.meta)};
    } catch (const ApiException&) { throw; } catch (...) {
        throw ApiException::invalidResponse();
    }
}
}  // namespace envelope_detail

// Tests the envelope and decodes "data". Anything that fails, except an ApiException of the decoder, becomes
// "INVALID_RESPONSE".
template <typename T>
ApiResponse<T> parseEnvelope(const std::optional<nlohmann::ordered_json>& body, const Decoder<T>& decoder) {
    return envelope_detail::decode(envelope_detail::split(body), decoder);
}
template <typename T>
ApiResponse<T> parseEnvelope(std::optional<nlohmann::ordered_json>&& body, const Decoder<T>& decoder) {
    return envelope_detail::decode(envelope_detail::split(std::move(body)), decoder);
}
