/*
 * Connects the release pages to the configuration: the gate's model turns the watched verdict into
 * a page, the maintenance model asks for a fresh configuration by timer or on demand, and the
 * banner's model weighs the latest version against the dismissed one. A maintenance check only
 * starts the refresh and tracks its progress; the page changes when the gate's watched verdict
 * does.
 */
#include "app/features/app_config/presentation/release_models.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/core/utils/links.h"
#include "app/features/app_config/application/app_config_state.h"
#include "framework/async/detach.h"

#include <QDebug>

#include <QQmlEngine>

// --- ReleaseGateModel

void ReleaseGateModel::onContainerReady() {
    // The value returned by watch sets the first page; later changes read the verdict again.
    apply(watch(releaseStatusNowProvider, [this] { apply(read(releaseStatusNowProvider)); }));
    lifecycle_ = read(appLifecycleProvider);
    connect(lifecycle_.get(), &AppLifecycle::resumed, this, [this] {
        if (auto state = read(appConfigStateProvider.notifier()))
            fw::detach(state->refresh(), "[kivora.config] configuration reload on resume");
    });
}

void ReleaseGateModel::apply(const ReleaseStatus& status) {
    // An available update keeps the page at App, since the banner offers it.
    Page page = App;
    QString message;
    if (std::holds_alternative<UpdateRequired>(status)) page = ForceUpdate;
    if (const auto* m = std::get_if<UnderMaintenance>(&status)) {
        page = Maintenance;
        message = m->message.value_or(QString());
    }
    // The message is compared too, so a new maintenance text is signalled even when the page stays
    // the same.
    if (page == page_ && message == message_) return;
    page_ = page;
    message_ = message;
    emit changed();
}

// --- MaintenanceScreenModel

MaintenanceScreenModel::MaintenanceScreenModel(QObject* parent) : L10nViewModel(parent) {
    timer_.setInterval(kCheckIntervalMs);
    connect(&timer_, &fw::AppTimer::timeout, this, &MaintenanceScreenModel::check);
}

// Started here and not in the constructor because check does nothing without a container.
void MaintenanceScreenModel::onContainerReady() { timer_.start(); }

void MaintenanceScreenModel::setMessage(const QString& message) {
    if (message == message_) return;
    message_ = message;
    emit textsChanged();
}

QString MaintenanceScreenModel::body() const {
    const QString trimmed = message_.trimmed();
    return trimmed.isEmpty() ? l10n().frameTexts().maintenanceBody() : trimmed;
}

void MaintenanceScreenModel::check() {
    // The timer and the page's retry both end up here; the flag keeps a second refresh from
    // starting while one runs.
    if (checking_ || !container()) return;
    checking_ = true;
    emit checkingChanged();
    fw::detach(runCheck(this, container()), "[kivora.config] maintenance check");
}

// Static, with a guarded pointer, because the page can be destroyed while the refresh is awaited.
// The members are touched only after self is tested.
QCoro::Task<void> MaintenanceScreenModel::runCheck(QPointer<MaintenanceScreenModel> self,
                                                   fw::ProviderContainer* container) {
    std::shared_ptr<AppConfigState> state;
    try {
        state = container->read(appConfigStateProvider.notifier());
    } catch (...) {
        // The run goes on after this failure so that checking_ is reset; left true, it would block
        // every later check.
        qWarning().noquote() << "[kivora.config] configuration state not available:"
                             << fw::describe(std::current_exception());
    }
    if (state) co_await state->refresh();  // never throws
    if (!self) co_return;
    self->checking_ = false;
    emit self->checkingChanged();
}

// --- ForceUpdateScreenModel

void ForceUpdateScreenModel::openStore() { Links::openApp(this, Links::store()); }

// --- UpdateAvailableBannerModel

void UpdateAvailableBannerModel::onContainerReady() {
    watch(releaseStatusNowProvider, [this] { update(); });
    watch(updateBannerDismissedProvider, [this] { update(); });
    update();
}

void UpdateAvailableBannerModel::update() {
    // Taken before the fields change, because shown() is computed from them. With 1.4 dismissed, a
    // move of latest from 1.4 to 1.5 turns false into true and emits the signal.
    const bool before = shown();
    const ReleaseStatus status = read(releaseStatusNowProvider);
    const auto* available = std::get_if<UpdateAvailable>(&status);
    latest_ = available ? std::optional<QString>(available->latest) : std::nullopt;
    dismissed_ = read(updateBannerDismissedProvider);
    if (shown() != before) emit shownChanged();
}

void UpdateAvailableBannerModel::openStore() { Links::openApp(this, Links::store()); }

void UpdateAvailableBannerModel::dismiss() {
    if (!latest_ || !container()) return;
    fw::detach(read(updateBannerDismissedProvider.notifier())->dismiss(*latest_),
               "[kivora.config] update banner dismissal");
}
