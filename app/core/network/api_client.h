#pragma once
// The app's gateway to the product API: JSON operations that test the envelope and decode "data", a streamed
// single-file multipart upload with progress, and raw byte downloads. Every failure of a request reaches the
// caller as ApiException; an upload whose file cannot be opened fails with FileSystemError before any request.
// Paths are relative to the base URL; build paths with ids through apiPath().
#include "app/core/network/api_response.h"
#include "app/core/network/http_client.h"

#include <QCoro/QCoroTask>
#include <memory>

struct GetOptions {
    QueryParams query;
    std::optional<fw::CancelToken> cancelToken;
};
struct PostOptions {
    std::optional<nlohmann::ordered_json> body;
    HttpHeaders headers;  // extra headers of this request only ("Idempotency-Key")
};
struct DeleteOptions {
    std::optional<nlohmann::ordered_json> body;
};
struct UploadOptions {
    std::optional<fw::CancelToken> cancelToken;
    std::function<void(double)> onProgress;  // sent / total, from 0.0 to 1.0
};
struct BytesOptions {
    QString accept = QStringLiteral("application/pdf");
};

class ApiClient {
public:
    explicit ApiClient(std::shared_ptr<HttpClient> http) : http_(std::move(http)) {}
    const std::shared_ptr<HttpClient>& http() const { return http_; }

    template <typename T>
    QCoro::Task<ApiResponse<T>> get(QString path, Decoder<T> decoder, GetOptions options = {}) {
        HttpRequest r = request("GET", std::move(path));
        r.query = std::move(options.query);
        r.cancelToken = std::move(options.cancelToken);
        co_return parseEnvelope(co_await send(std::move(r)), decoder);
    }

    template <typename T>
    QCoro::Task<ApiResponse<T>> post(QString path, Decoder<T> decoder, PostOptions options = {}) {
        HttpRequest r = request("POST", std::move(path), options.body);
        for (const auto& [name, value] : options.headers.list()) r.headers.set(name, value);
        co_return parseEnvelope(co_await send(std::move(r)), decoder);
    }

    template <typename T>
    QCoro::Task<ApiResponse<T>> put(QString path, nlohmann::ordered_json body, Decoder<T> decoder) {
        co_return parseEnvelope(co_await send(request("PUT", std::move(path), body)), decoder);
    }

    template <typename T>
    QCoro::Task<ApiResponse<T>> patch(QString path, nlohmann::ordered_json body, Decoder<T> decoder) {
        co_return parseEnvelope(co_await send(request("PATCH", std::move(path), body)), decoder);
    }

    // DELETE, with a JSON body when one is given.
    template <typename T>
    QCoro::Task<ApiResponse<T>> del(QString path, Decoder<T> decoder, DeleteOptions options = {}) {
        co_return parseEnvelope(co_await send(request("DELETE", std::move(path), options.body)), decoder);
    }

    // POST of a multipart/form-data body with one "image/jpeg" file part, streamed from disk.
    template <typename T>
    QCoro::Task<ApiResponse<T>> upload(QString path, Decoder<T> decoder, QString fieldName, QString filePath,
                                       QString fileName, UploadOptions options = {}) {
        HttpRequest r = uploadRequest(std::move(path), std::move(fieldName), std::move(filePath), std::move(fileName),
                                      std::move(options));
        co_return parseEnvelope(co_await send(std::move(r)), decoder);
    }

    // GET of raw bytes, asking for `accept` followed by ", application/json"; an error body is read as JSON.
    QCoro::Task<QByteArray> bytes(QString path, QueryParams query = {}, BytesOptions options = {});

private:
    HttpRequest request(const QByteArray& method, QString path,
                        const std::optional<nlohmann::ordered_json>& body = std::nullopt) const;
    // Opens and checks the file first: FileSystemError when it cannot be read.
    HttpRequest uploadRequest(QString path, QString fieldName, QString filePath, QString fileName,
                              UploadOptions options) const;
    // The common sending step: the decoded body of a 2xx answer, or the failure's ApiException.
    QCoro::Task<std::optional<nlohmann::ordered_json>> send(HttpRequest request);

    std::shared_ptr<HttpClient> http_;
};
