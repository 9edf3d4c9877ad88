#pragma once
// The home widgets' refresh in a background run, without the container: the stored language and digits, the
// stored lock record, the dashboard fetched with the run's client.
#include "app/core/data/widget_dashboard.h"
#include "app/core/network/api_client.h"
#include "app/core/storage/app_prefs.h"
#include "app/features/home_widgets/data/home_widget_store.h"
#include "framework/platform/secure_storage.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

struct BackgroundWidgetDeps {
    std::shared_ptr<fw::SecureStorage> secureStorage;
    std::function<QCoro::Task<WidgetDashboard>(std::shared_ptr<ApiClient>)> fetchDashboard;
    std::shared_ptr<HomeWidgetStore> store;
    // The system's secure storage, the dashboard reader the app gave and the device store.
    static BackgroundWidgetDeps system();
};

// Failures reach the caller (the background run logs "Background widgets: ").
QCoro::Task<void> refreshWidgetsInBackground(std::shared_ptr<ApiClient> client, qint64 accountId,
                                             std::shared_ptr<AppPrefs> prefs);
QCoro::Task<void> refreshWidgetsInBackground(std::shared_ptr<ApiClient> client, qint64 accountId,
                                             std::shared_ptr<AppPrefs> prefs, BackgroundWidgetDeps deps);
