#pragma once
// The notifications of the fake product API, per asking user:
// - GET /api/v1/notifications pages (20 a page) over the feed, newest first, with "status" ("unread"),
//   "category" (one word) and "q" (in title or body);
// - GET /api/v1/notifications/unread-count; POST /api/v1/notifications/{id}/read ({"opened"}), .../read-all
//   ({"updated"}), .../{id}/actions ({"action"}: a message);
// - GET and PUT /api/v1/me/notification-settings (a PUT merges its patch, one level into "push" and
//   "quiet_hours"); POST and DELETE /api/v1/me/devices are recorded;
// - GET /api/v1/home-banners (those not dismissed, in order) and POST /api/v1/home-banners/{id}/dismiss.
// Shilan's feed is the demo one: about forty notifications over three weeks in every category, some around
// midnight in Baghdad, more than ten unread, one from a deleted account, and routes into her debts, an entry, a
// change request, a transfer, a friend, a report month, a legal page, a debt that is gone and a malformed route;
// her settings are a shop's, with quiet hours on; two banners. A while after her first request for the unread
// page a new one arrives (a payment with its amount in the title), as the service would receive it, in time for
// the desktop poller's next check. What one party does to a shared debt (a new debt, its answer, a reminder, an
// entry's or a change's answer, a transfer's answer, a claimed invitation) reaches the other party's feed.
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <chrono>
#include <optional>

namespace fake_api {

class NotificationRoutes {
public:
    // Ids the demo routes name, made to fit the app's route grammar (letters and digits only).
    static inline const QString kRouteDebt = QStringLiteral("dbtN7Kq2");
    static inline const QString kRouteEntry = QStringLiteral("entN7a1");
    static inline const QString kRouteChange = QStringLiteral("chgK7m2");
    static inline const QString kRouteTransfer = QStringLiteral("trfP4x9");
    static inline const QString kRouteTransferDebt = QStringLiteral("dbtP4x9");
    static inline const QString kGoneDebt = QStringLiteral("dbtGone404");

    // Refusals: a settings PUT whose patch holds this top-level key, a dismissal of this banner, a read-all.
    std::optional<QString> refuseSettingsKey;
    std::optional<qint64> refuseDismiss;
    bool refuseReadAll = false;

    QList<nlohmann::ordered_json> settingsPatches;  // every PUT body, in order
    QList<QPair<QByteArray, nlohmann::ordered_json>> deviceCalls;
    QList<QByteArray> listQueries;  // the raw query of every list request

    static constexpr std::chrono::seconds kArrivalAfter{30};
    static inline const QString kArrivalId = QStringLiteral("ntf_new1");
    // When the demo arrival is due (none before the first unread page was asked for), and whether it came.
    std::optional<fw::Instant> arrivalDue() const { return arrivalDue_; }
    bool arrived() const { return arrived_; }

    // The feed, settings and banners of a user (the demo ones for Shilan, made on first use).
    nlohmann::ordered_json& feedOf(qint64 user);
    nlohmann::ordered_json& settingsOf(qint64 user);
    nlohmann::ordered_json& bannersOf(qint64 user);

    std::optional<Answer> handle(const RecordedRequest& r, qint64 viewer);
    // Puts what the other party did in the world since the last call (world.notifications) into each recipient's
    // feed, newest first, as the service tells the other side of a debt.
    void deliver(const DemoWorld& world);

    // Adds the debt, entry, change request and transfer the demo routes name (copies of demo records under ids
    // the route grammar accepts). After the demo debts are served.
    static void seedRouteTargets(DemoWorld& world);
    // A feed of n notifications over many days, unread every third (the feed's benchmark).
    static nlohmann::ordered_json bulkFeed(int n);
    // Shilan's feed and banners as a reader of that language gets them.
    static nlohmann::ordered_json demoFeed(DemoLanguage language = DemoLanguage::en);
    static nlohmann::ordered_json demoBanners(DemoLanguage language);

private:
    QMap<qint64, nlohmann::ordered_json> feeds_;
    QMap<qint64, nlohmann::ordered_json> settings_;
    QMap<qint64, nlohmann::ordered_json> banners_;
    QMap<qint64, QSet<qint64>> dismissed_;
    std::optional<fw::Instant> arrivalDue_;
    bool arrived_ = false;
    qsizetype delivered_ = 0;
    void arrive(const RecordedRequest& r, qint64 viewer);
};

}  // namespace fake_api
