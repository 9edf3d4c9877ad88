#pragma once
// The configured HTTP client: base URL, default headers, time-outs and the interceptor pipeline over a
// transport. Paths are relative; the URL is base + path, never resolved, so a path can never name another host.
#include "app/core/network/interceptor.h"
#include "app/core/network/transport.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <memory>
#include <vector>

struct HttpClientOptions {
    QString baseUrl;  // e.g. "https://api.example.com/api/v1"
    Timeouts timeouts;
    HttpHeaders headers;  // default headers of every request
};

class HttpClient {
public:
    HttpClient(HttpClientOptions options, std::shared_ptr<Transport> transport,
               std::vector<std::shared_ptr<Interceptor>> interceptors = {});

    const HttpClientOptions& options() const { return options_; }
    const QString& baseUrl() const { return options_.baseUrl; }

    // Runs the pipeline. Answers with a status outside 200..299 fail as errorStatus with the answer attached.
    // A path that is not relative throws std::invalid_argument before anything runs.
    QCoro::Task<HttpResponse> fetch(HttpRequest request);

    // Requests after close fail as connection failures; requests in flight may still complete.
    void close() { closed_ = true; }
    bool isClosed() const { return closed_; }

    // The checks of a relative path: one leading "/", no "//", no scheme, query or fragment.
    static bool isRelativePath(const QString& path);
    // Form encoding of the query: every byte but ALPHA, DIGIT and "-._*" percent-encoded ("+" as %2B),
    // space as "+".
    static QString encodeQuery(const QueryParams& query);
    // *overLimit, when given, tells a JSON body refused for its nesting or size from one that is not JSON.
    static ResponseBody decodeBody(const HttpHeaders& headers, const QByteArray& raw, ResponseType type,
                                   bool* overLimit = nullptr);

private:
    HttpClientOptions options_;
    std::shared_ptr<Transport> transport_;
    std::vector<std::shared_ptr<Interceptor>> interceptors_;
    bool closed_ = false;
};
