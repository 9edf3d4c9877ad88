/*
 * Keeps two flags as dynamic properties on the sheet host, so they last as long as it does.
 */
#include "app/core/widgets/connection_notice.h"

#include "framework/ui/sheet_host.h"

#include <QVariant>

namespace connection_notice {

namespace {
constexpr char kOffline[] = "kivoraOffline";
constexpr char kTold[] = "kivoraOfflineTold";
}  // namespace

void setOnline(fw::SheetHost* host, bool online) {
    if (!host) return;
    host->setProperty(kOffline, !online);
    if (online) host->setProperty(kTold, false);
}

bool mayTell(fw::SheetHost* host) {
    // Without a host, or while online, the answer is yes and nothing is recorded.
    if (!host || !host->property(kOffline).toBool()) return true;
    if (host->property(kTold).toBool()) return false;
    host->setProperty(kTold, true);
    return true;
}

}  // namespace connection_notice
