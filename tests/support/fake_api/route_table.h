#pragma once
// The fake API's routes: a method and path pattern (as FakeApiServer::matches reads it; "*" as method matches any)
// with who may ask and the handler. The first route that matches and answers wins; a handler that gives none lets
// the later routes try.
#include "tests/support/fake_api/fake_api_server.h"

#include <deque>
#include <functional>
#include <optional>

namespace fake_api {

class RouteTable {
public:
    using Handler = std::function<std::optional<Answer>(const RecordedRequest&)>;
    enum class Access { anyone, signedIn };

    RouteTable& add(QByteArray method, QString pattern, Access access, Handler handler) {
        routes_.push_back({std::move(method), std::move(pattern), access, std::move(handler)});
        return *this;
    }
    // Ahead of every route added so far (a test's own refusal).
    RouteTable& addFirst(QByteArray method, QString pattern, Access access, Handler handler) {
        routes_.push_front({std::move(method), std::move(pattern), access, std::move(handler)});
        return *this;
    }

    // A route for signed-in users asked without a known bearer gives `refused`.
    std::optional<Answer> answer(const RecordedRequest& r, bool signedIn, const Answer& refused) const {
        for (const Route& route : routes_) {
            if ((route.method != "*" && route.method != r.method) || !FakeApiServer::matches(route.pattern, r.rawPath))
                continue;
            if (route.access == Access::signedIn && !signedIn) return refused;
            if (auto a = route.handler(r)) return a;
        }
        return std::nullopt;
    }

private:
    struct Route {
        QByteArray method;
        QString pattern;
        Access access;
        Handler handler;
    };
    std::deque<Route> routes_;
};

}  // namespace fake_api
