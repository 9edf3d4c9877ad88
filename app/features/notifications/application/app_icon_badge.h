#pragma once
// The app-icon badge: the unread count while a user is signed in, 0 without the notification permission. The
// platform has no app-icon badge on this build: setting it does nothing.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <memory>

class AppIconBadgeService {
public:
    virtual ~AppIconBadgeService() = default;
    virtual QCoro::Task<void> set(int count) = 0;
};

// Over the platform's badge facility, which this build lacks: completes at once.
class PluginAppIconBadge : public AppIconBadgeService {
public:
    QCoro::Task<void> set(int count) override { return setBadge(count); }
    static QCoro::Task<void> setBadge(int count);
};

// Kept for the whole run.
extern const fw::Provider<std::shared_ptr<AppIconBadgeService>> appIconBadgeServiceProvider;
// The count last asked for; applied as a task of its own after each build. Kept; the root app holds it.
extern const fw::Provider<int> appIconBadgeProvider;

// A background message's "unread" digits set the badge (no permission check); anything else leaves it.
QCoro::Task<void> setBadgeFromPush(QMap<QString, QString> data);
