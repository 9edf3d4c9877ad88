/*
 * Decides which of the polled notifications become toasts and moves the watermark that keeps them
 * from being shown twice. planToasts checks for a baseline, then quiet hours, then filters, sorts
 * and caps the new ones, and returns the toasts together with the next watermark. The caller has
 * to pass that watermark into the next call; toStored and fromStored carry it as text in between.
 * Nothing here reads a clock or the settings by itself.
 */
#include "app/features/notifications/domain/toast_plan.h"

#include "framework/platform/instant_millis.h"

#include <QStringList>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::ordered_json;

std::optional<int> clockMinutes(const QString& text) {
    const QStringList pieces = text.split(u':');
    // Pieces after the second are ignored, so "07:30:15" gives 450. Ranges are not checked here.
    if (pieces.size() < 2) return std::nullopt;
    bool hOk = false, mOk = false;
    const int h = pieces[0].toInt(&hOk);
    const int m = pieces[1].toInt(&mOk);
    if (!hOk || !mOk) return std::nullopt;
    return h * 60 + m;
}

// Notifications without a category, and those of account and summaries, pass whatever the push
// settings say.
bool wanted(const AppNotification& n, const NotificationSettings& settings) {
    if (!n.category || *n.category == NotificationCategory::account || *n.category == NotificationCategory::summaries)
        return true;
    return settings.pushEnabled(*n.category);
}
}  // namespace

QString SeenNotifications::toStored() const {
    QStringList sorted(ids.begin(), ids.end());
    // A QSet has no fixed order; sorting makes equal watermarks give equal text.
    sorted.sort();
    Json list = Json::array();
    for (const QString& id : sorted) list.push_back(id.toStdString());
    const Json out = {{"at", at ? Json(fw::toIsoUtcMillis(*at).toStdString()) : Json(nullptr)}, {"ids", list}};
    return QString::fromStdString(out.dump());
}

SeenNotifications SeenNotifications::fromStored(const std::optional<QString>& text) {
    SeenNotifications out;
    if (!text || text->isEmpty()) return out;
    // With exceptions turned off, broken text comes back as a discarded value, which the next line
    // catches.
    const Json j = Json::parse(text->toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return out;
    if (const auto at = j.find("at"); at != j.end() && at->is_string())
        out.at = fw::Instant::parseIso(QString::fromStdString(at->get<std::string>()).trimmed());
    if (const auto ids = j.find("ids"); ids != j.end() && ids->is_array()) {
        for (const Json& id : *ids) {
            if (id.is_string()) out.ids.insert(QString::fromStdString(id.get<std::string>()));
            else out.ids.insert(QString::fromStdString(id.dump()));  // a number keeps its text form
        }
    }
    return out;
}

// Without a baseline nothing counts as new. At exactly the watermark's instant the ids decide, so
// a second notification created in that same instant is still found.
bool SeenNotifications::isNew(const AppNotification& n) const {
    if (!at) return false;
    if (n.createdAt > *at) return true;
    return n.createdAt == *at && !ids.contains(n.id);
}

SeenNotifications SeenNotifications::after(const QList<AppNotification>& notifications) const {
    std::optional<fw::Instant> latest = at;
    for (const AppNotification& n : notifications)
        if (!latest || n.createdAt > *latest) latest = n.createdAt;
    if (!latest) return *this;
    SeenNotifications out;
    out.at = latest;
    for (const AppNotification& n : notifications)
        if (n.createdAt == *latest) out.ids.insert(n.id);
    // When the instant has not moved, the ids already known must stay, or those missing from this
    // list would count as new again. When it has moved, the old ids are older than `at` and can
    // go.
    if (at && *at == *latest) out.ids.unite(ids);
    return out;
}

bool inQuietHours(const QuietHours& quiet, QTime now) {
    if (!quiet.enabled) return false;
    const std::optional<int> start = clockMinutes(quiet.start);
    const std::optional<int> end = clockMinutes(quiet.end);
    // Equal start and end mean no quiet time, not a whole day.
    if (!start || !end || *start == *end) return false;
    const int current = now.hour() * 60 + now.minute();
    if (*start < *end) return *start <= current && current < *end;
    // The span crosses midnight. From 22:00 to 07:00 is 1320 to 420: 23:30 (1410) and 06:59 (419)
    // are quiet, 07:00 (420) is not.
    return current >= *start || current < *end;
}

ToastPlan planToasts(const QList<AppNotification>& notifications, QTime now, const SeenNotifications& seen,
                     const NotificationSettings& settings) {
    // The first run only sets the baseline, so a backlog does not burst out as toasts.
    if (!seen.at) return {{}, seen.after(notifications)};
    // The watermark is returned unmoved, so what arrives in quiet hours is still new at the first
    // poll after them.
    if (inQuietHours(settings.quietHours, now)) return {{}, seen};
    QList<AppNotification> fresh;
    for (const AppNotification& n : notifications)
        if (seen.isNew(n)) fresh.append(n);
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const AppNotification& a, const AppNotification& b) { return a.createdAt < b.createdAt; });
    QList<AppNotification> shown;
    for (const AppNotification& n : fresh)
        if (wanted(n, settings)) shown.append(n);
    // Sorted oldest first, so the cut keeps the newest: of five, the last three stay.
    if (shown.size() > kMaxToasts) shown = shown.mid(shown.size() - kMaxToasts);
    // Moves past all fresh ones, also those muted or cut off above; they do not turn up later when
    // a setting changes.
    return {shown, seen.after(fresh)};
}

int toastIdFor(const QString& id) {
    // FNV-1a over the UTF-8 bytes.
    std::uint32_t h = 2166136261u;
    for (const char c : id.toUtf8()) {
        // The cast avoids sign extension where char is signed, which would give non-ASCII ids
        // another hash.
        h ^= std::uint8_t(c);
        h *= 16777619u;
    }
    // Clearing the top bit keeps the id from being negative. Two different texts can still share
    // an id.
    return int(h & 0x7fffffffu);
}

QString toastPayload(const QString& id, const std::optional<QString>& route) {
    const Json out = {{"id", id.toStdString()}, {"route", route ? Json(route->toStdString()) : Json(nullptr)}};
    return QString::fromStdString(out.dump());
}
