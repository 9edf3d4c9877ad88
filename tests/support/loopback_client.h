#pragma once
// An API client that reaches the fake API over a real socket with the app's base headers and a bearer token.
#include "app/core/network/api_client.h"
#include "app/core/network/http_client.h"
#include "app/core/network/qt_transport.h"
#include "app/core/network/stored_session.h"

#include <memory>

namespace testing_support {

inline std::shared_ptr<ApiClient> loopbackClient(const QString& apiUrl, const QByteArray& token = "t0k") {
    HttpHeaders headers = baseHeaders();
    headers.set("Authorization", "Bearer " + token);
    HttpClientOptions options{apiUrl, Timeouts{}, headers};
    return std::make_shared<ApiClient>(std::make_shared<HttpClient>(options, std::make_shared<QtTransport>()));
}

}  // namespace testing_support
