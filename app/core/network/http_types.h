#pragma once
// What travels through the HTTP client: requests, answers and transport failures.
#include "app/core/network/api_exception.h"
#include "framework/async/cancel_token.h"
#include "framework/platform/input_limits.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>
#include <vector>

// Header list with case-insensitive names; keeps the order in which headers were set.
class HttpHeaders {
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<std::pair<QByteArray, QByteArray>> list) {
        for (const auto& [n, v] : list) set(n, v);
    }
    // Replaces every header of that name.
    void set(const QByteArray& name, const QByteArray& value);
    // Adds one more header of that name (answers may repeat a header).
    void add(const QByteArray& name, const QByteArray& value) { list_.append({name, value}); }
    void remove(const QByteArray& name);
    bool has(const QByteArray& name) const { return value(name).has_value(); }
    // The first value of that name.
    std::optional<QByteArray> value(const QByteArray& name) const;
    QList<QByteArray> values(const QByteArray& name) const;
    const QList<QPair<QByteArray, QByteArray>>& list() const { return list_; }
    bool isEmpty() const { return list_.isEmpty(); }

private:
    QList<QPair<QByteArray, QByteArray>> list_;
};

// Query parameters in the caller's order; values are encoded by the client.
using QueryParams = std::vector<std::pair<QString, QString>>;

struct Timeouts {
    std::chrono::milliseconds connect{15000};
    std::chrono::milliseconds send{60000};
    std::chrono::milliseconds receive{30000};
    // The whole request, however it progresses; the three above are inactivity limits of their phase.
    std::chrono::milliseconds total{fw::limits::kRequestDeadline};
};

// One file part of a multipart/form-data body, streamed from disk.
struct MultipartFile {
    QString fieldName;
    QString fileName;
    QByteArray contentType;
    QString filePath;
};

enum class ResponseType { json, bytes };

struct HttpRequest {
    QByteArray method = "GET";
    QString path;  // relative to the base URL: one leading "/", no scheme, no query
    QueryParams query;
    QString url;  // base + path + encoded query; set by the client
    HttpHeaders headers;
    std::optional<QByteArray> body;  // JSON text
    std::optional<MultipartFile> multipart;
    ResponseType responseType = ResponseType::json;
    std::optional<fw::CancelToken> cancelToken;
    std::map<QString, QVariant> extra;  // travels with the request to its answer and failure
    Timeouts timeouts;
    // Bytes sent and total, only when set.
    std::function<void(qint64, qint64)> onSendProgress;
};

// An answer body after decoding by content type: none (empty), JSON, text, or raw bytes.
using ResponseBody = std::variant<std::monostate, nlohmann::ordered_json, QString, QByteArray>;

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray raw;
    ResponseBody body;
    HttpRequest request;

    // The JSON body, by reference: none when the body is not JSON.
    const nlohmann::ordered_json* json() const { return std::get_if<nlohmann::ordered_json>(&body); }
};

enum class FailureKind {
    connectTimeout,
    sendTimeout,
    receiveTimeout,
    decodingTimeout,
    certificateRefused,
    connectionFailed,
    cancelled,
    errorStatus,
    other,
};

const char* failureKindName(FailureKind kind);

// A failed request, as the HTTP client reports it. The attached error is a short text ("offline",
// "session changed") or, after the error stage, the ApiException itself.
struct TransportFailure : std::exception {
    FailureKind kind = FailureKind::other;
    std::optional<HttpResponse> answer;
    HttpRequest request;
    std::variant<std::monostate, QString, ApiException> error;

    TransportFailure() = default;
    TransportFailure(FailureKind k, HttpRequest r, std::variant<std::monostate, QString, ApiException> e = {},
                     std::optional<HttpResponse> a = std::nullopt)
        : kind(k), answer(std::move(a)), request(std::move(r)), error(std::move(e)) {}

    const ApiException* attachedException() const { return std::get_if<ApiException>(&error); }
    const char* what() const noexcept override { return failureKindName(kind); }
};

// Media types whose bodies are read as JSON: application/json, text/json and any "+json" subtype.
bool isJsonMediaType(const QByteArray& contentType);
