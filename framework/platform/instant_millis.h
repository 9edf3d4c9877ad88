#pragma once
// The ISO 8601 form with milliseconds: "2026-01-31T21:00:00.000Z", and the microseconds only when they are not
// zero ("2026-01-31T21:00:00.000001Z"). Instant::toIsoUtc always writes six digits.
#include "framework/platform/instant.h"

namespace fw {

QString toIsoUtcMillis(const Instant& instant);

}  // namespace fw
