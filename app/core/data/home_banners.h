#pragma once
// What the home screen reads of the notifications: the server's home banners and the notification permission.
// The notifications feature defines both. The home refresh invalidates both so they are read again.
#include "app/core/records/record_fields.h"
#include "framework/providers/providers.h"

#include <QList>
#include <QString>
#include <optional>

// One banner the server places on the home screen; read only.
struct HomeBanner {
    qint64 id = 0;
    QString title;
    QString body;
    std::optional<QString> route;
    bool dismissible = true;

    KV_RECORD(HomeBanner)
};

// The notification permission: unknown until it has been read.
enum class PushAccess { unknown, granted, denied };

// The signed-in account's banners in the server's order; kept for the account, a failed reload keeps the list.
extern const fw::AsyncProvider<QList<HomeBanner>> homeBannersProvider;
// Stand-in until the push permission is read: always unknown.
extern const fw::Provider<PushAccess> pushAccessProvider;
