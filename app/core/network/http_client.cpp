#include "app/core/network/http_client.h"

#include "framework/platform/bounded_json.h"

#include <stdexcept>

HttpClient::HttpClient(HttpClientOptions options, std::shared_ptr<Transport> transport,
                       std::vector<std::shared_ptr<Interceptor>> interceptors)
    : options_(std::move(options)), transport_(std::move(transport)), interceptors_(std::move(interceptors)) {}

bool HttpClient::isRelativePath(const QString& path) {
    if (!path.startsWith(u'/') || path.startsWith(QStringLiteral("//"))) return false;
    for (QChar c : path) {
        if (c == u'?' || c == u'#' || c == u'\\' || c.unicode() <= 0x20 || c.unicode() == 0x7f) return false;
    }
    return true;
}

QString HttpClient::encodeQuery(const QueryParams& query) {
    // Only the unreserved characters stay as they are (Qt's default percent-encoding). A space is "%20", never
    // "+": a server that reads the query as a URI (not as a form) takes "+" literally.
    auto encode = [](const QString& text) { return QString::fromLatin1(text.toUtf8().toPercentEncoding()); };
    QStringList parts;
    for (const auto& [k, v] : query) parts.append(encode(k) + u'=' + encode(v));
    return parts.join(u'&');
}

ResponseBody HttpClient::decodeBody(const HttpHeaders& headers, const QByteArray& raw, ResponseType type,
                                    bool* overLimit) {
    if (type == ResponseType::bytes) return raw;
    if (raw.isEmpty()) return std::monostate{};
    if (isJsonMediaType(headers.value("content-type").value_or(QByteArray()))) {
        // A body that claims JSON but does not parse (or is not UTF-8, or is past a limit) is handed on as
        // text: a success answer then fails the envelope check ("INVALID_RESPONSE"), an error answer is coded
        // by its status.
        if (auto parsed = fw::parseBoundedJson(raw, overLimit)) return std::move(*parsed);
    }
    return QString::fromUtf8(raw);
}

QCoro::Task<HttpResponse> HttpClient::fetch(HttpRequest request) {
    if (!isRelativePath(request.path))
        throw std::invalid_argument("HttpClient: a request path must be relative to the API base URL");
    request.url = options_.baseUrl + request.path;
    if (!request.query.empty()) request.url += u'?' + encodeQuery(request.query);
    for (const auto& [name, value] : options_.headers.list())
        if (!request.headers.has(name)) request.headers.set(name, value);
    // The multipart body names its own content type with the boundary.
    if (request.multipart) request.headers.remove("content-type");
    request.timeouts = options_.timeouts;

    std::optional<TransportFailure> failure;
    std::optional<HttpResponse> response;
    for (auto& stage : interceptors_) {
        if (auto rejected = stage->onRequest(request)) {
            failure = std::move(rejected);
            break;
        }
    }
    if (!failure) {
        if (closed_) {
            failure = TransportFailure(FailureKind::connectionFailed, request, QStringLiteral("closed"));
        } else if (request.cancelToken && request.cancelToken->isCancelled()) {
            failure = TransportFailure(FailureKind::cancelled, request);
        } else {
            try {
                RawResponse raw = co_await transport_->send(request);
                bool overLimit = false;
                HttpResponse answer{raw.status, raw.headers, raw.body,
                                    decodeBody(raw.headers, raw.body, request.responseType, &overLimit), request};
                // A body nested or sized past a limit is hostile or broken, whatever its status says.
                if (overLimit)
                    failure = TransportFailure(FailureKind::other, request, ApiException::invalidResponse(),
                                               std::move(answer));
                else if (answer.status >= 200 && answer.status <= 299) response = std::move(answer);
                else failure = TransportFailure(FailureKind::errorStatus, request, {}, std::move(answer));
            } catch (TransportFailure& f) {
                f.request = request;
                failure = std::move(f);
            } catch (const std::exception& e) {
                failure = TransportFailure(FailureKind::other, request, QString::fromUtf8(e.what()));
            }
        }
    }
    if (response) {
        for (auto& stage : interceptors_) {
            if (auto rejected = stage->onResponse(*response)) {
                failure = std::move(rejected);
                break;
            }
        }
    }
    if (failure) {
        for (auto& stage : interceptors_) failure = stage->onError(std::move(*failure));
        throw *failure;
    }
    co_return std::move(*response);
}
