#pragma once
// The account's own resources of the fake product API, over the accounts of AuthRoutes:
// - GET /me/plan: the plan of the account's dashboard (limited "Free"; the welcome period of kWelcomeAccount; an
//   unlimited "Pro" with an end date for business accounts); POST /me/welcome/seen marks the welcome seen, on
//   the plan and the dashboard alike;
// - GET /me/sessions: one session per token the account holds (the request's own is current) and two demo
//   phones, one named by the user; "meta" "code_channels" from the account's e-mail and phone, masked;
//   PATCH /me/sessions/{id} names one; POST /me/sessions/code sends a code for an action ("channel" and "via" as
//   asked), refused as "OTP_COOLDOWN" (429, Retry-After) within the resend delay of the same action;
//   DELETE /me/sessions and /me/sessions/{id} with the code end those sessions, their tokens included;
// - GET /me/qr and POST /me/qr/reset (a new person token each time);
// - POST /me/delete/code, POST /me/deletion by "code" or "google_id_token" ("demo:<address>"): the deletion is
//   scheduled 30 days ahead, with a message; DELETE /me/deletion cancels it.
// - PUT /me/password: the current password checked while the account has one, the new one at least 8 characters
//   with a letter and a digit, the confirmation equal; sets "has_password", ends the account's other tokens and
//   says so; POST /me/avatar (part "avatar", "avatar.jpg", "image/jpeg") keeps the picture, served at
//   GET /images/avatars/{key}.jpg, as the new "avatar_url"; DELETE /me/avatar clears it;
// - GET /app/about and /app/faq in the request's language.
// The one-time code is AuthRoutes::kCode.
#include "tests/support/fake_api/auth_routes.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <optional>

namespace fake_api {

class DemoWorld;
class HomeRoutes;

class ProfileRoutes {
public:
    ProfileRoutes(AuthRoutes& auth, HomeRoutes& home) : auth_(auth), home_(home) {}

    // Code requests per action word ("device_revoke_all", "device_revoke", "delete").
    QMap<QString, int> codeSends;
    int welcomeSeenMarks = 0;
    int qrResets = 0;
    int resendAfterSeconds = 60;

    std::optional<Answer> handle(const RecordedRequest& r, const DemoWorld& world, qint64 viewer);
    // GET /app/about and /app/faq.
    std::optional<Answer> appTexts(const RecordedRequest& r) const;
    // GET /images/avatars/{key}.jpg: an uploaded picture.
    std::optional<Answer> avatarPicture(const RecordedRequest& r) const;

    // The avatar uploads, in order (their part as sent).
    QList<MultipartPart> avatarUploads;

private:
    using json = nlohmann::ordered_json;
    struct DemoPhone {
        qint64 id;
        json record;
    };
    struct Devices {
        QMap<QString, qint64> tokenIds;  // token -> session id, given when first listed
        QMap<qint64, std::optional<QString>> customNames;
        QList<DemoPhone> phones;
        bool seeded = false;
    };
    Devices& devicesOf(qint64 account);
    json sessionsOf(qint64 account, const QString& currentToken);
    json codeChannels(const json& user) const;
    std::optional<Answer> devices(const RecordedRequest& r, qint64 account, json& user, const json& body);
    std::optional<Answer> deletion(const RecordedRequest& r, qint64 account, json& user, const json& body);
    std::optional<Answer> password(const RecordedRequest& r, qint64 account, json& user, const json& body);
    std::optional<Answer> avatar(const RecordedRequest& r, qint64 account, json& user);
    json qr(qint64 account, const json& user) const;
    json plan(const DemoWorld& world, qint64 account, const json& user, const QDate& today) const;

    AuthRoutes& auth_;
    HomeRoutes& home_;
    QMap<qint64, Devices> devices_;
    QMap<qint64, int> qrSerial_;
    QMap<QString, QByteArray> avatars_;  // key -> JPEG
    QMap<QPair<qint64, QString>, fw::Instant> resendAt_;
    qint64 nextSessionId_ = 501;
};

}  // namespace fake_api
