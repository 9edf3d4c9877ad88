/*
 * Edits the notification settings optimistically: a setter names one key and hands its value to
 * change, which updates the state, queues a one-key patch and waits. A single run loop sends the
 * queue in order and reports each outcome to settled, which records the value as confirmed or puts
 * the last confirmed one back. The queue and the repository live in a shared block, so saves still
 * waiting go out after the controller is gone. The free functions translate between a key and its
 * place in the settings or the patch.
 */
#include "app/features/notifications/application/notification_settings_controller.h"

#include "framework/async/detach.h"

using json = nlohmann::ordered_json;

namespace {
const QString kPush = QStringLiteral("push.");
const QString kQuiet = QStringLiteral("quiet_hours.");
}  // namespace

json settingsKeyValue(const NotificationSettings& s, const QString& key) {
    if (key.startsWith(kPush)) {
        const auto category = notificationCategoryOf(key.mid(kPush.size()));
        // A word that is no known category is looked up in the raw map, where a missing entry
        // counts as on.
        return category ? s.pushEnabled(*category) : s.push.value(key.mid(kPush.size()), true);
    }
    if (key == QLatin1String("reminder_hour")) return s.reminderHour;
    if (key == QLatin1String("quiet_hours.enabled")) return s.quietHours.enabled;
    if (key == QLatin1String("quiet_hours.start")) return s.quietHours.start.toStdString();
    if (key == QLatin1String("quiet_hours.end")) return s.quietHours.end.toStdString();
    if (key == QLatin1String("hide_amounts_in_push")) return s.hideAmountsInPush;
    if (key == QLatin1String("monthly_summary")) return s.monthlySummary;
    if (key == QLatin1String("shop_daily_summary")) return s.shopDailySummary;
    if (key == QLatin1String("shop_daily_summary_hour")) return s.shopDailySummaryHour;
    // An unknown key gives JSON null; withSettingsKey leaves the settings unchanged for such a
    // key.
    return nullptr;
}

// The JSON type must fit the key: get throws a type_error when, say, reminder_hour receives a
// string.
NotificationSettings withSettingsKey(NotificationSettings s, const QString& key, const json& v) {
    if (key.startsWith(kPush)) s.push.insert(key.mid(kPush.size()), v.get<bool>());
    else if (key == QLatin1String("reminder_hour")) s.reminderHour = v.get<qint64>();
    else if (key == QLatin1String("quiet_hours.enabled")) s.quietHours.enabled = v.get<bool>();
    else if (key == QLatin1String("quiet_hours.start"))
        s.quietHours.start = QString::fromStdString(v.get<std::string>());
    else if (key == QLatin1String("quiet_hours.end")) s.quietHours.end = QString::fromStdString(v.get<std::string>());
    else if (key == QLatin1String("hide_amounts_in_push")) s.hideAmountsInPush = v.get<bool>();
    else if (key == QLatin1String("monthly_summary")) s.monthlySummary = v.get<bool>();
    else if (key == QLatin1String("shop_daily_summary")) s.shopDailySummary = v.get<bool>();
    else if (key == QLatin1String("shop_daily_summary_hour")) s.shopDailySummaryHour = v.get<qint64>();
    return s;
}

// Dotted keys become nested objects: "quiet_hours.start" with "22:00" gives
// {"quiet_hours":{"start":"22:00"}}, while "reminder_hour" with 9 gives {"reminder_hour":9}.
json settingsPatch(const QString& key, const json& value) {
    if (key.startsWith(kPush)) return json{{"push", json{{key.mid(kPush.size()).toStdString(), value}}}};
    if (key.startsWith(kQuiet)) return json{{"quiet_hours", json{{key.mid(kQuiet.size()).toStdString(), value}}}};
    return json{{key.toStdString(), value}};
}

// run checks this flag before it touches the controller through its raw pointer.
NotificationSettingsController::~NotificationSettingsController() { shared_->alive = false; }

QCoro::Task<NotificationSettings> NotificationSettingsController::build(fw::Ref& ref) {
    auto repo = ref.watch(notificationsRepositoryProvider);
    shared_->repo = repo;
    co_return co_await repo->settings();
}

QCoro::Task<void> NotificationSettingsController::change(QString key, json value) {
    if (!state().hasValue()) co_return;  // nothing is sent before the settings are loaded
    const NotificationSettings before = state().value();
    // Only the first change of a key stores the value from before it; later ones find an entry,
    // since the state may by then show a choice the server has not accepted.
    if (!confirmed_.contains(key)) confirmed_.insert(key, settingsKeyValue(before, key));
    const int number = ++changes_[key];
    update([&](const NotificationSettings& s) { return withSettingsKey(s, key, value); });

    fw::Completer<bool> done;
    shared_->queue.push_back(Save{key, value, settingsPatch(key, value), number, done});
    if (!shared_->running) {
        // Set before run starts: run clears the flag at its end, and if it finished without
        // suspending, setting it afterwards would leave it true and no later save would start.
        shared_->running = true;
        fw::detach(run(shared_, this), "[kivora.notifications] settings save");
    }
    co_await done.wait();
}

QCoro::Task<void> NotificationSettingsController::run(std::shared_ptr<Shared> shared,
                                                      NotificationSettingsController* self) {
    while (!shared->queue.empty()) {
        Save save = shared->queue.front();
        shared->queue.pop_front();
        std::exception_ptr failure;
        try {
            if (!shared->repo) throw ApiException::cancelled();
            // The local copy keeps the repository alive over the await, even if build replaces the
            // shared one meanwhile.
            auto repo = shared->repo;
            co_await repo->updateSettings(save.patch);  // the answer is not adopted: the state keeps the choice
        } catch (...) { failure = std::current_exception(); }
        // The state is settled before the waiter is told, so a caller resumed by the error finds
        // any rollback already done.
        if (shared->alive) self->settled(save, !failure);
        if (failure) save.done.fail(failure);
        else save.done.complete(true);
    }
    shared->running = false;
}

void NotificationSettingsController::settled(const Save& save, bool saved) {
    if (saved) {
        confirmed_.insert(save.key, save.value);
        return;
    }
    // Only when no later change of the same key was made.
    if (changes_.value(save.key) != save.change || !state().hasValue()) return;
    // Say reminder_hour is 9, then 10 (change 1) and 11 (change 2) are chosen. If save 1 fails,
    // the count is already 2 and 11 stays shown; if save 2 fails too, 9 comes back. Had save 1
    // succeeded, 10 would be the value put back.
    const json back = confirmed_.value(save.key);
    update([&](const NotificationSettings& s) { return withSettingsKey(s, save.key, back); });
}

QCoro::Task<void> NotificationSettingsController::setPush(NotificationCategory category, bool enabled) {
    return change(kPush + categoryWord(category), enabled);
}
QCoro::Task<void> NotificationSettingsController::setReminderHour(int hour) {
    return change(QStringLiteral("reminder_hour"), hour);
}
QCoro::Task<void> NotificationSettingsController::setQuietHoursEnabled(bool enabled) {
    return change(QStringLiteral("quiet_hours.enabled"), enabled);
}
QCoro::Task<void> NotificationSettingsController::setQuietStart(QString clock) {
    return change(QStringLiteral("quiet_hours.start"), clock.toStdString());
}
QCoro::Task<void> NotificationSettingsController::setQuietEnd(QString clock) {
    return change(QStringLiteral("quiet_hours.end"), clock.toStdString());
}
QCoro::Task<void> NotificationSettingsController::setHideAmounts(bool hide) {
    return change(QStringLiteral("hide_amounts_in_push"), hide);
}
QCoro::Task<void> NotificationSettingsController::setMonthlySummary(bool enabled) {
    return change(QStringLiteral("monthly_summary"), enabled);
}
QCoro::Task<void> NotificationSettingsController::setShopDailySummary(bool enabled) {
    return change(QStringLiteral("shop_daily_summary"), enabled);
}
QCoro::Task<void> NotificationSettingsController::setShopDailySummaryHour(int hour) {
    return change(QStringLiteral("shop_daily_summary_hour"), hour);
}

const fw::AsyncNotifierProvider<NotificationSettingsController> notificationSettingsControllerProvider(
    "notificationSettingsControllerProvider",
    [](fw::Ref&) { return std::make_shared<NotificationSettingsController>(); }, fw::Lifetime::WhileWatched);
