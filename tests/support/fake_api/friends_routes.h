#pragma once
// The friends of the fake product API: GET /api/v1/friends pages over the asking user's friends in the demo world
// ("page", "per_page", default 20 a page).
#include "tests/support/fake_api/fake_api_server.h"

#include <optional>

namespace fake_api {

// Shilan's friends, in list order.
nlohmann::ordered_json demoFriends();
std::optional<Answer> friendsAnswer(const RecordedRequest& r, const nlohmann::ordered_json& friends);

}  // namespace fake_api
