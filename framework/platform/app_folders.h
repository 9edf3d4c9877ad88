#pragma once
// The app's own folders: application support (database, preferences, outbox photos), caches we can empty
// (network pictures, receipt PDFs) and a private temporary folder under the system temporary folder. Tests point
// all of them at a scratch root.
#include <QString>
#include <optional>

namespace fw {

class AppFolders {
public:
    static QString support();  // created on first use
    // Private: a real folder (no link), the user's own and closed to everyone else (0700). The usual per-user
    // folder is used only when it is so; otherwise a fresh one is made beside it for the rest of the run. Throws
    // std::runtime_error when neither can be had.
    static QString temporary();
    static QString cache();  // app-owned, private (0700), created on first use: caches we can empty
    // Tests: put the folders below this root (empty: back to the system locations).
    static void setRootForTests(const QString& root);

    // Why the folder at path may not hold private files, or none: it must be a folder, not a link, and on POSIX
    // systems belong to owner (this process's user when none) with no access for group or others.
    static std::optional<QString> privacyProblem(const QString& path, std::optional<unsigned> owner = std::nullopt);
};

}  // namespace fw
