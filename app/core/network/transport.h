#pragma once
// The seam under the HTTP client: sends one fully built request and gives the raw answer of any status.
// Transport-level failures (time-outs, refused certificates, broken connections, cancellation) are thrown as
// TransportFailure without an answer. Tests put a FakeTransport here.
#include "app/core/network/http_types.h"

#include <QCoro/QCoroTask>

struct RawResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
};

class Transport {
public:
    virtual ~Transport() = default;
    virtual QCoro::Task<RawResponse> send(const HttpRequest& request) = 0;
};
