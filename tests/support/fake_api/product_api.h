#pragma once
// Default product semantics for the fake server, behind any scripted answer, as a table of routes (routes()) over
// one demo world (world(), demo_world.h): every answer is for the bearer's user (an accepted token of no account
// is Shilan's).
// - POST /api/v1/debts and POST /api/v1/debts/{id}/entries create records (201), idempotent per
//   (token, Idempotency-Key): a replay returns the stored answer and creates nothing;
// - POST /api/v1/uploads (multipart "file") stores an upload, DELETE /api/v1/uploads/{id} removes it; "attachment_ids"
// naming an unknown or expired
//   upload gives 422 "INVALID_UPLOADS"; the uploaded picture and its thumbnail are served back at signed
//   addresses under /media/photos (once the origin is set);
// - GET /api/v1/debts pages over listSize items ("page", "per_page");
// - GET /api/v1/dashboard and /api/v1/dashboard/analytics: the bearer's home in the world (home_routes.h);
// - the friends, friend requests, user search, profiles and blocks of the bearer in the world (friends_routes.h);
// - the notifications, their settings, the device registration and the home banners (notification_routes.h);
// - GET /api/v1/activity pages over the events on the bearer's debts with their filters (activity_routes.h);
// - GET /api/v1/files/{name} gives PDF or CSV bytes by the Accept header, 404 with a JSON body otherwise;
// - every request without an accepted bearer gets 401 "UNAUTHENTICATED" (when requireToken);
// - the account resources and GET /api/v1/app/config: auth() (auth_routes.h); the plan, devices, own QR code and
//   deletion under /api/v1/me: profile() (profile_routes.h);
// - after serveDemoDebts(), the demo debts of debt_routes.h and debt_write_routes.h ahead of the plain debt list above;
// - GET /media/... gives the demo pictures to anyone (media_routes.h: pictures load without a bearer);
// - GET /api/v1/app/onboarding to anyone: welcome() (welcome_routes.h); GET /api/v1/invitations/{code} to
//   anyone: the inviter of a code of the world that nobody claimed yet, else 404 "INVITE_NOT_FOUND";
// - after serveDemoDebts(), POST /api/v1/invitations/claim: the claimer becomes the other party of the code's debt,
//   which then waits for the claimer's answer (the answer: that debt); the shop's code (kBusinessCode) answers a
//   transfer of its debt to the claimer ({"transfer": {...}}); "INVITE_NOT_FOUND" for an unknown or claimed code,
//   422 "INVITE_OWN" for the inviter's own; the method of every claim is kept in claimMethods.
// - after serveDemoDebts(), GET /api/v1/reports/<word>[.pdf|.csv]: the reports of the bearer's debts (report_routes.h).
#include "tests/support/fake_api/activity_routes.h"
#include "tests/support/fake_api/auth_routes.h"
#include "tests/support/fake_api/debt_routes.h"
#include "tests/support/fake_api/debt_write_routes.h"
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/friends_routes.h"
#include "tests/support/fake_api/home_routes.h"
#include "tests/support/fake_api/notification_routes.h"
#include "tests/support/fake_api/profile_routes.h"
#include "tests/support/fake_api/report_routes.h"
#include "tests/support/fake_api/route_table.h"
#include "tests/support/fake_api/shop_routes.h"
#include "tests/support/fake_api/welcome_routes.h"

#include <QMap>
#include <QSet>
#include <memory>

namespace fake_api {

// A 96 x 96 PNG of a person on a blue ground (a test's own picture answer).
QByteArray demoAvatarPng();

class ProductApi {
public:
    // Answers the server's requests; without one, only through handle() (an in-process transport).
    explicit ProductApi(FakeApiServer& server);
    ProductApi();
    ~ProductApi();
    ProductApi(const ProductApi&) = delete;
    ProductApi& operator=(const ProductApi&) = delete;

    // The server's origin, once it listens: the demo records then name their pictures on it (setDemoMediaOrigin,
    // until this object goes), and the personal invitation's inviter has one. The pictures are drawn here.
    void setOrigin(const QString& origin);

    void acceptToken(const QString& token) { tokens_.insert(token); }
    void revokeToken(const QString& token) { tokens_.remove(token); }
    bool accepts(const QString& token) const { return tokens_.contains(token); }
    AuthRoutes& auth() { return *auth_; }
    HomeRoutes& home() { return *home_; }
    ProfileRoutes& profile() { return *profile_; }
    WelcomeRoutes& welcome() { return welcome_; }
    ActivityRoutes& activity() { return *activity_; }
    NotificationRoutes& notifications() { return *notifications_; }
    FriendsRoutes& friends() { return *friends_; }
    ShopRoutes& shop() { return *shop_; }
    DebtRoutes& serveDemoDebts() {
        if (!debts_) {
            debts_ = std::make_unique<DebtRoutes>(world_);
            debtWrites_ = std::make_unique<DebtWriteRoutes>(*debts_);
            shop_->seedShop(ShopRoutes::kSara);
            reports_ = std::make_unique<ReportRoutes>(world_);
        }
        return *debts_;
    }
    DemoWorld& world() { return world_; }
    RouteTable& routes() { return routes_; }
    // The user a request is answered for.
    qint64 viewerOf(const RecordedRequest& r) const;
    // After serveDemoDebts(): the routes of debt_write_routes.h.
    DebtWriteRoutes* debtWrites() { return debtWrites_.get(); }
    // After serveDemoDebts(): the routes of report_routes.h.
    ReportRoutes* reports() { return reports_.get(); }
    void expireUpload(const QString& uploadId) { uploads_.remove(uploadId); }
    bool requireToken = true;
    QStringList claimMethods;
    int listSize = 41;
    // The next POST /debts is refused with this code: "LENDING_LIMIT_REACHED" (with used, limit and plan in its
    // meta), "LENDING_LIMIT_REACHED_OTHER" or "SCHEDULE_TOTAL_MISMATCH" (a difference of 1,000 IQD).
    std::optional<QString> refuseNextDebt;

    int debtsCreated() const { return debtsCreated_; }
    int entriesCreated() const { return entriesCreated_; }
    int uploadsCreated() const { return uploadsCreated_; }
    int uploadsDeleted() const { return uploadsDeleted_; }
    int replays() const { return replays_; }

    std::optional<Answer> handle(const RecordedRequest& r);

private:
    void addRoutes();
    std::optional<Answer> create(const RecordedRequest& r, const QString& kind, const QString& debtId);
    // The refusals of POST /debts: a scripted one, a counterparty who is no friend, rows that miss the amount.
    std::optional<Answer> debtRefusal(const nlohmann::ordered_json& body, qint64 maker);
    std::optional<Answer> plainDebts(const RecordedRequest& r);
    std::optional<Answer> upload(const RecordedRequest& r);
    std::optional<Answer> claim(const RecordedRequest& r);
    std::optional<Answer> file(const RecordedRequest& r);
    DemoWorld world_;
    RouteTable routes_;
    QSet<QString> tokens_;
    bool setOrigin_ = false;
    std::unique_ptr<AuthRoutes> auth_ = std::make_unique<AuthRoutes>(*this);
    std::unique_ptr<DebtRoutes> debts_;
    std::unique_ptr<DebtWriteRoutes> debtWrites_;
    std::unique_ptr<ReportRoutes> reports_;
    std::unique_ptr<HomeRoutes> home_ = std::make_unique<HomeRoutes>();
    std::unique_ptr<ProfileRoutes> profile_ = std::make_unique<ProfileRoutes>(*auth_, *home_);
    WelcomeRoutes welcome_;
    std::unique_ptr<ActivityRoutes> activity_ = std::make_unique<ActivityRoutes>();
    std::unique_ptr<NotificationRoutes> notifications_ = std::make_unique<NotificationRoutes>();
    std::unique_ptr<FriendsRoutes> friends_ = std::make_unique<FriendsRoutes>(world_);
    std::unique_ptr<ShopRoutes> shop_ = std::make_unique<ShopRoutes>(world_);
    QSet<QString> uploads_;
    // What each upload sent, kept after it is attached: its picture and thumbnail are served from /media/photos.
    struct UploadedPhoto {
        QByteArray full, thumbnail;
    };
    QMap<QString, UploadedPhoto> uploadedPhotos_;
    std::optional<Answer> uploadedPhoto(const RecordedRequest& r) const;
    QMap<QPair<QString, QString>, Answer> idempotent_;
    int debtsCreated_ = 0;
    int entriesCreated_ = 0;
    int uploadsCreated_ = 0;
    int uploadsDeleted_ = 0;
    int replays_ = 0;
};

}  // namespace fake_api
