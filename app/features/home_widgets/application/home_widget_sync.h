#pragma once
// Keeps the home-screen widgets in step while the app runs: every change of what they show (the account, its
// dashboard, the app lock, the language, the digits, the hidden amounts) writes a new snapshot 300 ms after the
// last one, so a burst of changes writes once.
#include "app/core/data/widget_dashboard.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/numerals.h"
#include "framework/platform/app_timer.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

// Everything a snapshot is made of; the dashboard is watched only while an account is signed in.
struct HomeWidgetInputs {
    std::optional<qint64> accountId;
    bool lockReady = false;
    bool lockEnabled = false;
    AppLanguage language = AppLanguage::ckb;
    Numerals numerals = Numerals::western;
    bool hideAmounts = false;
    std::optional<WidgetDashboard> dashboard;
    bool operator==(const HomeWidgetInputs&) const = default;
};
extern const fw::Provider<HomeWidgetInputs> homeWidgetInputsProvider;

class HomeWidgetSync : public std::enable_shared_from_this<HomeWidgetSync> {
public:
    static constexpr std::chrono::milliseconds kDebounce{300};
    explicit HomeWidgetSync(fw::ProviderContainer& container);
    ~HomeWidgetSync();
    void schedule();
    void dispose();
    // The write the timer runs.
    QCoro::Task<void> write();

private:
    fw::ProviderContainer* container_;
    std::unique_ptr<fw::AppTimer> timer_;
    bool disposed_ = false;
};

// Kept for the whole run; the root app holds it from the start.
extern const fw::Provider<std::shared_ptr<HomeWidgetSync>> homeWidgetSyncProvider;
