#pragma once
// The app's own folders: application support (database, preferences, outbox photos) and a private temporary
// folder under the system temporary folder. Tests point both at a scratch root.
#include <QString>

namespace fw {

class AppFolders {
public:
    static QString support();    // created on first use
    static QString temporary();  // app-owned, private (0700), created on first use
    static QString cache();      // app-owned, private (0700), created on first use: caches we can empty
    // Tests: put the folders below this root (empty: back to the system locations).
    static void setRootForTests(const QString& root);
};

}  // namespace fw
