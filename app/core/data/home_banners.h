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

// The system's permission to show notifications.
enum class PushAccess { granted, denied, permanentlyDenied };

// The signed-in account's banners in the server's order; kept for the account, a failed reload keeps the list.
extern const fw::AsyncProvider<QList<HomeBanner>> homeBannersProvider;
// The permission as the system answers now; released when unwatched, invalidated to ask again.
extern const fw::AsyncProvider<PushAccess> pushAccessProvider;
