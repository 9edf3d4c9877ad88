#pragma once
// The release verdict derived from the remote configuration.
#include "app/core/records/app_config.h"

#include <QString>
#include <optional>
#include <variant>

struct ReleaseOk {
    bool operator==(const ReleaseOk&) const = default;
};
struct UpdateAvailable {
    QString latest;
    bool operator==(const UpdateAvailable&) const = default;
};
struct UpdateRequired {
    bool operator==(const UpdateRequired&) const = default;
};
struct UnderMaintenance {
    std::optional<QString> message;
    bool operator==(const UnderMaintenance&) const = default;
};

using ReleaseStatus = std::variant<ReleaseOk, UpdateAvailable, UpdateRequired, UnderMaintenance>;

// -1, 0 or 1. The part before the first "+" is split at "."; each piece keeps only its ASCII digits (none: 0);
// missing pieces count as 0. So 1.2 == 1.2.0, 2.0.0+45 == 2.0.0, 1.10 > 1.9 and 1.2.3-beta reads as 1.2.3.
int compareVersions(const QString& a, const QString& b);

// Maintenance first, then the platform's range: below min requires an update; below latest offers one.
ReleaseStatus releaseStatus(const AppConfig& config, const QString& platform, const QString& version);

// What the release check compares on this build: the platform "android" and the fixed version "999999", so a
// min or latest acts only above 999999 and the maintenance switch is what normally takes effect.
inline const QString kReleaseCheckVersion = QStringLiteral("999999");
