#pragma once
// What a background run does besides sending the outbox. It runs without the container, so the features that
// know how fill these in at composition; an empty one is skipped.
#include "app/core/data/widget_dashboard.h"
#include "app/core/network/api_client.h"
#include "app/core/storage/app_prefs.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

// The app lock's record in the secure storage (the security feature owns it).
inline const QString kAppLockRecordKey = QStringLiteral("app_lock");

struct BackgroundWork {
    // The home widgets' refresh for the account, with the run's client and preferences.
    std::function<QCoro::Task<void>(std::shared_ptr<ApiClient>, qint64 accountId, std::shared_ptr<AppPrefs>)>
        refreshWidgets;
    // GET "/dashboard" with the given client, no offline snapshot, as the widgets read it.
    std::function<QCoro::Task<WidgetDashboard>(std::shared_ptr<ApiClient>)> widgetDashboard;
};

// The process's one set.
BackgroundWork& backgroundWork();
