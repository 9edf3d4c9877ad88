/*
 * Answers the configuration, sign-in, registration, verification and own-account requests of the
 * fake API from accounts held in memory. A request is first matched by path, then checked against
 * the throttle table, then offered to the routes that need no token; what they leave open needs a
 * live bearer token and runs against that token's account. User records are stored as the JSON
 * that goes out, so an edit shows in the next answer. A live token is known in three places (the
 * account's list, the token map and the ProductApi), and issuing or ending one has to touch all
 * three.
 */
#include "tests/support/fake_api/auth_routes.h"

#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/product_api.h"

#include <QRandomGenerator>
#include <QUrlQuery>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

// handle() cuts this off before routing, so the routes and the throttle table use short paths:
// "/api/v1/me" is looked up as "/me".
const QString kApiPrefix = QStringLiteral("/api/v1");

// `extra` is merged at the top level of the body, so a key it shares with the three standard ones
// would replace them.
Answer refusal(int status, const char* code, const QString& message, const json& extra = json::object()) {
    json body{{"success", false}, {"code", code}, {"message", message.toStdString()}};
    body.update(extra);
    return Answer::error(status, body);
}
// The message goes out twice: once for the whole answer and once as a one-element list under
// errors[field], where a form finds the text for that input. `code` can be replaced so that
// one-time-code refusals keep this same shape.
Answer invalidField(const char* field, const QString& message, const char* code = "VALIDATION_ERROR") {
    return refusal(422, code, message, {{"errors", {{field, json::array({message.toStdString()})}}}});
}
Answer unauthenticated() { return refusal(401, "UNAUTHENTICATED", QStringLiteral("Unauthenticated.")); }

// A missing key, a null and a value of another type all read as empty, so callers can't tell them
// apart: a code sent as the number 123456 reads as no text. This keeps badly typed bodies from
// throwing in the routes.
QString textOf(const json& body, const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}
bool hasText(const json& body, const char* key) { return !textOf(body, key).isEmpty(); }

}  // namespace

// The one-time-code rule of every code check; none when the code is accepted.
std::optional<Answer> AuthRoutes::codeRefusal(const json& body) {
    // The check looks at neither the account nor an earlier send, and accepting a code doesn't use
    // it up, so the same code passes again in the next step of a flow.
    const QString code = textOf(body, "code");
    if (code == AuthRoutes::kCode) return std::nullopt;
    if (code == AuthRoutes::kExpiredCode)
        return invalidField("code", QStringLiteral("This code has expired. Ask for a new one."), "OTP_EXPIRED");
    return invalidField("code", QStringLiteral("This code is not correct."), "OTP_INVALID");
}

namespace {

// Null contacts become JSON null and count as unverified, while given ones count as verified at
// once. A caller that fills in a contact afterwards has to set its flag itself. `name` has no null
// branch, so callers without one pass "" and overwrite it.
json makeUser(qint64 id, const char* name, const char* email, const char* phone, const char* username) {
    json u{{"id", id},
           {"name", name},
           {"username", username ? json(username) : json(nullptr)},
           {"requires_username", false},
           {"email", email ? json(email) : json(nullptr)},
           {"email_verified", email != nullptr},
           {"phone", phone ? json(phone) : json(nullptr)},
           {"phone_verified", phone != nullptr},
           {"has_password", true},
           {"has_google", false},
           {"has_apple", false},
           {"avatar_url", nullptr},
           {"locale", "ckb"},
           {"theme", "system"},
           {"display_currency", "IQD"},
           {"salary_day", 25},
           {"shop_mode", false},
           {"account_type", "personal"},
           {"needs_account_type", false},
           {"ask_account_type", false},
           {"account_type_change",
            {{"pending", nullptr}, {"rejected", nullptr}, {"available_at", nullptr}, {"can_request", true}}},
           {"offer_shop_mode", false},
           {"discoverable_by_email", true},
           {"discoverable_by_phone", true},
           {"created_at", "2025-06-14T09:12:00Z"},
           {"needs_acquisition_survey", false},
           {"invite_url", username ? json(std::string("https://kivora.example/i/") + username) : json(nullptr)},
           {"deletion", nullptr}};
    return u;
}

bool sameLogin(const json& u, const QString& login) {
    const QString email = textOf(u, "email");
    const QString phone = textOf(u, "phone");
    return (!email.isEmpty() && email.compare(login.trimmed(), Qt::CaseInsensitive) == 0) ||
           (!phone.isEmpty() && phone == login.trimmed());
}

}  // namespace

AuthRoutes::AuthRoutes(ProductApi& api) : api_(api) {}

// A record that brings an integer id keeps it; otherwise it gets the next free one. An id that is
// already present has its account replaced.
qint64 AuthRoutes::addAccount(json u, QString password, Block block) {
    const qint64 id = u.contains("id") && u["id"].is_number_integer() ? u["id"].get<qint64>() : nextId_++;
    u["id"] = id;
    // Keeps the counter above every id seen, whatever the order of adding: after 107 it is at
    // least 108, and adding 2 later leaves it there.
    nextId_ = std::max(nextId_, id + 1);
    accounts_.insert(id, Account{std::move(u), std::move(password), block, {}, {}, {}, {}});
    return id;
}

// Returns the label and e-mail address of each demo account on every call but stores the accounts
// on the first call only, so a later call doesn't undo what was changed in them since. For the
// same reason `origin` affects the stored avatar only on that first call.
QList<DemoAccount> AuthRoutes::addDemoAccounts(const QString& origin) {
    QList<DemoAccount> listed;
    // The list entry is built before the record is moved into the account, as the e-mail address
    // is read from it.
    auto add = [&](const char* what, json u, Block block = Block::none) {
        listed.append({QString::fromLatin1(what), textOf(u, "email")});
        if (!demoAdded_) addAccount(std::move(u), kDemoPassword, block);
    };
    json ready = makeUser(1, "Shilan Aziz", "shilan@example.com", "+9647501234567", "shilan.aziz");
    if (!origin.isEmpty()) ready["avatar_url"] = (origin + QStringLiteral("/media/avatars/shilan.jpg")).toStdString();
    add("ready", ready);

    // Shilan's friends with debts shared with her: each side of a two-party flow is one sign-in away.
    add("ready; Shilan's friend: \"Concert tickets\" and the open account \"Print shop account\" wait for her "
        "answer, her \"Book fair stall\" for his; he asks her to take over \"Camera lens\"",
        makeUser(106, "Soran Mahmoud", "soran@example.com", "+9647501234575", "soran106"));
    json shop = makeUser(107, "Nasreen Ali", "nasreen@example.com", "+9647501234576", "nasreen107");
    shop["account_type"] = "business";
    shop["shop_mode"] = true;
    shop["has_apple"] = true;
    add("ready shop (Apple linked); Shilan is a customer (\"Shop credit\"); Shilan asks her to take over \"Sewing "
        "machine\"",
        shop);

    // makeUser marks given contacts as verified, so both flags have to be taken back here.
    json unverified = makeUser(2, "Karwan Mahmoud", "karwan@example.com", "+9647701234568", "karwan.m");
    unverified["email_verified"] = false;
    unverified["phone_verified"] = false;
    add("not verified yet", unverified);

    json chooseType = makeUser(3, "Lana Omar", "lana@example.com", nullptr, "lana.omar");
    chooseType["needs_account_type"] = true;
    add("account type still to choose", chooseType);

    json proposed = makeUser(4, "Dilan Rashid", "dilan@example.com", nullptr, "dilan.rashid4");
    proposed["requires_username"] = true;
    add("username only proposed", proposed);

    json asked = makeUser(5, "Rebin Hassan", "rebin@example.com", "+9647501234570", "rebin.h");
    asked["ask_account_type"] = true;
    asked["offer_shop_mode"] = true;
    add("asked for its type, offered shop mode", asked);

    json pending = makeUser(6, "Sara Jamal", "sara@example.com", "+9647501234571", "sara.shop");
    pending["account_type"] = "business";
    pending["shop_mode"] = true;
    pending["display_currency"] = "USD";
    pending["account_type_change"] = {{"pending",
                                       {{"id", "atr_1021"},
                                        {"from_type", "business"},
                                        {"to_type", "personal"},
                                        {"reason", "I closed the shop and only lend to friends now."},
                                        {"created_at", "2026-12-01T10:30:00Z"}}},
                                      {"rejected", nullptr},
                                      {"available_at", nullptr},
                                      {"can_request", false}};
    add("business, change request pending", pending);

    json rejected = makeUser(7, "Hawre Ali", "hawre@example.com", "+9647501234572", "hawre.ali");
    rejected["locale"] = "ar";
    rejected["account_type_change"] = {{"pending", nullptr},
                                       {"rejected",
                                        {{"to_type", "business"},
                                         {"admin_note", "نحتاج إلى رخصة تجارية سارية قبل تفعيل الحساب التجاري."},
                                         {"decided_at", "2026-11-20T08:00:00Z"}}},
                                       {"available_at", "2027-01-20T08:00:00Z"},
                                       {"can_request", false}};
    add("personal, change request refused", rejected);

    // Scheduled for deletion in three days: the shell's strip and the scheduled view.
    json leaving = makeUser(10, "Bakhtiyar Salih", "bakhtiyar@example.com", "+9647501234577", "bakhtiyar.s");
    // The dates are counted from the current day so that "3 days left" holds whenever the accounts
    // are first added. On 30 July the deletion is due on 2 August and was requested on 3 July, a
    // span of 30 days. The values are stored then and don't move with the clock.
    const QDate today = baghdadToday();
    leaving["deletion"] = {
        {"scheduled_for", today.addDays(3).toString(Qt::ISODate).toStdString()},
        {"days_left", 3},
        {"requested_at", QDateTime(today.addDays(-27), QTime(9, 0), Qt::UTC).toString(Qt::ISODate).toStdString()}};
    add("account deletion due in 3 days", leaving);
    // Signs in by code only; its deletion falls back from Google to a code (the demo has no Google client).
    json google = makeUser(11, "Shno Karim", "shno@example.com", nullptr, "shno.k");
    google["has_password"] = false;
    google["has_google"] = true;
    add("Google linked, no password (sign in by code)", google);

    json survey = makeUser(12, "Avan Sabir", "avan@example.com", "+9647501234577", "avan.sabir");
    survey["needs_acquisition_survey"] = true;
    add("still to answer how it heard of Kivora", survey);

    add("suspended", makeUser(8, "Aram Kareem", "aram@example.com", "+9647501234573", "aram.k"), Block::suspended);
    add("rate-limited", makeUser(9, "Zana Faraj", "zana@example.com", "+9647501234574", "zana.f"), Block::rateLimited);
    // Set after the last add, since the lambda reads it for each account: set earlier, the
    // remaining ones would be listed but not stored.
    demoAdded_ = true;
    return listed;
}

// An account stored with an empty password, as a first Google or Apple sign-in creates it, matches
// nothing here, not even empty input. An unknown id gives false.
bool AuthRoutes::passwordMatches(qint64 accountId, const QString& password) const {
    const auto it = accounts_.constFind(accountId);
    return it != accounts_.cend() && !it->password.isEmpty() && it->password == password;
}

// Changes the password alone: "has_password" in the user record and the open tokens stay as they
// were. An unknown id is ignored.
void AuthRoutes::setPassword(qint64 accountId, QString password) {
    if (auto it = accounts_.find(accountId); it != accounts_.end()) it->password = std::move(password);
}

// Returns an empty string for an unknown account. Otherwise the token is entered in the account's
// list (for signing out everywhere), in tokens_ (to find the account) and in the ProductApi, and
// accountOf() needs the last two to agree.
QString AuthRoutes::issueToken(qint64 accountId) {
    auto it = accounts_.find(accountId);
    if (it == accounts_.end()) return {};
    const quint64 random = QRandomGenerator::system()->generate64();
    // The serial keeps tokens distinct even if the random part repeats. The random part is padded
    // to 16 hex digits: serial 1 with random value 171 gives "kv1_00000000000000ab".
    const QString token = QStringLiteral("kv%1_%2").arg(++tokenSerial_).arg(random, 16, 16, QLatin1Char('0'));
    it->tokens.append(token);
    tokens_.insert(token, accountId);
    api_.acceptToken(token);
    return token;
}

// Being in tokens_ is not enough: a token that the ProductApi no longer accepts counts as signed
// out here too, even while its entry is still in the map.
std::optional<qint64> AuthRoutes::accountOf(const QString& token) const {
    auto it = tokens_.find(token);
    if (it == tokens_.end() || !api_.accepts(token)) return std::nullopt;
    return *it;
}

// Hands out a copy, so editing it leaves the account unchanged; userRecord() is the way to edit in
// place.
std::optional<json> AuthRoutes::user(qint64 accountId) const {
    auto it = accounts_.find(accountId);
    if (it == accounts_.end()) return std::nullopt;
    return it->user;
}

// Scans the accounts with sameLogin(), so one call serves both e-mail addresses and phone numbers.
// Registration and the contact changes use it too, to refuse a contact that is already in use.
std::optional<qint64> AuthRoutes::accountByLogin(const QString& login) const {
    for (auto it = accounts_.cbegin(); it != accounts_.cend(); ++it)
        if (sameLogin(it->user, login)) return it.key();
    return std::nullopt;
}

// Points into the live account, so a change made through it appears in the next GET /me. Null for
// an unknown id.
json* AuthRoutes::userRecord(qint64 accountId) {
    auto it = accounts_.find(accountId);
    return it == accounts_.end() ? nullptr : &it->user;
}

// The list is a copy, so a caller can walk it and call endToken() on each entry while the
// account's own list shrinks.
QList<QString> AuthRoutes::tokensOf(qint64 accountId) const {
    auto it = accounts_.find(accountId);
    return it == accounts_.end() ? QList<QString>{} : it->tokens;
}

// The account's list is cleaned before the map entry is erased, because the account id is read
// through that entry. The ProductApi is told even when the token isn't known here, so tokens it
// accepted by another way end as well.
void AuthRoutes::endToken(const QString& token) {
    if (auto id = tokens_.find(token); id != tokens_.end()) {
        accounts_[*id].tokens.removeAll(token);
        tokens_.erase(id);
    }
    api_.revokeToken(token);
}

std::optional<qint64> AuthRoutes::byUsername(const QString& username) const {
    for (auto it = accounts_.cbegin(); it != accounts_.cend(); ++it)
        if (textOf(it->user, "username").compare(username, Qt::CaseInsensitive) == 0) return it.key();
    return std::nullopt;
}

// The input is lowered before the lookup, so the entries of kTakenUsernames have to be lower case
// to be found. Accounts are compared without regard to case by byUsername().
bool AuthRoutes::usernameTaken(const QString& username) const {
    return byUsername(username) || kTakenUsernames.contains(username.toLower());
}

// Reads a list such as "google=off,sms_otp=on". Items take effect as they are read, so false
// doesn't mean that nothing changed: "google=off,apple=maybe" returns false with google already
// off. An empty list changes nothing and returns true.
bool AuthRoutes::setFeatures(const QString& list) {
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        const QStringList kv = item.trimmed().split(u'=');
        // Refuses an item without "=", with more than one, or without a name, such as "google",
        // "a=b=c" or "=on".
        if (kv.size() != 2 || kv[0].isEmpty()) return false;
        const QString v = kv[1].trimmed().toLower();
        if (v == u"on" || v == u"true" || v == u"1") setFeature(kv[0].trimmed(), true);
        else if (v == u"off" || v == u"false" || v == u"0") setFeature(kv[0].trimmed(), false);
        else return false;
    }
    return true;
}

// `path` is given without "/api/v1", as handle() looks it up after cutting the prefix. With a
// count of 2 the next two requests to it get a 429 and the third is handled normally. A second
// call for the same path replaces the first.
void AuthRoutes::throttle(const QString& path, int retryAfterSeconds, int count) {
    throttled_[path] = qMakePair(retryAfterSeconds, count);
}

json AuthRoutes::config() const {
    json features = json::object();
    // These names appear in each answer and are on unless switched, so a test sets just what it
    // wants to differ.
    for (const char* name : {"registration", "email_signup", "phone_signup", "google", "apple", "whatsapp_otp",
                             "sms_otp", "email_code_signin"})
        features[name] = features_.value(QString::fromLatin1(name), true);
    // Adds the switches whose names aren't in the list above; the check keeps the values that were
    // already written.
    for (auto it = features_.cbegin(); it != features_.cend(); ++it)
        if (!features.contains(it.key().toStdString())) features[it.key().toStdString()] = it.value();
    return {
        {"maintenance", {{"enabled", false}, {"message", nullptr}}},
        {"versions", {{"windows", {{"min", "1.0.0"}, {"latest", "1.0.0"}}}}},
        {"support", {{"whatsapp", "+9647501112233"}, {"email", "support@kivora.example"}}},
        {"legal", {{"terms_url", "https://kivora.example/terms"}, {"privacy_url", "https://kivora.example/privacy"}}},
        {"features", features}};
}

// The id has to belong to a stored account, because accounts_[id] would otherwise create an empty
// one. A new user gets status 201 and a welcome message, a returning one 200.
Answer AuthRoutes::signedIn(qint64 id, bool isNewUser) {
    const QString token = issueToken(id);
    const json& u = accounts_[id].user;
    return Answer::envelope({{"token", token.toStdString()},
                             {"token_type", "Bearer"},
                             {"user", u},
                             {"is_new_user", isNewUser},
                             {"requires_username", u.value("requires_username", false)}},
                            isNewUser ? json{{"message", "Welcome to Kivora."}} : json::object(),
                            isNewUser ? 201 : 200);
}

// Builds the answer only and starts no waiting time. The resend delay it announces is enforced in
// /auth/verify/send alone, where the route keeps the time per channel. An absent channel or `via`
// goes out as null.
Answer AuthRoutes::timing(const std::optional<QString>& channel, const std::optional<QString>& via) {
    return Answer::envelope({{"expires_in_seconds", 600},
                             {"resend_after_seconds", resendAfterSeconds},
                             {"channel", channel ? json(channel->toStdString()) : json(nullptr)},
                             {"via", via ? json(via->toStdString()) : json(nullptr)}},
                            {{"message", "We sent you a code."}});
}

// Looked at on the way in, not on requests that already carry a token. Password and code sign-in
// call it after the credentials are accepted, so a wrong password for a suspended account still
// gets the ordinary "login" error.
std::optional<Answer> AuthRoutes::blockedLogin(const Account& a) const {
    if (a.block == Block::suspended)
        return refusal(
            403, "ACCOUNT_SUSPENDED", QStringLiteral("This account is suspended."),
            {{"meta", {{"support", {{"whatsapp", "+9647501112233"}, {"email", "support@kivora.example"}}}}}});
    if (a.block == Block::rateLimited) {
        Answer limited = refusal(429, "TOO_MANY_REQUESTS", QStringLiteral("Too many attempts. Try again later."));
        // A fixed value that doesn't count down: a rate-limited account gets the same answer
        // however long the client waits.
        limited.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("120")));
        return limited;
    }
    return std::nullopt;
}

// No value means that the request isn't answered here, either because the path is outside the list
// below or because no route takes its method. The steps run in a fixed order: path, throttle,
// body, public routes, token, account routes.
std::optional<Answer> AuthRoutes::handle(const RecordedRequest& r) {
    if (!r.rawPath.startsWith(kApiPrefix.toLatin1())) return std::nullopt;
    const QString path = QString::fromUtf8(r.rawPath.mid(kApiPrefix.size()));
    // Checked before the token, so that paths belonging to others are passed on and not answered
    // with a 401 here. A new route outside these patterns has to be added here as well as in
    // publicRoute() or accountRoute(), or it is not reached.
    const bool ours = path == u"/app/config" || path.startsWith(QStringLiteral("/auth/")) || path == u"/me" ||
                      path.startsWith(QStringLiteral("/me/account-type")) ||
                      path.startsWith(QStringLiteral("/me/email/")) || path.startsWith(QStringLiteral("/me/phone/")) ||
                      path == u"/me/acquisition" || path == u"/me/invite/shared";
    if (!ours) return std::nullopt;

    // Runs before the body and the token are read, so signed-out requests use up the count too. An
    // entry that has come down to 0 stays in the table and has no further effect.
    if (auto t = throttled_.find(path); t != throttled_.end() && t->second > 0) {
        --t->second;
        Answer limited = refusal(429, "TOO_MANY_REQUESTS", QStringLiteral("Too many attempts. Try again later."));
        limited.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray::number(t->first)));
        return limited;
    }

    // A missing, unreadable or non-object body is treated as {}, so the routes answer with their
    // usual field errors and don't need a case of their own for it.
    json body = json::object();
    if (auto parsed = r.json(); parsed && parsed->is_object()) body = *parsed;
    // Copies the query value into the body so that the route reads the name in one way for GET and
    // POST. It is fully decoded first: "lana%2Eomar" becomes "lana.omar".
    if (r.method == "GET" && path == u"/auth/username-available") {
        body["username"] = QUrlQuery(QString::fromLatin1(r.rawQuery))
                               .queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded)
                               .toStdString();
    }
    // Comes before the token check so that a client with no token, or an ended one, can still sign
    // in.
    if (auto a = publicRoute(r.method, path, body)) return a;

    const QString token = r.bearer();
    auto id = accountOf(token);
    // The contains() check matters for the last line of this function: accounts_[*id] would create
    // an empty account for an id that isn't there.
    if (!id || !accounts_.contains(*id)) return unauthenticated();
    return accountRoute(r.method, path, body, token, accounts_[*id]);
}

std::optional<Answer> AuthRoutes::publicRoute(const QByteArray& method, const QString& path, const json& body) {
    if (method == "GET" && path == u"/app/config") return Answer::envelope(config());
    // Lets through POST and the one public GET. Anything else, such as GET /me, goes straight on
    // to the token check.
    if (method != "POST" && !(method == "GET" && path == u"/auth/username-available")) return std::nullopt;

    if (path == u"/auth/login") {
        auto id = accountByLogin(textOf(body, "login"));
        // An unknown login and a wrong password give the same answer. `id` is tested first, as it
        // may only be read when an account was found.
        if (!id || accounts_[*id].password != textOf(body, "password"))
            return invalidField("login", QStringLiteral("These details don't match an account."));
        if (auto blocked = blockedLogin(accounts_[*id])) return blocked;
        return signedIn(*id, false);
    }
    if (path == u"/auth/code/send" || path == u"/auth/password/forgot") {
        const QString login = textOf(body, "login");
        auto id = accountByLogin(login);
        if (!id) return invalidField("login", QStringLiteral("No account uses this address or number."));
        if (auto blocked = blockedLogin(accounts_[*id])) return blocked;
        // The "@" alone decides the channel. E-mail leaves `via` null; a phone takes the body's
        // "via" as it is, or "whatsapp" when there is none.
        const bool byEmail = login.contains(u'@');
        std::optional<QString> via;
        if (!byEmail) via = hasText(body, "via") ? textOf(body, "via") : QStringLiteral("whatsapp");
        // This demo number has no WhatsApp: its codes go by SMS whatever was asked.
        if (login == kSmsOnlyPhone) via = QStringLiteral("sms");
        return timing(byEmail ? QStringLiteral("email") : QStringLiteral("phone"), via);
    }
    if (path == u"/auth/code/verify") {
        auto id = accountByLogin(textOf(body, "login"));
        if (!id) return invalidField("login", QStringLiteral("No account uses this address or number."));
        // The code is judged before the block, so a suspended or rate-limited account shows its
        // state only once the code is right.
        if (auto refused = codeRefusal(body)) return refused;
        if (auto blocked = blockedLogin(accounts_[*id])) return blocked;
        return signedIn(*id, false);
    }
    // The checks run from account to code to password, and the first that fails is the one
    // reported. No token is issued, so the client signs in afterwards with the new password.
    if (path == u"/auth/password/reset") {
        auto id = accountByLogin(textOf(body, "login"));
        if (!id) return invalidField("login", QStringLiteral("No account uses this address or number."));
        if (auto refused = codeRefusal(body)) return refused;
        if (textOf(body, "password").size() < 8)
            return invalidField("password", QStringLiteral("The password must be at least 8 characters."));
        if (textOf(body, "password") != textOf(body, "password_confirmation"))
            return invalidField("password", QStringLiteral("The passwords don't match."));
        accounts_[*id].password = textOf(body, "password");
        return Answer::envelope(nullptr, {{"message", "Your password was changed."}});
    }
    if (path == u"/auth/register") {
        const QString username = textOf(body, "username");
        if (username.isEmpty()) return invalidField("username", QStringLiteral("The username is required."));
        if (usernameTaken(username))
            return invalidField("username", QStringLiteral("The username has already been taken."));
        // Contacts are checked for duplicates only when given. If both are missing, the check
        // below reports it on "email".
        for (const char* key : {"email", "phone"})
            if (hasText(body, key) && accountByLogin(textOf(body, key)))
                return invalidField(key,
                                    QStringLiteral("The %1 has already been taken.").arg(QString::fromLatin1(key)));
        if (!hasText(body, "email") && !hasText(body, "phone"))
            return invalidField("email", QStringLiteral("Give an e-mail address or a phone number."));
        if (textOf(body, "password") != textOf(body, "password_confirmation"))
            return invalidField("password", QStringLiteral("The passwords don't match."));
        // The record takes the counter's value, and addAccount() keeps that id and moves the
        // counter on: with nextId_ at 108 the account becomes 108 and the next one 109.
        json u = makeUser(nextId_, "", nullptr, nullptr, nullptr);
        u["name"] = textOf(body, "name").toStdString();
        u["username"] = username.toStdString();
        u["email"] = hasText(body, "email") ? json(textOf(body, "email").toStdString()) : json(nullptr);
        u["phone"] = hasText(body, "phone") ? json(textOf(body, "phone").toStdString()) : json(nullptr);
        u["email_verified"] = false;
        u["phone_verified"] = false;
        if (hasText(body, "locale")) u["locale"] = textOf(body, "locale").toStdString();
        u["invite_url"] = "https://kivora.example/i/" + username.toStdString();
        const qint64 id = addAccount(std::move(u), textOf(body, "password"));
        // The registration sends the contact's first code.
        accounts_[id].verifyResendAt.insert(hasText(body, "email") ? QStringLiteral("email") : QStringLiteral("sms"),
                                            AppClock::now() + std::chrono::seconds(resendAfterSeconds));
        return signedIn(id, true);
    }
    if (path == u"/auth/google" || path == u"/auth/apple") {
        // The fake's identity tokens name the account's e-mail address: "demo:<address>".
        const QString idToken = textOf(body, path == u"/auth/google" ? "id_token" : "identity_token");
        if (!idToken.startsWith(QStringLiteral("demo:")))
            return refusal(422, "INVALID_TOKEN", QStringLiteral("The sign-in could not be confirmed."));
        const QString email = idToken.mid(5);
        const char* flag = path == u"/auth/google" ? "has_google" : "has_apple";
        // An account that already has this address is linked and signed in, with no second one
        // created. The block is checked first, so a refused sign-in doesn't set the link flag.
        if (auto id = accountByLogin(email)) {
            if (auto blocked = blockedLogin(accounts_[*id])) return blocked;
            accounts_[*id].user[flag] = true;
            return signedIn(*id, false);
        }
        QString name = textOf(body, "given_name");
        if (hasText(body, "family_name")) name += QStringLiteral(" ") + textOf(body, "family_name");
        json u = makeUser(nextId_, "", nullptr, nullptr, nullptr);
        // A family name alone leaves a leading space, which trimmed() removes. With no name at
        // all, the part before the "@" is used.
        u["name"] = (name.trimmed().isEmpty() ? email.section(u'@', 0, 0) : name.trimmed()).toStdString();
        u["email"] = email.toStdString();
        u["email_verified"] = true;
        u["has_password"] = false;
        u[flag] = true;
        u["requires_username"] = true;
        u["username"] = (email.section(u'@', 0, 0) + QStringLiteral("1")).toStdString();
        u["needs_account_type"] = true;
        if (hasText(body, "locale")) u["locale"] = textOf(body, "locale").toStdString();
        return signedIn(addAccount(std::move(u), QString()), true);
    }
    if (path == u"/auth/username-available") {
        const QString username = textOf(body, "username");
        const bool taken = usernameTaken(username);
        const bool valid = username.size() >= 3;
        json suggestions = json::array();
        // Suggestions are made only for a refused name, and those already taken are left out: "ab"
        // is too short and yields "ab1", "ab_iq" and "ab.k" if all are free. When a name is both
        // taken and too short, "taken" is the reason given.
        if (taken || !valid)
            for (const char* suffix : {"1", "_iq", ".k"})
                if (!usernameTaken(username + QString::fromLatin1(suffix)))
                    suggestions.push_back((username + QString::fromLatin1(suffix)).toStdString());
        return Answer::envelope({{"username", username.toStdString()},
                                 {"available", !taken && valid},
                                 {"reason", taken   ? json("taken")
                                            : valid ? json(nullptr)
                                                    : json("too_short")},
                                 {"message", taken   ? json("This username is taken.")
                                             : valid ? json("Nice, this username is free.")
                                                     : json("A username has at least 3 characters.")},
                                 {"suggestions", suggestions}});
    }
    // Reached by POST paths that need an account, such as /auth/logout; handle() then goes on to
    // the token check.
    return std::nullopt;
}

std::optional<Answer> AuthRoutes::accountRoute(const QByteArray& method, const QString& path, const json& body,
                                               const QString& token, Account& account) {
    // A reference into the stored account, so each assignment below lasts beyond this request. The
    // lambda captures it by reference too and thus answers with the record as it is after the
    // edits.
    json& u = account.user;
    const auto userAnswer = [&u] { return Answer::envelope(u); };

    if (method == "GET" && path == u"/me") return userAnswer();
    if (method == "POST" && path == u"/auth/logout") {
        ++logouts_;
        // Ends this one token in all three places; the account's other sessions stay open.
        account.tokens.removeAll(token);
        tokens_.remove(token);
        api_.revokeToken(token);
        return Answer::envelope(nullptr, {{"message", "Signed out."}});
    }
    if (method == "POST" && path == u"/auth/logout-all") {
        if (auto refused = codeRefusal(body)) return refused;
        ++logoutAlls_;
        // Includes the token that made the request. The account's own list is cleared after the
        // loop, since changing it during the walk would invalidate the iteration. A wrong code
        // returns earlier and leaves every session open.
        for (const QString& t : account.tokens) {
            tokens_.remove(t);
            api_.revokeToken(t);
        }
        account.tokens.clear();
        return Answer::envelope(nullptr, {{"message", "Signed out on every device."}});
    }
    if (method == "POST" && path == u"/auth/verify/send") {
        const QString channel = textOf(body, "channel");
        if (channel != u"email" && channel != u"sms")
            return invalidField("channel", QStringLiteral("Choose e-mail or SMS."));
        const char* flag = channel == u"email" ? "email_verified" : "phone_verified";
        if (u.value(flag, false)) return refusal(422, "ALREADY_VERIFIED", QStringLiteral("This is already verified."));
        const fw::Instant now = AppClock::now();
        if (auto at = account.verifyResendAt.find(channel); at != account.verifyResendAt.end() && *at > now) {
            // Rounds up to whole seconds so that a client which waits as told isn't early again:
            // 1500 ms left gives (1500 + 999) / 1000 = 2, and exactly 1000 ms gives 1.
            const qint64 wait = (std::chrono::duration_cast<std::chrono::milliseconds>(*at - now).count() + 999) / 1000;
            Answer early = refusal(422, "OTP_COOLDOWN", QStringLiteral("Wait a little before asking for a new code."));
            early.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray::number(wait)));
            return early;
        }
        // Set only when a code is granted, so a request that came too early doesn't lengthen the
        // wait. Each channel has its own time.
        account.verifyResendAt.insert(channel, now + std::chrono::seconds(resendAfterSeconds));
        std::optional<QString> via;
        if (channel == u"sms") via = hasText(body, "via") ? textOf(body, "via") : QStringLiteral("whatsapp");
        // The request names the channel "sms", but the answer calls it "phone" and puts the way of
        // delivery in `via`.
        return timing(channel == u"email" ? QStringLiteral("email") : QStringLiteral("phone"), via);
    }
    if (method == "POST" && path == u"/auth/verify") {
        const QString channel = textOf(body, "channel");
        if (channel != u"email" && channel != u"sms")
            return invalidField("channel", QStringLiteral("Choose e-mail or SMS."));
        if (auto refused = codeRefusal(body)) return refused;
        u[channel == u"email" ? "email_verified" : "phone_verified"] = true;
        return userAnswer();
    }
    if (method == "PATCH" && path == u"/me") {
        // The username is handled first because it is the only part that can be refused: a refusal
        // returns before the other fields are changed. A null or a non-text value reads as empty
        // and fails the length check.
        if (body.contains("username")) {
            const QString username = textOf(body, "username");
            if (username.size() < 3)
                return invalidField("username", QStringLiteral("A username has at least 3 characters."));
            // usernameTaken() would refuse the account's own name. Here a match with the same id
            // passes, so "shilan.aziz" can become "Shilan.Aziz". The reserved list counts only
            // when no account holds the name.
            if (auto other = byUsername(username);
                (other && *other != u["id"].get<qint64>()) || (!other && kTakenUsernames.contains(username.toLower())))
                return invalidField("username", QStringLiteral("The username has already been taken."));
            u["username"] = username.toStdString();
            u["requires_username"] = false;
        }
        // Keys outside this list are ignored without an error, which keeps fields such as "id" or
        // "account_type" from being changed here. Values are copied as sent, whatever their type.
        for (const char* key : {"name", "locale", "theme", "display_currency", "salary_day", "shop_mode",
                                "discoverable_by_email", "discoverable_by_phone", "needs_acquisition_survey"})
            if (body.contains(key)) u[key] = body[key];
        return userAnswer();
    }
    if (method == "POST" && path == u"/me/account-type") {
        const QString type = textOf(body, "account_type");
        if (type != u"personal" && type != u"business")
            return invalidField("account_type", QStringLiteral("Choose a type."));
        // Sets the type directly and ends both prompts for it; a change that goes through a
        // request uses /me/account-type/requests.
        u["account_type"] = type.toStdString();
        u["needs_account_type"] = false;
        u["ask_account_type"] = false;
        return userAnswer();
    }
    if (method == "POST" && path == u"/me/acquisition") {
        // The key has to be present, but null is a valid answer. The whole body is kept in
        // surveyAnswers, with any further fields it carries.
        if (!body.contains("source") || !(body["source"].is_string() || body["source"].is_null()))
            return invalidField("source", QStringLiteral("Choose where you heard of Kivora."));
        surveyAnswers.append(body);
        u["needs_acquisition_survey"] = false;
        return userAnswer();
    }
    if (method == "POST" && path == u"/me/invite/shared") {
        ++invitesShared;
        return Answer::envelope(nullptr, {{"message", "Thanks for sharing."}});
    }
    if (method == "POST" && path == u"/me/account-type/requests") {
        const QString type = textOf(body, "account_type");
        if (type != u"personal" && type != u"business")
            return invalidField("account_type", QStringLiteral("Choose a type."));
        json& change = u["account_type_change"];
        // Refused while a request is pending or changes are otherwise closed, and also when the
        // wanted type is the current one.
        if (!change.value("can_request", false) || type.toStdString() == u["account_type"].get<std::string>())
            return refusal(422, "VALIDATION_ERROR", QStringLiteral("A change can't be requested now."));
        // Only records the wish: "account_type" stays as it is. Account 108 gets the request id
        // "atr_108_1". Closing "can_request" below allows one pending request at a time.
        change["pending"] = {
            {"id", "atr_" + std::to_string(u["id"].get<qint64>()) + "_1"},
            {"from_type", u["account_type"]},
            {"to_type", type.toStdString()},
            {"reason", hasText(body, "reason") ? json(textOf(body, "reason").toStdString()) : json(nullptr)},
            {"created_at", "2026-12-15T09:00:00Z"}};
        change["can_request"] = false;
        return userAnswer();
    }
    if (method == "DELETE" && path == u"/me/account-type/requests/current") {
        json& change = u["account_type_change"];
        if (change["pending"].is_null())
            return refusal(404, "ACCOUNT_TYPE_REQUEST_NOT_FOUND", QStringLiteral("There is no pending request."));
        // Withdrawing the request opens the way for a new one; both fields have to change
        // together, or the next request would be refused.
        change["pending"] = nullptr;
        change["can_request"] = true;
        return userAnswer();
    }
    if (method == "POST" && path == u"/me/account-type/dismiss") {
        // Stops the question without choosing a type.
        u["ask_account_type"] = false;
        return userAnswer();
    }
    if (method == "POST" && path == u"/me/account-type/shop-mode-offer") {
        auto accept = body.find("accept");
        if (accept == body.end() || !accept->is_boolean())
            return invalidField("accept", QStringLiteral("Answer yes or no."));
        // Declining doesn't switch off a shop mode that is already on: false with shop mode on
        // stays on. Either answer ends the offer.
        u["shop_mode"] = accept->get<bool>() || u.value("shop_mode", false);
        u["offer_shop_mode"] = false;
        return userAnswer();
    }
    if (method == "POST" && path == u"/me/email/change") {
        const QString email = textOf(body, "email");
        if (!email.contains(u'@')) return invalidField("email", QStringLiteral("Enter a valid e-mail address."));
        if (accountByLogin(email)) return invalidField("email", QStringLiteral("The email has already been taken."));
        // The record keeps the old address until /me/email/confirm. A second change before that
        // replaces the waiting one. The account's own current address is refused as taken, since
        // accountByLogin() finds it as well.
        account.pendingEmail = email;
        return timing(QStringLiteral("email"), std::nullopt);
    }
    if (method == "POST" && path == u"/me/phone/change") {
        const QString phone = textOf(body, "phone");
        if (!phone.startsWith(QStringLiteral("+964")))
            return invalidField("phone", QStringLiteral("Enter a valid phone number."));
        if (accountByLogin(phone)) return invalidField("phone", QStringLiteral("The phone has already been taken."));
        account.pendingPhone = phone;
        return timing(QStringLiteral("phone"), hasText(body, "via") ? textOf(body, "via") : QStringLiteral("whatsapp"));
    }
    if (method == "POST" && (path == u"/me/email/confirm" || path == u"/me/phone/confirm")) {
        const bool email = path == u"/me/email/confirm";
        // A reference to the account's own field, so that reset() below really clears it. A wrong
        // code returns before that and leaves the contact waiting for another try; after success,
        // a repeated confirm is told to ask for a code first.
        std::optional<QString>& pending = email ? account.pendingEmail : account.pendingPhone;
        if (!pending) return invalidField("code", QStringLiteral("Ask for a code first."), "OTP_INVALID");
        if (auto refused = codeRefusal(body)) return refused;
        u[email ? "email" : "phone"] = pending->toStdString();
        u[email ? "email_verified" : "phone_verified"] = true;
        pending.reset();
        return userAnswer();
    }
    // Reached when the path passed handle()'s list but no route takes it with this method, such as
    // DELETE /me.
    return std::nullopt;
}

}  // namespace fake_api
