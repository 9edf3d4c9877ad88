/*
 * Collects everything a widget snapshot depends on into one value and writes a new snapshot after
 * that value changes. The sync provider listens to the inputs, each change restarts a single-shot
 * timer, and the timer runs write(), which reads the inputs afresh instead of using those that
 * triggered it. After dispose no new write is scheduled.
 */
#include "app/features/home_widgets/application/home_widget_sync.h"

#include "app/core/data/account_scope.h"
#include "app/core/data/home_privacy.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/l10n/language_settings.h"
#include "app/features/home_widgets/data/home_widget_providers.h"
#include "app/features/home_widgets/domain/widget_snapshot.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"

const fw::Provider<HomeWidgetInputs> homeWidgetInputsProvider(
    "homeWidgetInputsProvider",
    [](fw::Ref& ref) {
        HomeWidgetInputs in;
        in.accountId = ref.watch(accountIdProvider);
        const WidgetLockState lock = ref.watch(widgetLockProvider);
        in.lockReady = lock.ready;
        in.lockEnabled = lock.enabled;
        in.language = ref.watch(languageProvider);
        // write() does not use this field; it is here so that a change of digits also changes the
        // inputs and leads to a new snapshot.
        in.numerals = ref.watch(numeralsSettingProvider);
        in.hideAmounts = ref.watch(hideHomeAmountsProvider);
        if (in.accountId) in.dashboard = ref.watch(widgetDashboardProvider);
        return in;
    },
    fw::Lifetime::WhileWatched);

HomeWidgetSync::HomeWidgetSync(fw::ProviderContainer& container)
    : container_(&container), timer_(std::make_unique<fw::AppTimer>()) {
    timer_->setSingleShot(true);
    timer_->setInterval(kDebounce);
    QObject::connect(timer_.get(), &fw::AppTimer::timeout, [this] {
        if (!disposed_) fw::detach(write(), "[kivora.widgets] write");
    });
}

HomeWidgetSync::~HomeWidgetSync() { dispose(); }

// Starting a running timer begins its interval again: changes at 0, 100 and 250 ms give one write
// at about 550 ms.
void HomeWidgetSync::schedule() {
    if (!disposed_) timer_->start();
}

void HomeWidgetSync::dispose() {
    disposed_ = true;
    timer_->stop();
}

QCoro::Task<void> HomeWidgetSync::write() {
    // Keeps the object alive until the store has finished, even if the provider lets go of it
    // meanwhile. It requires the object to be owned by a shared_ptr, as the provider below does.
    auto self = shared_from_this();
    const HomeWidgetInputs in = container_->read(homeWidgetInputsProvider);
    // Until the lock state is known nothing is written, not even the signed-out snapshot, because
    // the lock decides how a dashboard is shown.
    if (!in.lockReady) co_return;
    const auto messages = localizationsFor(in.language);
    nlohmann::ordered_json snapshot;
    if (!in.accountId) {
        snapshot = WidgetSnapshot::signedOut(*messages, in.language);
    } else {
        // Not loaded yet (or failed): the widget stays as it was until the next change.
        if (!in.dashboard) co_return;
        snapshot = WidgetSnapshot::build(*in.dashboard, in.hideAmounts, *messages, in.language, in.lockEnabled,
                                         AppClock::now());
    }
    co_await container_->read(homeWidgetStoreProvider)->write(std::move(snapshot));
}

const fw::Provider<std::shared_ptr<HomeWidgetSync>> homeWidgetSyncProvider(
    "homeWidgetSyncProvider",
    [](fw::Ref& ref) {
        auto sync = std::make_shared<HomeWidgetSync>(ref.container());
        // The callbacks hold the sync weakly, so they do not prolong its life and do nothing once
        // it is gone.
        std::weak_ptr<HomeWidgetSync> weak = sync;
        ref.onDispose([weak] {
            if (auto s = weak.lock()) s->dispose();
        });
        ref.listen(
            homeWidgetInputsProvider,
            [weak](const auto&, const auto&) {
                if (auto s = weak.lock()) s->schedule();
            },
            true);
        return sync;
    },
    fw::Lifetime::Kept);
