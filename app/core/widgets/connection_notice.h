#pragma once
// The toast that says the connection is gone, once per disconnection: while offline every screen's refresh fails
// the same way, and the same words at each would keep the foot of the window covered. The state lives on the
// sheet host the toasts go to.
#include <QObject>

namespace fw {
class SheetHost;
}

namespace connection_notice {

// The app's online status as its root sees it; coming back online lets the next lost connection be told.
void setOnline(fw::SheetHost* host, bool online);
// Whether the "no connection" toast may show now on that host; a yes while offline holds back the next ones.
bool mayTell(fw::SheetHost* host);

}  // namespace connection_notice
