#pragma once
// What the home screen reads of the notifications: the server's home banners and the notification permission.
// The notifications feature defines both; stand-ins until it fetches banners and reads the permission. The home
// refresh invalidates both so they are read again.
#include "framework/providers/providers.h"

#include <QList>
#include <QString>

// One server home banner. Stand-in record: the banner feature gives it its fields.
struct HomeBanner {
    QString id;
    bool operator==(const HomeBanner&) const = default;
};

// The notification permission: unknown until it has been read.
enum class PushAccess { unknown, granted, denied };

// Stand-in: the signed-in account's banners, an empty list until they are fetched.
extern const fw::AsyncProvider<QList<HomeBanner>> homeBannersProvider;
// Stand-in: always unknown until the permission is read.
extern const fw::Provider<PushAccess> pushAccessProvider;
