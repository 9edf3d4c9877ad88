/*
 * Backs the notification settings screen. onContainerReady subscribes to the settings controller,
 * the session and the desktop tray, copies their values into members and announces every change
 * through one shared signal. Edits of the settings go through the controller's setters, and save
 * runs the resulting task detached, with a failure turned into a toast. The time rows first open
 * the clock sheet and pass a choice on only if one was made and the model still lives.
 */
#include "app/features/notifications/presentation/notification_settings_screen.h"

#include "app/core/l10n/generated/l10n_notifications_texts.h"
#include "app/core/l10n/separators.h"
#include "app/core/platform/desktop_tray.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "app/features/notifications/domain/notification_time.h"
#include "app/features/notifications/domain/push_message.h"
#include "app/features/notifications/presentation/notification_category_style.h"
#include "framework/async/detach.h"

namespace {
const QUrl kClockSheet(QStringLiteral("qrc:/qt/qml/Kivora/Notifications/ClockSheet.qml"));

// The categories that get a row, in display order. A category left out here, such as account, has
// no switch on this screen.
constexpr NotificationCategory kShown[] = {NotificationCategory::friends,      NotificationCategory::debts,
                                           NotificationCategory::entries,      NotificationCategory::changes,
                                           NotificationCategory::reminders,    NotificationCategory::plan,
                                           NotificationCategory::announcements};
}  // namespace

QVariantList clockSheetCells(const AppLocalizations& l10n, const QString& current, int stepMinutes) {
    QVariantList out;
    for (const QString& clock : clockChoices(stepMinutes)) {
        const auto [h, m] = parseClock(clock);
        // Selection is plain text equality, so a current time that clockChoices does not produce
        // for this step leaves every cell unselected.
        out.append(QVariant::fromValue(ClockCell{clock, clockLabel(l10n, h, m), clock == current}));
    }
    return out;
}

QCoro::Task<std::optional<QString>> showClockSheet(QObject* context, QString current, QString title, int stepMinutes) {
    auto* vm = qobject_cast<L10nViewModel*>(context);
    // Without an L10nViewModel as context there are no texts to label the times with, and the
    // sheet opens without cells.
    const QVariantList cells = vm ? clockSheetCells(vm->l10n(), current, stepMinutes) : QVariantList();
    co_return co_await showAppSheet<QString>(context, kClockSheet,
                                             {{QStringLiteral("title"), title}, {QStringLiteral("cells"), cells}});
}

NotificationSettingsScreenModel::NotificationSettingsScreenModel(QObject* parent) : L10nViewModel(parent) {
    // Many translated labels are exposed with changed as their notifier, so a language change has
    // to raise it too.
    connect(this, &L10nViewModel::textsChanged, this, &NotificationSettingsScreenModel::changed);
}

void NotificationSettingsScreenModel::onContainerReady() {
    // The returned value fills state_ at once; the callback reads the provider again on each later
    // change.
    state_ = watch(notificationSettingsControllerProvider, [this] {
        state_ = read(notificationSettingsControllerProvider);
        emit changed();
    });
    const auto takeUser = [this] {
        const SessionState s = read(sessionProvider);
        const auto* in = std::get_if<SignedIn>(&s);
        // Any session state other than signed in turns shop mode off, so signing out does not
        // leave the old user's value behind.
        shopMode_ = in && in->user.shopMode;
    };
    watch(sessionProvider, [this, takeUser] {
        takeUser();
        emit changed();
    });
    // The session watch's return value is not used above, so the first value is taken by hand
    // here.
    takeUser();
    startWithWindows_ = watch(desktopTrayProvider, [this] {
        startWithWindows_ = read(desktopTrayProvider);
        emit changed();
    });
    // Each return to the app asks the permission again.
    auto lifecycle = read(appLifecycleProvider);
    // The connection ends with this model, which is its receiver. The container is checked because
    // a resume may arrive when the model has none.
    connect(lifecycle.get(), &AppLifecycle::resumed, this, [this] {
        if (container()) container()->invalidate(pushAccessProvider);
    });
    // Bindings may have read the properties before the container came; this makes them read again.
    emit changed();
}

NotificationSettings NotificationSettingsScreenModel::settings() const {
    // Falls back to default settings while no value is loaded, so the getters need no case for a
    // missing value. status tells the two situations apart.
    return state_.valueOrNull().value_or(NotificationSettings{});
}

std::shared_ptr<NotificationSettingsController> NotificationSettingsScreenModel::controller() const {
    // The setters and pickers take null as nothing to do.
    if (!container()) return nullptr;
    return read(notificationSettingsControllerProvider.notifier());
}

QString NotificationSettingsScreenModel::status() const {
    // The order matters: a loaded value stays "ready" even if a reload is running or has failed.
    // An error counts only when no load is running, so a retry without a value shows "loading"
    // again.
    if (state_.hasValue()) return QStringLiteral("ready");
    if (state_.hasError() && !state_.isLoading()) return QStringLiteral("error");
    return QStringLiteral("loading");
}

bool NotificationSettingsScreenModel::errorOffline() const { return errorStateText(state_.error(), l10n()).offline; }
QString NotificationSettingsScreenModel::errorTitle() const { return errorStateText(state_.error(), l10n()).title; }
QString NotificationSettingsScreenModel::errorMessage() const { return errorStateText(state_.error(), l10n()).message; }

QString NotificationSettingsScreenModel::title() const {
    return l10n().notificationsTexts().notificationSettingsTitle();
}

QList<PushCategoryRow> NotificationSettingsScreenModel::categoryRows() const {
    const NotificationSettings s = settings();
    QList<PushCategoryRow> out;
    for (NotificationCategory c : kShown)
        out.append(PushCategoryRow{categoryWord(c), categoryLabel(l10n(), c), categoryIcon(c), categoryColors(c),
                                   channelDescription(l10n(), c), s.pushEnabled(c)});
    return out;
}

QString NotificationSettingsScreenModel::shopDailyTime() const {
    return clockLabel(l10n(), int(settings().shopDailySummaryHour));
}

QString NotificationSettingsScreenModel::reminderSubtitle() const {
    return clockLabel(l10n(), int(settings().reminderHour)) + partSeparator() +
           l10n().notificationsTexts().notifReminderTimeHint();
}

QString NotificationSettingsScreenModel::quietFrom() const {
    // Quiet hours are stored as clock text, unlike the reminder and summary times, which are plain
    // hours. The text is split so that the label can be localised.
    const auto [h, m] = parseClock(settings().quietHours.start);
    return clockLabel(l10n(), h, m);
}

QString NotificationSettingsScreenModel::quietTo() const {
    const auto [h, m] = parseClock(settings().quietHours.end);
    return clockLabel(l10n(), h, m);
}

// The task is taken by value, so this coroutine's frame owns it for as long as the save runs.
QCoro::Task<void> NotificationSettingsScreenModel::saved(QCoro::Task<void> task) {
    auto alive = aliveGuard();
    try {
        co_await std::move(task);
    } catch (...) {
        // The save can outlast the screen. The toast needs this model as its context, so a failure
        // after closing is dropped here without one.
        if (alive) Toast::failure(this, std::current_exception());
    }
}

void NotificationSettingsScreenModel::save(QCoro::Task<void> task) {
    fw::detach(saved(std::move(task)), "[kivora.notifications] settings change");
}

void NotificationSettingsScreenModel::setPush(const QString& word, bool enabled) {
    const auto category = notificationCategoryOf(word);
    // A word that maps to no category saves nothing.
    if (auto c = controller(); c && category) save(c->setPush(*category, enabled));
}
void NotificationSettingsScreenModel::setMonthlySummary(bool enabled) {
    if (auto c = controller()) save(c->setMonthlySummary(enabled));
}
void NotificationSettingsScreenModel::setShopDailySummary(bool enabled) {
    if (auto c = controller()) save(c->setShopDailySummary(enabled));
}
void NotificationSettingsScreenModel::setQuietHours(bool enabled) {
    if (auto c = controller()) save(c->setQuietHoursEnabled(enabled));
}
void NotificationSettingsScreenModel::setHideAmounts(bool hide) {
    if (auto c = controller()) save(c->setHideAmounts(hide));
}

void NotificationSettingsScreenModel::setStartWithWindows(bool on) {
    if (!container()) return;
    // This switch belongs to the tray's provider, not to the settings controller; the watch in
    // onContainerReady brings the new value back.
    fw::detach(read(desktopTrayProvider.notifier())->setStartWithWindows(on), "[kivora.notifications] autostart");
}

QCoro::Task<void> NotificationSettingsScreenModel::pickHour(bool reminder) {
    auto alive = aliveGuard();
    const NotificationSettings s = settings();
    const qint64 hour = reminder ? s.reminderHour : s.shopDailySummaryHour;
    const QString title =
        reminder ? l10n().notificationsTexts().notifReminderTime() : l10n().notificationsTexts().notifShopDailyTime();
    // The stored hour becomes clock text so that it can match a cell, and the step of 60 minutes
    // fits a setting that keeps only the hour.
    const auto chosen = co_await showClockSheet(this, formatClock(int(hour), 0), title, 60);
    // A dismissed sheet gives none. alive has to be tested before controller(), which uses this
    // model.
    if (!chosen || !alive) co_return;
    // Fetched after the wait rather than before it, so the setter is called on the controller that
    // is current when the choice is made.
    auto c = controller();
    if (!c) co_return;
    // The pair is hour and minute, so a choice of 21:00 saves 21.
    const int picked = parseClock(*chosen).first;
    save(reminder ? c->setReminderHour(picked) : c->setShopDailySummaryHour(picked));
}

QCoro::Task<void> NotificationSettingsScreenModel::pickQuiet(bool start) {
    auto alive = aliveGuard();
    const NotificationSettings s = settings();
    const QString current = start ? s.quietHours.start : s.quietHours.end;
    // Uses the default step of 30 minutes. The chosen text is later saved as it is, without
    // parsing, because quiet hours keep their minutes.
    const auto chosen = co_await showClockSheet(this, current,
                                                start ? l10n().notificationsTexts().notifQuietFrom()
                                                      : l10n().notificationsTexts().notifQuietTo());
    if (!chosen || !alive) co_return;
    auto c = controller();
    if (!c) co_return;
    save(start ? c->setQuietStart(*chosen) : c->setQuietEnd(*chosen));
}

QCoro::QmlTask NotificationSettingsScreenModel::pickReminderTime() { return pickHour(true); }
QCoro::QmlTask NotificationSettingsScreenModel::pickShopDailyTime() { return pickHour(false); }
QCoro::QmlTask NotificationSettingsScreenModel::pickQuietFrom() { return pickQuiet(true); }
QCoro::QmlTask NotificationSettingsScreenModel::pickQuietTo() { return pickQuiet(false); }

void NotificationSettingsScreenModel::retry() {
    // The watch set up in onContainerReady picks up the states that follow, so nothing is awaited
    // or assigned here.
    if (container()) container()->invalidate(notificationSettingsControllerProvider);
}
