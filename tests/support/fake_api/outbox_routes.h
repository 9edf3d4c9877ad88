#pragma once
// Outbox helpers for the fake product API: a write the server takes whose answer never reaches the client.
#include "tests/support/fake_api/product_api.h"

namespace fake_api {

// The next `count` requests of this method and path pattern are handled by the product semantics (the record
// is created and its idempotency key stored) and then dropped without an answer.
void dropAnswersAfterHandling(FakeApiServer& server, ProductApi& api, QByteArray method, QString pattern, int count);

}  // namespace fake_api
