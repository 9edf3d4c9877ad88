#pragma once
// The account's notification preferences as the server keeps them: loaded once, every change shown at once and
// saved strictly one after another, each carrying only the key that changed. A refused save puts back only its
// own key, and only when no later change of that key was made: a later change must not be overwritten with the
// value from before the refused one.
#include "app/core/records/notification_models.h"
#include "app/features/notifications/data/notifications_repository.h"
#include "framework/async/completer.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <deque>
#include <memory>

class NotificationSettingsController : public fw::AsyncNotifier<NotificationSettings> {
public:
    NotificationSettingsController() = default;
    ~NotificationSettingsController() override;

    // Each completes when its change was saved and fails with the error of its save.
    QCoro::Task<void> setPush(NotificationCategory category, bool enabled);
    QCoro::Task<void> setReminderHour(int hour);
    QCoro::Task<void> setQuietHoursEnabled(bool enabled);
    QCoro::Task<void> setQuietStart(QString clock);
    QCoro::Task<void> setQuietEnd(QString clock);
    QCoro::Task<void> setHideAmounts(bool hide);
    QCoro::Task<void> setMonthlySummary(bool enabled);
    QCoro::Task<void> setShopDailySummary(bool enabled);
    QCoro::Task<void> setShopDailySummaryHour(int hour);

protected:
    QCoro::Task<NotificationSettings> build(fw::Ref& ref) override;

private:
    struct Save {
        QString key;  // "push.<word>", "quiet_hours.<field>" or the wire key
        nlohmann::ordered_json value;
        nlohmann::ordered_json patch;
        int change = 0;
        fw::Completer<bool> done;
    };
    struct Shared {
        bool alive = true;
        bool running = false;
        std::deque<Save> queue;
        std::shared_ptr<NotificationsRepository> repo;
    };

    QCoro::Task<void> change(QString key, nlohmann::ordered_json value);
    static QCoro::Task<void> run(std::shared_ptr<Shared> shared, NotificationSettingsController* self);
    void settled(const Save& save, bool saved);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    QHash<QString, nlohmann::ordered_json> confirmed_;  // the last value the server accepted (or loaded) per key
    QHash<QString, int> changes_;                       // how many changes of each key were made
};

// Released when nobody watches it; the next watcher loads the settings again.
extern const fw::AsyncNotifierProvider<NotificationSettingsController> notificationSettingsControllerProvider;

// The value of one key ("push.<word>", "quiet_hours.<field>" or a wire key), and a copy with that key set.
nlohmann::ordered_json settingsKeyValue(const NotificationSettings& s, const QString& key);
NotificationSettings withSettingsKey(NotificationSettings s, const QString& key, const nlohmann::ordered_json& value);
// The one-key patch of a key and its value.
nlohmann::ordered_json settingsPatch(const QString& key, const nlohmann::ordered_json& value);
