#pragma once
// One stage set of the HTTP client's pipeline. Every stage is synchronous: it passes its input on (possibly
// changed), or a request/answer stage rejects by returning a failure.
#include "app/core/network/http_types.h"

#include <optional>

class Interceptor {
public:
    virtual ~Interceptor() = default;
    // Return a failure to reject: the later request stages and the sending are skipped.
    virtual std::optional<TransportFailure> onRequest(HttpRequest&) { return std::nullopt; }
    // Return a failure to reject the answer: the later response stages are skipped.
    virtual std::optional<TransportFailure> onResponse(HttpResponse&) { return std::nullopt; }
    // Every error stage runs, from the first, whichever stage failed.
    virtual TransportFailure onError(TransportFailure failure) { return failure; }
};
