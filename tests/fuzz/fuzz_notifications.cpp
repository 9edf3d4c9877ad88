// Notifications: the records of the list, the unread count and the settings; what the desktop poller plans from
// them (quiet hours, toasts, the watermark moved past them); each one's route and link; and the stored watermark
// read back (what is written reads as the same value).
#include "app/core/records/notification_models.h"
#include "app/features/notifications/domain/notification_routes.h"
#include "app/features/notifications/domain/toast_plan.h"
#include "fuzz_record_each.h"

#include <QTime>

using fuzz::json;
using fuzz::quietly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz::text(data, size);
    const SeenNotifications stored = SeenNotifications::fromStored(text);
    if (SeenNotifications::fromStored(stored.toStored()) != stored) __builtin_trap();
    (void)parseNotificationRoute(text);

    const std::optional<json> value = fuzz::answerData(data, size);
    if (!value) return 0;
    QList<AppNotification> list;
    fuzz::each<AppNotification>(*value, [&](const AppNotification& n) {
        list.append(n);
        (void)toastIdFor(n.id);
        if (n.route) (void)parseNotificationRoute(*n.route);
        (void)notificationLink(n.id, n.route);
        (void)toastPayload(n.id, n.route);
    });
    fuzz::each<UnreadCount>(*value);
    NotificationSettings settings;
    fuzz::each<NotificationSettings>(*value, [&](const NotificationSettings& s) { settings = s; });
    fuzz::each<QuietHours>(*value, [&](const QuietHours& q) {
        for (QTime at : {QTime(0, 0), QTime(7, 59), QTime(22, 0), QTime(23, 59)}) (void)inQuietHours(q, at);
    });
    for (const SeenNotifications& seen : {SeenNotifications{}, stored}) {
        const ToastPlan plan = planToasts(list, QTime(12, 0), seen, settings);
        (void)plan.seen.toStored();
        (void)seen.after(list).toStored();
    }
    return 0;
}
