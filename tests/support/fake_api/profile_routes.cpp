/*
 * Answers the requests under /me/ for one account, and also gives the about and FAQ texts and the
 * uploaded avatar pictures. handle() looks up the viewer's record in AuthRoutes, parses the body
 * once and passes both on by path; the handlers change that record in place, so a later request
 * sees the new state. Sessions, QR serials and resend times are kept here per account and come
 * into being on first use. An empty optional means the request is not answered here, while a
 * request that is refused gets a full error answer.
 */
#include "tests/support/fake_api/profile_routes.h"

#include "app/core/records/plan_models.h"
#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/friends_routes.h"
#include "tests/support/fake_api/home_routes.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QUrl>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

// Tested at the start of the raw path and then cut off by its size, so the handlers compare
// against paths such as "/me/plan".
const QByteArray kPrefix = "/api/v1";

// A missing key, a null and a value of another type all give a null string, so callers need only
// isEmpty() and a wrongly typed field cannot throw.
QString textOf(const json& body, const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The message goes out twice: at the top level and as the single entry of the field's array under
// "errors".
Answer invalid(const char* field, const char* message, const char* code = "VALIDATION_ERROR") {
    return Answer::error(
        422, {{"success", false}, {"code", code}, {"message", message}, {"errors", {{field, json::array({message})}}}});
}

// "sh****@example.com", as the service masks an address.
QString maskEmail(const QString& email) {
    // A local part "shilan" becomes "sh****"; the number of stars is fixed, so the length of the
    // name does not show. A local part of one letter stays visible in full.
    const QString local = email.section(u'@', 0, 0);
    return local.left(2) + QStringLiteral("****@") + email.section(u'@', 1);
}
// "+964 750 *** **67".
QString maskPhone(const QString& phone) {
    // The pieces shown take 4 + 3 + 2 = 9 characters, so a shorter number is returned as it is
    // rather than with overlapping pieces. "+9647501112233" gives "+964 750 *** **33".
    if (phone.size() < 9) return phone;
    return phone.left(4) + u' ' + phone.mid(4, 3) + QStringLiteral(" *** **") + phone.right(2);
}

// The hour is in UTC, so the text ends in "Z".
QString isoAt(const QDate& day, int hour) { return QDateTime(day, QTime(hour, 0), Qt::UTC).toString(Qt::ISODate); }

}  // namespace

// Creates the account's entry on first access and seeds it once. The flag decides this, not an
// empty phone list: after a sign-out of all devices the list is empty and the demo phones must not
// come back.
ProfileRoutes::Devices& ProfileRoutes::devicesOf(qint64 account) {
    Devices& d = devices_[account];
    if (!d.seeded) {
        d.seeded = true;
        const QDate today = baghdadToday();
        // Two phones signed in earlier: one the user named, one as it reported itself.
        const qint64 named = nextSessionId_++;
        // The dates count back from today, so the phone looks equally old whenever the tests run.
        // Ids come from one counter shared by all accounts and by token sessions: the first
        // account seeded gets 501 and 502 for its phones, and its first listed token 503.
        d.phones.append({named,
                         {{"id", named},
                          {"device_name", "Samsung Galaxy A54"},
                          {"platform", "android"},
                          {"app_version", "2.4.1"},
                          {"created_at", isoAt(today.addDays(-120), 8).toStdString()},
                          {"last_used_at", isoAt(today.addDays(-2), 17).toStdString()}}});
        // The user's name is kept apart from the record, so renaming or clearing it leaves
        // "device_name" as the phone reported it.
        d.customNames.insert(named, QStringLiteral("Shop phone"));
        const qint64 iphone = nextSessionId_++;
        // This phone has neither a custom name nor a last use, so a listing also covers the null
        // case of both fields.
        d.phones.append({iphone,
                         {{"id", iphone},
                          {"device_name", "iPhone 13"},
                          {"platform", "ios"},
                          {"app_version", "2.3.0"},
                          {"created_at", isoAt(today.addDays(-40), 11).toStdString()},
                          {"last_used_at", nullptr}}});
    }
    return d;
}

// Lists the sessions that hold a token first, then the demo phones. It is not const because
// listing a token for the first time gives it its id.
json ProfileRoutes::sessionsOf(qint64 account, const QString& currentToken) {
    Devices& d = devicesOf(account);
    json out = json::array();
    // Takes the record by value, so the stored phone is not changed. An id without an entry and an
    // entry holding no name give the same result: "custom_name" is null and "name" falls back to
    // "device_name".
    const auto withName = [&d](json s) {
        const qint64 id = s["id"].get<qint64>();
        const std::optional<QString> custom = d.customNames.value(id);
        s["custom_name"] = custom ? json(custom->toStdString()) : json(nullptr);
        s["name"] = custom ? json(custom->toStdString()) : s["device_name"];
        return s;
    };
    const QDate today = baghdadToday();
    for (const QString& token : auth_.tokensOf(account)) {
        // The id is kept with the token, so a session has the same id in every listing. Until a
        // token has been listed it has no id, and devices() cannot find it by one.
        if (!d.tokenIds.contains(token)) d.tokenIds.insert(token, nextSessionId_++);
        const qint64 id = d.tokenIds.value(token);
        out.push_back(withName({{"id", id},
                                {"device_name", "Windows PC"},
                                {"platform", "windows"},
                                {"app_version", "1.0.0"},
                                {"created_at", isoAt(today, 6).toStdString()},
                                {"last_used_at", AppClock::now().toIsoUtc().toStdString()},
                                {"is_current", token == currentToken}}));
    }
    for (const DemoPhone& p : d.phones) {
        // Works on a copy, since "is_current" belongs to the answer and not to the stored record.
        // A demo phone has no token, so it can't be the session making the request.
        json s = p.record;
        s["is_current"] = false;
        out.push_back(withName(std::move(s)));
    }
    return out;
}

// The order matters: devices() takes the first entry when the asked channel is not there. The
// e-mail comes first and is the default; the phone is the default only for an account without an
// e-mail. With neither, the array is empty.
json ProfileRoutes::codeChannels(const json& user) const {
    json channels = json::array();
    const QString email = textOf(user, "email");
    const QString phone = textOf(user, "phone");
    if (!email.isEmpty())
        channels.push_back({{"channel", "email"}, {"destination", maskEmail(email).toStdString()}, {"default", true}});
    if (!phone.isEmpty())
        channels.push_back(
            {{"channel", "phone"}, {"destination", maskPhone(phone).toStdString()}, {"default", email.isEmpty()}});
    return channels;
}

// The token follows from the account and its number of resets, so repeated reads give the same
// code until the next reset. An account that never reset counts as serial 0.
json ProfileRoutes::qr(qint64 account, const json& user) const {
    const QString token = demoQrToken(account, qrSerial_.value(account));
    return {{"qr_token", token.toStdString()},
            {"payload", ("https://kivora.example/u/" + token).toStdString()},
            {"name", user.value("name", json("")).get<std::string>()},
            {"username", user.value("username", json(nullptr))},
            {"avatar_url", user.value("avatar_url", json(nullptr))},
            {"account_type", user.value("account_type", json("personal"))}};
}

// Takes its figures from the same dashboard calculation as the home page, so that the limit, the
// usage and the welcome period agree on both.
json ProfileRoutes::plan(const DemoWorld& world, qint64 account, const json& user, const QDate& today) const {
    const Dashboard d = dashboardFor(world, account, today, AppClock::now(), account == kWelcomeAccount);
    PlanInfo info;
    const DashboardPlan& p = *d.plan;
    info.plan = {p.code, p.name, p.lending.limit};
    info.usage.lending = {p.lending.used, p.lending.limit};
    info.endsAt = p.endsAt;
    info.source = p.source;
    info.welcome = p.welcome;
    // Overrides the dashboard's value with the set that POST /me/welcome/seen fills, so the mark
    // shows in the next plan answer.
    if (info.welcome) info.welcome->introSeen = home_.welcomeSeen.contains(account);
    info.afterWelcome = p.afterWelcome;
    if (user.value("account_type", json("personal")) == "business") {
        // A shop's paid plan: no limit, renewed quarterly.
        info.plan = {QStringLiteral("pro"), QStringLiteral("Pro"), std::nullopt};
        // The limit stands in the plan and again in the usage, so both are cleared; the used count
        // stays.
        info.usage.lending.limit.reset();
        // 21:00 UTC is midnight in Baghdad (UTC+3), so the period runs to the end of the 74th day
        // from today there.
        info.endsAt = fw::Instant::fromMillis(QDateTime(today.addDays(74), QTime(21, 0), Qt::UTC).toMSecsSinceEpoch());
        info.source = PlanSource::subscription;
    }
    return info.toJson();
}

std::optional<Answer> ProfileRoutes::handle(const RecordedRequest& r, const DemoWorld& world, qint64 viewer) {
    // With the closing slash in the test, a request for "/me" itself is left to others.
    if (!r.rawPath.startsWith(kPrefix + "/me/")) return std::nullopt;
    const QString path = QString::fromUtf8(r.rawPath.mid(kPrefix.size()));
    // Points to the record held by AuthRoutes, not to a copy: what the handlers write through it
    // lasts beyond this request.
    json* user = auth_.userRecord(viewer);
    if (!user) return std::nullopt;
    // A body that is missing, does not parse or is not an object becomes an empty object, so the
    // handlers answer with their own validation errors and need no check of their own.
    json body = json::object();
    if (auto parsed = r.json(); parsed && parsed->is_object()) body = *parsed;
    const DemoLanguage language = languageOf(r);

    if (r.method == "GET" && path == u"/me/plan") {
        json info = plan(world, viewer, *user, baghdadToday());
        // Only the names are translated, the codes stay the same in each language. The object test
        // skips an "after_welcome" that is null.
        for (const char* key : {"plan", "after_welcome"})
            if (info[key].is_object())
                info[key]["name"] =
                    say(language, QString::fromStdString(info[key]["name"].get<std::string>())).toStdString();
        return Answer::envelope(info);
    }
    if (r.method == "POST" && path == u"/me/welcome/seen") {
        ++welcomeSeenMarks;
        home_.welcomeSeen.insert(viewer);
        return Answer::envelope(nullptr);
    }
    if (r.method == "GET" && path == u"/me/qr") return Answer::envelope(qr(viewer, *user));
    if (r.method == "POST" && path == u"/me/qr/reset") {
        ++qrResets;
        // Raised before qr() is called, so the answer already carries the new token: the first
        // reset goes from serial 0 to 1.
        qrSerial_[viewer] += 1;
        return Answer::envelope(qr(viewer, *user), {{"message", "You have a new QR code."}});
    }
    if (path == u"/me/sessions" || path.startsWith(QStringLiteral("/me/sessions/")))
        return devices(r, viewer, *user, body);
    if (path == u"/me/delete/code" || path == u"/me/deletion") return deletion(r, viewer, *user, body);
    if (path == u"/me/password") return password(r, viewer, *user, body);
    if (path == u"/me/avatar") return avatar(r, viewer, *user);
    return std::nullopt;
}

// Checks in the order current password, strength, confirmation, and reports the first that fails.
// Nothing is changed until all three pass.
std::optional<Answer> ProfileRoutes::password(const RecordedRequest& r, qint64 account, json& user, const json& body) {
    if (r.method != "PUT") return std::nullopt;
    const bool has = user.value("has_password", false);
    const QString next = textOf(body, "password");
    // An account without a password sets its first one here, so there is no current one to ask
    // for.
    if (has && !auth_.passwordMatches(account, textOf(body, "current_password")))
        return invalid("current_password", "The current password is not correct.");
    bool letter = false, digit = false;
    // A letter of any script counts, but only the digits 0 to 9 do: "abcdefg1" passes with exactly
    // eight characters, while the same text ending in an Arabic-Indic digit is refused.
    for (const QChar c : next) {
        letter = letter || c.isLetter();
        digit = digit || (c >= u'0' && c <= u'9');
    }
    if (next.size() < 8 || !letter || !digit)
        return invalid("password", "Use at least 8 characters, with a letter and a number.");
    if (textOf(body, "password_confirmation") != next)
        return invalid("password_confirmation", "The passwords don't match.");
    auth_.setPassword(account, next);
    // From now on the next change asks for the current password.
    user["has_password"] = true;
    // The other devices are signed out; this one stays.
    for (const QString& token : auth_.tokensOf(account))
        if (token != r.bearer()) auth_.endToken(token);
    return Answer::envelope(user, {{"message", "Password saved. Your other devices were signed out."}});
}

std::optional<Answer> ProfileRoutes::avatar(const RecordedRequest& r, qint64 account, json& user) {
    if (r.method == "DELETE") {
        // Only the address is cleared. The picture stays in avatars_, so its old address still
        // answers.
        user["avatar_url"] = nullptr;
        return Answer::envelope(user);
    }
    if (r.method != "POST") return std::nullopt;
    const QList<MultipartPart> parts = r.parts();
    const auto part =
        std::find_if(parts.begin(), parts.end(), [](const MultipartPart& p) { return p.name == "avatar"; });
    // The part must match in name, file name and type, and its data must begin with FF D8, the
    // marker that opens a JPEG; a PNG renamed to avatar.jpg is refused.
    if (part == parts.end() || part->fileName != "avatar.jpg" || part->contentType != "image/jpeg" ||
        !part->data.startsWith("\xFF\xD8"))
        return invalid("avatar", "Send the picture as a JPEG file named avatar.");
    // Appended before the key is made, because the key uses the new count. That count runs over
    // all accounts: the first upload by account 7 gets "7_1", and a following one by account 9
    // gets "9_2". Each upload thus has its own address, and a client caching by address loads the
    // new picture.
    avatarUploads.append(*part);
    const QString key = QStringLiteral("%1_%2").arg(account).arg(avatarUploads.size());
    avatars_.insert(key, part->data);
    user["avatar_url"] =
        (demoMediaOrigin() + QStringLiteral("/images/avatars/") + key + QStringLiteral(".jpg")).toStdString();
    return Answer::envelope(user);
}

// Looks at the method, the number of segments and the ending; the two middle segments are not
// compared here. A name of the right form but with an unknown key gets a 404, not an empty
// optional.
std::optional<Answer> ProfileRoutes::avatarPicture(const RecordedRequest& r) const {
    const QList<QByteArray> seg = r.rawPath.split('/');  // "", "images", "avatars", name
    if (r.method != "GET" || seg.size() != 4 || !seg[3].endsWith(".jpg")) return std::nullopt;
    // Cutting the four characters of ".jpg" gives back the key avatar() stored: "7_1.jpg" becomes
    // "7_1".
    const auto it = avatars_.constFind(QString::fromLatin1(seg[3].chopped(4)));
    if (it == avatars_.cend())
        return Answer::error(404, {{"success", false}, {"code", "NOT_FOUND"}, {"message", "No such picture."}});
    Answer a;
    a.headers = {{"Content-Type", "image/jpeg"}};
    a.body = *it;
    return a;
}

namespace {
// One language's texts. The question is at index 0 of each FAQ pair and the answer at index 1; the
// entries must stand in the same order in each language, since ids and categories go by position.
struct AppTexts {
    const char* description;
    const char* company;
    const char* faqCategories[2];
    // Question and answer; the first four are debts, the rest the account. The profile row's hint names the
    // first three topics, so the demo answers them.
    const char* faq[6][2];
};

// The about description has a heading, strong text, a line break, a web and a mail link and an image (which the
// app leaves out).
const AppTexts kAppTexts[] = {
    {"## Kivora\n\nKeep the debts you share with friends **clear and agreed**.\nBoth of you see one record.\n\n"
     "> Nothing changes until the other person accepts.\n\n"
     "Read more on [our site](https://kivora.example/about) or write to [us](mailto:hello@kivora.example).\n\n"
     "![The app](https://kivora.example/shot.png)",
     "Brantol Ltd.",
     {"Debts", "Account"},
     {{"How does accepting work?",
       "Every debt and every payment waits for the other person to accept it. Until then it is pending and changes no "
       "balance."},
      {"What does view only mean?",
       "Everyone can see the debt but nobody can change it: it was closed, you are no longer friends, or the other "
       "account was deleted."},
      {"What if an installment isn't paid in full?",
       "What is left moves to the next installment; paying more than an installment lowers the next one."},
      {"How do I add a debt?", "Open Home and press New debt. The other person accepts it before it counts."},
      {"Can I change my phone number?", "Yes: Settings, then Phone number. A code goes to the new number first."},
      {"What is a shop account?", "A business account with customers, quick add and a shop poster."}}},
    {"## کیڤۆرا\n\nئەو قەرزانەی لەگەڵ هاوڕێکانت هاوبەشن **ڕوون و ڕێککەوتوو** ڕابگرە.\nهەردووکتان یەک تۆمار دەبینن.\n\n"
     "> هیچ شتێک ناگۆڕێت تا کەسەکەی تر قبوڵی نەکات.\n\n"
     "زیاتر لە [ماڵپەڕەکەمان](https://kivora.example/about) بخوێنەوە یان [نامەمان بۆ "
     "بنووسە](mailto:hello@kivora.example).\n\n"
     "![ئەپەکە](https://kivora.example/shot.png)",
     "کۆمپانیای برانتۆڵ",
     {"قەرزەکان", "هەژمار"},
     {{"قبوڵکردن چۆن کار دەکات؟",
       "هەموو قەرزێک و هەموو پارەدانەوەیەک چاوەڕێی قبوڵکردنی کەسەکەی تر دەکات. تا ئەو کاتە هیچ باڵانسێک ناگۆڕێت."},
      {"«تەنها بینین» واتە چی؟",
       "هەمووان قەرزەکە دەبینن بەڵام کەس ناتوانێت بیگۆڕێت: داخراوە، ئیتر هاوڕێ نین، یان هەژمارەکەی تر سڕاوەتەوە."},
      {"ئەگەر قیستێک بە تەواوی نەدرێتەوە چی ڕوودەدات؟",
       "ئەوەی ماوە دەچێتە سەر قیستی داهاتوو؛ زیاتر دانەوە قیستی داهاتوو کەم دەکاتەوە."},
      {"چۆن قەرزێک زیاد بکەم؟", "سەرەکی بکەرەوە و قەرزی نوێ دابگرە. کەسەکەی تر پێش ئەوەی حیساب بێت قبوڵی دەکات."},
      {"دەتوانم ژمارەی مۆبایلەکەم بگۆڕم؟",
       "بەڵێ: ڕێکخستنەکان، پاشان ژمارەی مۆبایل. سەرەتا کۆدێک بۆ ژمارە نوێیەکە دەچێت."},
      {"هەژماری دوکان چییە؟", "هەژمارێکی بازرگانی لەگەڵ کڕیاران، زیادکردنی خێرا و پۆستەری دوکان."}}},
    {"## كيفورا\n\nاجعل الديون التي تتشاركها مع أصدقائك **واضحة ومتفقاً عليها**.\nكلاكما يرى سجلاً واحداً.\n\n"
     "> لا يتغير شيء حتى يقبل الطرف الآخر.\n\n"
     "اقرأ المزيد على [موقعنا](https://kivora.example/about) أو [راسلنا](mailto:hello@kivora.example).\n\n"
     "![التطبيق](https://kivora.example/shot.png)",
     "شركة برانتول",
     {"الديون", "الحساب"},
     {{"كيف يعمل القبول؟", "ينتظر كل دين وكل تسديد قبول الطرف الآخر. وحتى ذلك الحين لا يتغير أي رصيد."},
      {"ماذا يعني «للعرض فقط»؟",
       "يرى الجميع الدين لكن لا أحد يستطيع تغييره: أُغلق، أو لم تعودا صديقين، أو حُذف الحساب الآخر."},
      {"ماذا يحدث إذا لم يُسدَّد القسط كاملاً؟", "ينتقل الباقي إلى القسط التالي، ودفع أكثر من القسط يخفّض القسط التالي."},
      {"كيف أضيف ديناً؟", "افتح الرئيسية واضغط دين جديد. يقبله الطرف الآخر قبل أن يُحتسب."},
      {"هل يمكنني تغيير رقم هاتفي؟", "نعم: الإعدادات ثم رقم الهاتف. يصل رمز إلى الرقم الجديد أولاً."},
      {"ما هو حساب المتجر؟", "حساب تجاري مع الزبائن والإضافة السريعة وملصق المتجر."}}},
};
}  // namespace

std::optional<Answer> ProfileRoutes::appTexts(const RecordedRequest& r) const {
    if (r.method != "GET") return std::nullopt;
    const DemoLanguage language = languageOf(r);
    // The table's order is English, Central Kurdish, Arabic, and any language other than the first
    // two takes the last. Reordering the table means changing this choice too.
    const AppTexts& t = kAppTexts[language == DemoLanguage::en ? 0 : language == DemoLanguage::ckb ? 1 : 2];
    if (r.rawPath == kPrefix + "/app/about") {
        return Answer::envelope(
            {{"description", t.description},
             {"website", "https://www.kivora.example"},
             {"social", json::array({{{"type", "instagram"}, {"url", "https://instagram.com/kivora"}},
                                     {{"type", "telegram"}, {"url", "https://t.me/kivora"}},
                                     {{"type", "mastodon"}, {"url", "https://www.social.example/@kivora"}}})},
             {"company", t.company},
             {"support", {{"whatsapp", "+9647501112233"}, {"email", "support@kivora.example"}}}});
    }
    if (r.rawPath == kPrefix + "/app/faq") {
        json items = json::array();
        for (int i = 0; i < 6; ++i) {
            // Items 1 to 4 get the first category and items 5 and 6 the second. "category" is the
            // same word in each language; only its label is translated.
            const int category = i < 4 ? 0 : 1;
            items.push_back({{"id", i + 1},
                             {"category", category == 0 ? "debts" : "account"},
                             {"category_label", t.faqCategories[category]},
                             {"question", t.faq[i][0]},
                             {"answer", t.faq[i][1]}});
        }
        return Answer::envelope({{"items", items}});
    }
    return std::nullopt;
}

// The fixed paths come first, since "/me/sessions/code" would otherwise be read as a session id.
// What remains is treated as a request for one session.
std::optional<Answer> ProfileRoutes::devices(const RecordedRequest& r, qint64 account, json& user, const json& body) {
    const QString path = QString::fromUtf8(r.rawPath.mid(kPrefix.size()));
    const QString token = r.bearer();
    Devices& d = devicesOf(account);
    if (r.method == "GET" && path == u"/me/sessions") {
        return Answer::envelope(sessionsOf(account, token), {{"meta", {{"code_channels", codeChannels(user)}}}});
    }
    if (r.method == "POST" && path == u"/me/sessions/code") {
        const QString action = textOf(body, "action");
        if (action != u"device_revoke_all" && action != u"device_revoke")
            return invalid("action", "Choose what to sign out.");
        if (action == u"device_revoke") {
            auto id = body.find("session_id");
            if (id == body.end() || !id->is_number_integer()) return invalid("session_id", "Choose a device.");
        }
        const fw::Instant now = AppClock::now();
        // The delay is kept per account and action, not per session: a code for signing out one
        // device holds back a code for another device, but not one for signing out all.
        const auto key = qMakePair(account, action);
        if (auto at = resendAt_.find(key); at != resendAt_.end() && *at > now) {
            // Rounds up to whole seconds, so that a client waiting as told does not come back
            // early: 1 ms left gives 1, and 1,500 ms gives 2.
            const qint64 wait = (std::chrono::duration_cast<std::chrono::milliseconds>(*at - now).count() + 999) / 1000;
            // A resend wait answers 429, so the client keeps the countdown.
            Answer early = Answer::error(429, {{"success", false},
                                               {"code", "OTP_COOLDOWN"},
                                               {"message", "Wait a little before asking for a new code."}});
            early.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray::number(wait)));
            return early;
        }
        // Reached only when a code is sent, so a refused request neither lengthens the delay nor
        // counts in codeSends.
        resendAt_.insert(key, now + std::chrono::seconds(resendAfterSeconds));
        codeSends[action] += 1;
        const json channels = codeChannels(user);
        // Starts from the default channel and changes only if the account has the one asked for.
        // An account with no channel is answered as "email" with an empty destination.
        json chosen = channels.empty() ? json::object() : channels.front();
        for (const auto& c : channels)
            if (c["channel"].get<std::string>() == textOf(body, "channel").toStdString()) chosen = c;
        const bool phone = chosen.value("channel", json("email")) == "phone";
        const QString via = textOf(body, "via");
        return Answer::envelope({{"channel", chosen.value("channel", json("email"))},
                                 {"destination", chosen.value("destination", json(""))},
                                 {"expires_in_seconds", 600},
                                 {"resend_after_seconds", resendAfterSeconds},
                                 {"via", phone ? json(via.isEmpty() ? "whatsapp" : via.toStdString()) : json(nullptr)}},
                                {{"message", "We sent you a code."}});
    }
    if (r.method == "DELETE" && path == u"/me/sessions") {
        // The code is checked before any session ends, so a refusal leaves all of them in place.
        if (auto refused = AuthRoutes::codeRefusal(body)) return refused;
        for (const QString& t : auth_.tokensOf(account))
            if (t != token) auth_.endToken(t);
        d.phones.clear();
        return Answer::envelope(nullptr, {{"message", "Every other device was signed out."}});
    }
    // "/api/v1/me/sessions/501" splits into an empty first piece, "api", "v1", "me", "sessions"
    // and "501", which puts the id at index 5. Without an id the text is empty, the conversion
    // fails and the answer is 404.
    const QString idText = QUrl::fromPercentEncoding(r.rawPath.split('/').value(5));
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    const bool isPhone =
        std::any_of(d.phones.cbegin(), d.phones.cend(), [id](const DemoPhone& p) { return p.id == id; });
    const QString tokenOfId = d.tokenIds.key(id);
    // Ids of ended tokens stay in tokenIds, so finding one there is not enough: the account must
    // still hold the token.
    const bool known = ok && (isPhone || (!tokenOfId.isEmpty() && auth_.tokensOf(account).contains(tokenOfId)));
    if (!known) return refusal(404, "NOT_FOUND", "No such device.");
    if (r.method == "PATCH") {
        auto name = body.find("name");
        if (name == body.end() || !(name->is_null() || name->is_string()))
            return invalid("name", "Give a name or null.");
        // Blank text counts like null and removes the custom name. The limit applies after
        // trimming, so 40 characters between spaces still pass.
        QString text = name->is_string() ? QString::fromStdString(name->get<std::string>()).trimmed() : QString();
        if (text.size() > 40) return invalid("name", "A device name has at most 40 characters.");
        d.customNames.insert(id, text.isEmpty() ? std::nullopt : std::optional(text));
        // Taken from a fresh listing, so the answer has the same form as an entry of GET
        // /me/sessions with the new name in it.
        for (const auto& s : sessionsOf(account, token))
            if (s["id"].get<qint64>() == id) return Answer::envelope(s, {{"message", "Device name saved."}});
    }
    if (r.method == "DELETE") {
        // Comes before the code check, so the current session is refused with this answer whether
        // or not a code was sent along.
        if (tokenOfId == token) return refusal(422, "CURRENT_SESSION", "Use sign out for this device.");
        if (auto refused = AuthRoutes::codeRefusal(body)) return refused;
        if (isPhone) d.phones.removeIf([id](const DemoPhone& p) { return p.id == id; });
        else auth_.endToken(tokenOfId);
        return Answer::envelope(nullptr, {{"message", "The device was signed out."}});
    }
    return std::nullopt;
}

// Works on the user record alone, so the account id is left unnamed. A null "deletion" means none
// is scheduled, and the answers to scheduling and cancelling carry the whole updated user.
std::optional<Answer> ProfileRoutes::deletion(const RecordedRequest& r, qint64, json& user, const json& body) {
    const QString path = QString::fromUtf8(r.rawPath.mid(kPrefix.size()));
    if (r.method == "POST" && path == u"/me/delete/code") {
        codeSends[QStringLiteral("delete")] += 1;
        const QString via = textOf(body, "via");
        // With both an e-mail and a phone, the phone is used only when "via" is given; without an
        // e-mail it is used in either case. The answer names this channel "sms", where the session
        // codes say "phone".
        const bool phone = !textOf(user, "phone").isEmpty() && (!via.isEmpty() || textOf(user, "email").isEmpty());
        return Answer::envelope({{"expires_in_seconds", 600},
                                 {"resend_after_seconds", resendAfterSeconds},
                                 {"channel", phone ? "sms" : "email"},
                                 {"via", phone ? json(via.isEmpty() ? "whatsapp" : via.toStdString()) : json(nullptr)}},
                                {{"message", "We sent you a code."}});
    }
    if (r.method == "POST" && path == u"/me/deletion") {
        if (!user["deletion"].is_null())
            return refusal(422, "DELETION_PENDING", "Your account is already scheduled for deletion.");
        // The key being there decides the way of confirming, whatever its value: a body with both
        // a token and a code is judged by the token alone.
        if (body.contains("google_id_token")) {
            const QString idToken = textOf(body, "google_id_token");
            if (!user.value("has_google", false) || idToken != QStringLiteral("demo:") + textOf(user, "email"))
                return refusal(422, "INVALID_TOKEN", "The sign-in could not be confirmed.");
        } else if (auto refused = AuthRoutes::codeRefusal(body)) {
            return refused;
        }
        // Counted from the date in Baghdad: a request on 1 March schedules 31 March. "days_left"
        // is stored as 30 along with it and is not recalculated here.
        const QDate day = baghdadToday().addDays(30);
        user["deletion"] = {{"scheduled_for", day.toString(Qt::ISODate).toStdString()},
                            {"days_left", 30},
                            {"requested_at", AppClock::now().toIsoUtc().toStdString()}};
        return Answer::envelope(user, {{"message", "Your account will be deleted in 30 days."}});
    }
    if (r.method == "DELETE" && path == u"/me/deletion") {
        if (user["deletion"].is_null()) return refusal(404, "NOT_FOUND", "Your account is not scheduled for deletion.");
        // Set to null, not removed, so the client still finds the key and a new deletion can be
        // scheduled.
        user["deletion"] = nullptr;
        return Answer::envelope(user, {{"message", "Your account will not be deleted."}});
    }
    return std::nullopt;
}

}  // namespace fake_api
