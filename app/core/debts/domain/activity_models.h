#pragma once
// One line of a debt's history.
#include "app/core/records/friend_models.h"

struct Activity {
    qint64 id = 0;
    // The server's action word, kept open: no word fails.
    QString action;
    std::optional<PublicUser> actor;
    std::optional<QString> viaDevice;
    QString description;
    std::optional<QString> entryId;
    std::optional<qint64> installmentSeq;
    std::optional<QString> changeRequestId;
    fw::Instant createdAt;

    KV_RECORD(Activity)
};
