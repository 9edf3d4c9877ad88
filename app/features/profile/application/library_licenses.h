#pragma once
// The licences of the libraries the build links, collected at build time from their Debian copyright files.
#include "app/core/startup/boot.h"

#include <QList>

// One entry per library in the order of the shared list; none when the resource is missing or unreadable.
QList<LicenseEntry> libraryLicenses();
