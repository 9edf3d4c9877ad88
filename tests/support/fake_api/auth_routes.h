#pragma once
// The account resources of the fake product API: sign-in by password and one-time code, registration, password
// reset, verification, username checks, "/me" with the account-type and contact changes, sign-out here and
// everywhere, and GET "/app/config" with settable feature switches.
// - every sign-in issues a fresh token (accepted by the ProductApi) that logout revokes, logout-all revokes all of
//   the account's tokens, and revokeToken of the ProductApi ends it too;
// - the one-time code is "123456" everywhere; "000000" is refused as "OTP_EXPIRED", any other as "OTP_INVALID"
//   (422); a code send answers resend_after_seconds (60 unless changed) and "via" as asked (WhatsApp without a
//   choice; always SMS for kSmsOnlyPhone);
// - a verification code asked for again before its resend delay ends (the registration's own code included) is
//   refused as "OTP_COOLDOWN" (422) with the rest of the delay as Retry-After, on the app clock;
// - a username check finds the demo accounts' names and kTakenUsernames taken, with suggestions, and answers a
//   free one with a message; a new registration needs no account type and no username choice, so it reaches home
//   once verified;
// - throttle() makes the next requests to a path answer 429 with a Retry-After;
// - the demo accounts (addDemoAccounts) cover each sign-in gate and the account's own screens (a deletion due in a
//   few days, Google linked without a password); their password is kDemoPassword.
#include "framework/platform/instant.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace fake_api {

class ProductApi;

struct DemoAccount {
    QString what;   // the gate it shows, for the printed list
    QString login;  // the e-mail address to sign in with
};

class AuthRoutes {
public:
    static inline const QString kDemoPassword = QStringLiteral("Kivora2025");
    static inline const QString kCode = QStringLiteral("123456");
    static inline const QString kExpiredCode = QStringLiteral("000000");
    // A demo account's number without WhatsApp: sign-in and reset codes to it answer "via" "sms".
    static inline const QString kSmsOnlyPhone = QStringLiteral("+9647501234570");

    // Names no new account can have, besides the demo accounts' own.
    static inline const QStringList kTakenUsernames = {QStringLiteral("shilan"), QStringLiteral("nerin.dosk"),
                                                       QStringLiteral("karwan"), QStringLiteral("kivora")};

    explicit AuthRoutes(ProductApi& api);

    // An account with this user record (its "id" is given here) and password. Returns the id.
    enum class Block { none, suspended, rateLimited };
    qint64 addAccount(nlohmann::ordered_json user, QString password, Block block = Block::none);
    // The demo accounts, once; returns them in the order they are listed. With the server's origin, the first
    // account's avatar_url is its picture at GET "/media/avatars/{key}.jpg" (media_routes.h).
    QList<DemoAccount> addDemoAccounts(const QString& origin = {});

    // A fresh token for the account, as a sign-in would issue (for a stored session in tests).
    QString issueToken(qint64 accountId);
    std::optional<qint64> accountOf(const QString& token) const;
    std::optional<nlohmann::ordered_json> user(qint64 accountId) const;
    std::optional<qint64> accountByLogin(const QString& login) const;
    // The account's user record as stored, for the routes that change it (none for an unknown id).
    nlohmann::ordered_json* userRecord(qint64 accountId);
    // The password check and change of PUT "/me/password".
    bool passwordMatches(qint64 accountId, const QString& password) const;
    void setPassword(qint64 accountId, QString password);
    // The tokens the account holds, in the order they were issued.
    QList<QString> tokensOf(qint64 accountId) const;
    // Ends one token as a sign-out would.
    void endToken(const QString& token);
    // The one-time-code rule of every code check: none when the body's "code" is accepted.
    static std::optional<Answer> codeRefusal(const nlohmann::ordered_json& body);

    // Feature switches of GET "/app/config" (all on unless set).
    void setFeature(const QString& name, bool on) { features_[name] = on; }
    // "name=off,other=on" (also true/false, 1/0); false on a malformed list.
    bool setFeatures(const QString& list);
    int resendAfterSeconds = 60;
    // The next `count` requests to this path (e.g. "/auth/code/send") answer 429 with this Retry-After.
    void throttle(const QString& path, int retryAfterSeconds, int count = 1);

    // POST /me/acquisition: each body as sent (the user then owes no survey); POST /me/invite/shared: counted.
    QList<nlohmann::ordered_json> surveyAnswers;
    int invitesShared = 0;

    int logouts() const { return logouts_; }
    int logoutAlls() const { return logoutAlls_; }

    // Answers the account resources; none for any other path.
    std::optional<Answer> handle(const RecordedRequest& r);

private:
    struct Account {
        nlohmann::ordered_json user;
        QString password;
        Block block = Block::none;
        QList<QString> tokens;
        std::optional<QString> pendingEmail;
        std::optional<QString> pendingPhone;
        QMap<QString, fw::Instant> verifyResendAt;  // "email" or "sms" -> when a new code may be sent
    };
    std::optional<Answer> publicRoute(const QByteArray& method, const QString& path,
                                      const nlohmann::ordered_json& body);
    std::optional<Answer> accountRoute(const QByteArray& method, const QString& path,
                                       const nlohmann::ordered_json& body, const QString& token, Account& account);
    Answer signedIn(qint64 id, bool isNewUser);
    Answer timing(const std::optional<QString>& channel, const std::optional<QString>& via);
    std::optional<Answer> blockedLogin(const Account& a) const;
    std::optional<qint64> byUsername(const QString& username) const;
    bool usernameTaken(const QString& username) const;
    nlohmann::ordered_json config() const;

    ProductApi& api_;
    QMap<qint64, Account> accounts_;
    QMap<QString, qint64> tokens_;
    QMap<QString, bool> features_;
    QMap<QString, QPair<int, int>> throttled_;  // path -> (retry-after, remaining)
    qint64 nextId_ = 1001;
    int tokenSerial_ = 0;
    int logouts_ = 0;
    int logoutAlls_ = 0;
    bool demoAdded_ = false;
};

}  // namespace fake_api
