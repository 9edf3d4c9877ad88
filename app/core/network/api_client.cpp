/*
 * Builds requests, awaits them on the shared HTTP client and turns transport failures into
 * ApiException. JSON operations and uploads go through send, which returns the decoded body, or
 * nothing when the answer held no JSON. Byte downloads call fetch themselves and decode a raw
 * error body here. An upload's file is checked while its request is built, before anything is
 * sent.
 */
#include "app/core/network/api_client.h"

#include "framework/platform/bounded_json.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

using json = nlohmann::ordered_json;

HttpRequest ApiClient::request(const QByteArray& method, QString path, const std::optional<json>& body) const {
    HttpRequest r;
    r.method = method;
    r.path = std::move(path);
    if (body) r.body = QByteArray::fromStdString(body->dump());
    return r;
}

HttpRequest ApiClient::uploadRequest(QString path, QString fieldName, QString filePath, QString fileName,
                                     UploadOptions options) const {
    // Opened only to prove that it can be read, then closed again: the request carries the path,
    // not the contents. The isFile test keeps directories out.
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly))
        throw FileSystemError("Cannot open the file to upload: " + file.errorString().toStdString());
    file.close();
    HttpRequest r = request("POST", std::move(path));
    r.multipart = MultipartFile{std::move(fieldName), std::move(fileName), "image/jpeg", std::move(filePath)};
    r.cancelToken = std::move(options.cancelToken);
    // The wrapper skips reports whose total is zero or negative, which would give no usable
    // fraction, and clamps the rest: 50 of 200 bytes reports 0.25.
    if (options.onProgress) {
        r.onSendProgress = [onProgress = std::move(options.onProgress)](qint64 sent, qint64 total) {
            if (total > 0) onProgress(std::clamp(double(sent) / double(total), 0.0, 1.0));
        };
    }
    return r;
}

QCoro::Task<std::optional<json>> ApiClient::send(HttpRequest request) {
    std::optional<ApiException> error;
    std::optional<json> body;
    try {
        HttpResponse answer = co_await http_->fetch(std::move(request));
        // An answer with another kind of body leaves the result empty rather than failing; the
        // envelope parser then receives that absence.
        if (auto* j = std::get_if<json>(&answer.body)) body = std::move(*j);
    } catch (const TransportFailure& failure) { error = ApiException::fromTransport(failure); }
    if (error) throw *error;
    co_return body;
}

QCoro::Task<QByteArray> ApiClient::bytes(QString path, QueryParams query, BytesOptions options) {
    HttpRequest r = request("GET", std::move(path));
    r.query = std::move(query);
    r.responseType = ResponseType::bytes;
    r.headers.set("Accept", (options.accept + QStringLiteral(", application/json")).toUtf8());
    std::optional<ApiException> error;
    QByteArray result;
    try {
        HttpResponse answer = co_await http_->fetch(std::move(r));
        if (auto* raw = std::get_if<QByteArray>(&answer.body)) result = *raw;
    } catch (const TransportFailure& failure) {
        // Raw bytes need decoding here; a failure without an answer, or whose body is not bytes,
        // takes the same mapping as JSON requests.
        const QByteArray* raw = failure.answer ? std::get_if<QByteArray>(&failure.answer->body) : nullptr;
        if (raw) {
            // The error body of a byte request arrives as bytes: strict UTF-8, then JSON, else absent.
            std::optional<json> decoded;
            QStringDecoder utf8(QStringDecoder::Utf8);
            QString text = utf8.decode(*raw);
            bool overLimit = false;
            // The decoded text serves only as a UTF-8 test, and hasError means something only
            // after decode has run; the JSON parser reads the original bytes. A body over the
            // parser's limit becomes an invalid response without status, while one that does not
            // decode keeps its status and gets that status's default code.
            if (!utf8.hasError()) decoded = fw::parseBoundedJson(*raw, &overLimit);
            auto retry = failure.answer->headers.value("retry-after");
            error = overLimit ? ApiException::invalidResponse()
                              : ApiException::fromResponse(
                                    decoded ? &*decoded : nullptr,
                                    ApiException::parseRetryAfter(retry ? std::optional(QString::fromLatin1(*retry))
                                                                        : std::nullopt),
                                    failure.answer->status);
        } else {
            error = ApiException::fromTransport(failure);
        }
    }
    if (error) throw *error;
    co_return result;
}
