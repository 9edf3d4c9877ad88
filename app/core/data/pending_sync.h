#pragma once
// Sync messages that arrived while the app was in the background, kept in "pending_sync.json" in the
// application-support folder until the app comes back: a JSON array of text maps, oldest first, at most 100. The
// notifications feature saves them; the shell takes them when the app returns.
#include "app/core/data/data_events.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

class PendingSync {
public:
    static constexpr int kMaxEntries = 100;

    // The folder of the file; the application-support folder unless replaced (tests).
    static std::function<QString()>& directory();
    static QString filePath();

    // Appends one message's data, keeping the last 100. Throws when the file cannot be read or written, or
    // holds anything but a JSON array.
    static QCoro::Task<void> save(QMap<QString, QString> data);
    // The stored messages merged in order into one event, and the file deleted; none without a file or for an
    // empty array. Content that is not JSON gives none and is deleted; a file that cannot be read, or whose JSON
    // is not an array of objects, throws and stays.
    static QCoro::Task<std::optional<SyncArrived>> take();
    // Deletes the file when it exists.
    static QCoro::Task<void> clear();
};
