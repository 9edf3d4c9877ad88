#pragma once
// How the devices screen names and describes a signed-in device.
#include "app/core/records/device_models.h"

#include <QString>

class AppLocalizations;

// `name`, else the device's own name, trimmed; "Unknown device" when that is blank (a blank `name` does not fall
// back to the device's own).
QString deviceLabel(const AppLocalizations& l10n, const DeviceSession& session);

struct SessionCardLines {
    QString label;
    // The device's own name under a name the user gave it; empty otherwise.
    QString deviceName;
    // "Android · 2.4.1", either part alone; empty when both are missing.
    QString platformLine;
    // "Last used {date}" from the last use, else the sign-in; empty when neither is known.
    QString lastUsed;

    bool operator==(const SessionCardLines&) const = default;
};

SessionCardLines sessionCardLines(const AppLocalizations& l10n, const DeviceSession& session);
