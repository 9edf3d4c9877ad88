/*
 * Lets the API finish a matching write, then marks its answer to be dropped.
 */
#include "tests/support/fake_api/outbox_routes.h"

#include <memory>

namespace fake_api {

void dropAnswersAfterHandling(FakeApiServer& server, ProductApi& api, QByteArray method, QString pattern, int count) {
    // Shared, so copies of the handler count down together after this call has returned.
    auto left = std::make_shared<int>(count);
    server.setHandler([&api, method, pattern, left](const RecordedRequest& r) -> std::optional<Answer> {
        auto answer = api.handle(r);
        if (answer && *left > 0 && r.method == method && FakeApiServer::matches(pattern, r.rawPath)) {
            --*left;
            answer->drop = true;
        }
        return answer;
    });
}

}  // namespace fake_api
