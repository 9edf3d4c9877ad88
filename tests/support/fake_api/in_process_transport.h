#pragma once
// The product API's answers without a socket: a Transport for repository tests and screenshot fixtures that
// hands each request to a ProductApi (the same demo world `tools/fake_api --demo` serves) and gives its answer.
// Held and delayed answers are not kept: every answer comes at once.
#include "app/core/network/transport.h"
#include "tests/support/fake_api/product_api.h"

#include <memory>

namespace fake_api {

class InProcessTransport : public Transport {
public:
    explicit InProcessTransport(ProductApi& api) : api_(api) {}
    // Keeps the API (and its world) while the transport lives.
    explicit InProcessTransport(std::shared_ptr<ProductApi> api) : owned_(std::move(api)), api_(*owned_) {}
    QCoro::Task<RawResponse> send(const HttpRequest& request) override;

    const QList<RecordedRequest>& requests() const { return requests_; }
    // The request as the loopback server would have recorded it.
    static RecordedRequest recorded(const HttpRequest& request);
    // What the client receives for the API's answer to `request`: 404 when no route answers, TransportFailure
    // thrown for a dropped connection.
    static RawResponse response(const std::optional<Answer>& answer, const HttpRequest& request);

private:
    std::shared_ptr<ProductApi> owned_;
    ProductApi& api_;
    QList<RecordedRequest> requests_;
};

}  // namespace fake_api
