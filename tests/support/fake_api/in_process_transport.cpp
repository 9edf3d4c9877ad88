/*
 * Carries a client request to the fake API by plain function calls. Each request is rewritten into
 * the form a server would see, logged, answered by the API and turned back into a raw response or
 * an exception.
 */
#include "tests/support/fake_api/in_process_transport.h"

#include <QFile>
#include <QUrl>

namespace fake_api {

RecordedRequest InProcessTransport::recorded(const HttpRequest& request) {
    RecordedRequest r;
    r.method = request.method;
    const QUrl url(request.url);
    // Without a usable path in the full URL, the relative path is put under the API prefix: "/me"
    // becomes "/api/v1/me".
    r.rawPath = url.isValid() && !url.path().isEmpty() ? url.path(QUrl::FullyEncoded).toLatin1()
                                                       : QByteArray("/api/v1") + request.path.toUtf8();
    r.rawQuery = url.query(QUrl::FullyEncoded).toLatin1();
    r.headers = request.headers;
    if (request.body) r.body = *request.body;
    // A file upload replaces a body set above, and the content type with it. A file that can't be
    // opened is sent as an empty part.
    if (request.multipart) {
        const MultipartFile& f = *request.multipart;
        QFile file(f.filePath);
        const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const QByteArray boundary = "kivora-in-process";
        r.headers.set("Content-Type", "multipart/form-data; boundary=" + boundary);
        r.body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + f.fieldName.toUtf8() +
                 "\"; filename=\"" + f.fileName.toUtf8() + "\"\r\nContent-Type: " + f.contentType + "\r\n\r\n" + data +
                 "\r\n--" + boundary + "--\r\n";
    }
    return r;
}

RawResponse InProcessTransport::response(const std::optional<Answer>& answer, const HttpRequest& request) {
    RawResponse out;
    if (!answer) {
        out.status = 404;
        out.headers.set("Content-Type", "application/json");
        out.body = R"({"success":false,"code":"NOT_FOUND","message":"No such route."})";
        return out;
    }
    if (answer->drop) throw TransportFailure(FailureKind::other, request, QStringLiteral("answer dropped"));
    out.status = answer->status;
    for (const auto& [name, value] : answer->headers) out.headers.add(name, value);
    out.body = answer->body;
    return out;
}

QCoro::Task<RawResponse> InProcessTransport::send(const HttpRequest& request) {
    // A cancelled request is neither logged nor answered.
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw TransportFailure(FailureKind::cancelled, request);
    const RecordedRequest r = recorded(request);
    // Logged before the API runs, so a dropped answer still leaves its request in the list.
    requests_.append(r);
    co_return response(api_.handle(r), request);
}

}  // namespace fake_api
