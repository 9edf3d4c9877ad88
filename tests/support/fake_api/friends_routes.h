#pragma once
// The friends of the fake product API: GET /api/v1/friends pages over a fixed demo list ("page", "per_page",
// default 20 a page).
#include "tests/support/fake_api/fake_api_server.h"

#include <optional>

namespace fake_api {

// The demo friends, in list order.
nlohmann::ordered_json demoFriends();
std::optional<Answer> friendsAnswer(const RecordedRequest& r);

}  // namespace fake_api
