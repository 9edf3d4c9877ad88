// Notifications: the records of the list, the unread count, the settings and the home banners; what the desktop
// poller plans from them (quiet hours, toasts, the watermark moved past them); each one's route and link; the
// list's rows and the settings' clock labels; and the stored watermark read back (what is written reads as the
// same value).
#include "app/core/data/home_banners.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/records/notification_models.h"
#include "app/features/notifications/domain/notification_routes.h"
#include "app/features/notifications/domain/notification_time.h"
#include "app/features/notifications/domain/toast_plan.h"
#include "app/features/notifications/presentation/notifications_screen.h"
#include "fuzz_record_each.h"

#include <QTime>

using fuzz::json;
using fuzz::quietly;

namespace {

const QString& unshaped(const QString& text) { return text; }

// The settings screen's reading of a stored clock text: its label, and back to the text it stores.
void clockTexts(const AppLocalizations& l10n, const QString& clock) {
    const auto [hour, minute] = parseClock(clock);
    (void)clockLabel(l10n, hour, minute);
    (void)formatClock(hour, minute);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto english = lookupAppLocalizations(u"en");
    static const auto kurdish = lookupAppLocalizations(u"ckb");
    const QString text = fuzz::text(data, size);
    const SeenNotifications stored = SeenNotifications::fromStored(text);
    if (SeenNotifications::fromStored(stored.toStored()) != stored) __builtin_trap();
    (void)parseNotificationRoute(text);
    clockTexts(*english, text);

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
    const fw::Instant now = fw::Instant::fromMicros(1773135000000000);  // 2026-03-10 09:30 UTC
    for (const auto* l10n : {english.get(), kurdish.get()}) {
        const AppNotification* previous = nullptr;
        for (const AppNotification& n : list) {
            (void)notificationRowTexts(*l10n, n, previous, now, unshaped);
            previous = &n;
        }
    }
    fuzz::each<HomeBanner>(*value, [](const HomeBanner& banner) {
        if (banner.route) (void)parseNotificationRoute(*banner.route);
    });
    fuzz::each<UnreadCount>(*value);
    NotificationSettings settings;
    fuzz::each<NotificationSettings>(*value, [&](const NotificationSettings& s) {
        settings = s;
        clockTexts(*kurdish, s.quietHours.start);
        clockTexts(*kurdish, s.quietHours.end);
    });
    fuzz::each<QuietHours>(*value, [&](const QuietHours& q) {
        for (QTime at : {QTime(0, 0), QTime(7, 59), QTime(22, 0), QTime(23, 59)}) (void)inQuietHours(q, at);
        for (const auto* l10n : {english.get(), kurdish.get()}) {
            clockTexts(*l10n, q.start);
            clockTexts(*l10n, q.end);
        }
    });
    for (const SeenNotifications& seen : {SeenNotifications{}, stored}) {
        const ToastPlan plan = planToasts(list, QTime(12, 0), seen, settings);
        (void)plan.seen.toStored();
        (void)seen.after(list).toStored();
    }
    return 0;
}
