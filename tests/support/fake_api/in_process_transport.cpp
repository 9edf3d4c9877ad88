#include "tests/support/fake_api/in_process_transport.h"

#include <QFile>
#include <QUrl>

namespace fake_api {

RecordedRequest InProcessTransport::recorded(const HttpRequest& request) {
    RecordedRequest r;
    r.method = request.method;
    const QUrl url(request.url);
    r.rawPath = url.isValid() && !url.path().isEmpty() ? url.path(QUrl::FullyEncoded).toLatin1()
                                                       : QByteArray("/api/v1") + request.path.toUtf8();
    r.rawQuery = url.query(QUrl::FullyEncoded).toLatin1();
    r.headers = request.headers;
    if (request.body) r.body = *request.body;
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

QCoro::Task<RawResponse> InProcessTransport::send(const HttpRequest& request) {
    if (request.cancelToken && request.cancelToken->isCancelled()) throw TransportFailure(FailureKind::cancelled, request);
    const RecordedRequest r = recorded(request);
    requests_.append(r);
    const std::optional<Answer> a = api_.handle(r);
    RawResponse out;
    if (!a) {
        out.status = 404;
        out.headers.set("Content-Type", "application/json");
        out.body = R"({"success":false,"code":"NOT_FOUND","message":"No such route."})";
        co_return out;
    }
    if (a->drop) throw TransportFailure(FailureKind::other, request, QStringLiteral("answer dropped"));
    out.status = a->status;
    for (const auto& [name, value] : a->headers) out.headers.add(name, value);
    out.body = a->body;
    co_return out;
}

}  // namespace fake_api
