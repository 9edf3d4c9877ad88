#pragma once
// What a signed-out device asks the fake product API before anyone signs in (no bearer needed):
// - GET /api/v1/app/onboarding: three slides in the request's Accept-Language ("ar", "en", else Kurdish), or with
//   singleSlide one slide whose title is blank;
// The demo invite codes (kBusinessCode: a shop without a picture; kPersonalCode: a person with the demo picture
// once the origin is set) live in the demo world (demo_world.h), which answers GET /api/v1/invitations/{code}.
#include "tests/support/fake_api/fake_api_server.h"

#include <optional>

namespace fake_api {

class WelcomeRoutes {
public:
    static inline const QString kBusinessCode = QStringLiteral("KV-SHP7K3");
    static inline const QString kPersonalCode = QStringLiteral("KV-RWA4M9");

    bool singleSlide = false;

    std::optional<Answer> handle(const RecordedRequest& r) const;
};

}  // namespace fake_api
