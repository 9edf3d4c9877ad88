/*
 * Answers the app's HTTP API in tests from state held in memory, so that a debt, upload or claim
 * made by one request shows up in later ones. Each request enters through handle(), which checks
 * the bearer, lets the route table pick a handler and then localizes the answer. Most handlers
 * pass the request to a route object together with the viewer's account, and several of them share
 * world_. Claims, uploads and the creation of debts and entries are handled here. While debts_ is
 * null, creation still answers but nothing is stored in the ledger, and claims go unanswered.
 */
#include "tests/support/fake_api/product_api.h"
#include "tests/support/fake_api/ledger.h"

#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/friends_routes.h"
#include "tests/support/fake_api/media_routes.h"
#include "tests/support/fake_api/route_helpers.h"

#include "app/core/money/amount_input.h"
#include "app/core/network/json_reader.h"
#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"

#include <QUrlQuery>

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace fake_api {

using json = nlohmann::ordered_json;

// Delegating first means the routes are in place before the server can call in. The handler holds
// a bare this, so this object has to outlive the server's use of it.
ProductApi::ProductApi(FakeApiServer& server) : ProductApi() {
    server.setHandler([this](const RecordedRequest& r) { return handle(r); });
}

ProductApi::ProductApi() {
    // An account without a record, or a record without shop_mode, counts as shop mode off.
    // handle() asks the same function before it seeds the shop.
    home_->shopModeOf = [this](qint64 account) {
        const auto* user = auth_->userRecord(account);
        return user && user->value("shop_mode", false);
    };
    addRoutes();
}

ProductApi::~ProductApi() {
    // The origin is set through a free function and so lives outside this object. An instance that
    // never called setOrigin() must leave it alone, or it would clear an origin that another one
    // set.
    if (setOrigin_) setDemoMediaOrigin({});
}

// Call this before uploading when a test needs photo links that can be fetched; until then
// upload() has no signed links to give.
void ProductApi::setOrigin(const QString& origin) {
    setDemoMediaOrigin(origin);
    setOrigin_ = true;
    prepareDemoMedia();
}

// Draws a simple portrait in code and returns it as PNG bytes, so no picture file is needed.
QByteArray demoAvatarPng() {
    QImage image(96, 96, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 96);
    sky.setColorAt(0, QColor(0x7f, 0xb8, 0xe8));
    sky.setColorAt(1, QColor(0x00, 0x3c, 0x67));
    // The fill covers the full rectangle, which matters because a new QImage starts with
    // uninitialised pixels.
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xdc, 0xc2));
    painter.drawEllipse(QRectF(30, 18, 36, 36));  // head
    // The ellipse runs from y 58 to 118 on a picture 96 high, so its lower part is cut off and the
    // rest reads as shoulders. Head and shoulders are both centred on x 48.
    painter.drawEllipse(QRectF(14, 58, 68, 60));  // shoulders
    // Painting has to be finished before the image is saved below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A bearer that auth_ can't match to an account acts as kShilan. Handlers therefore have a viewer
// to work with even when requireToken is off and the request carries no token.
qint64 ProductApi::viewerOf(const RecordedRequest& r) const {
    return auth_->accountOf(r.bearer()).value_or(DemoWorld::kShilan);
}

// Some patterns overlap: POST /api/v1/debts, for one, fits both the debts handler and the create()
// route after it. The order of registration is part of the behaviour, so keep it when adding
// routes.
void ProductApi::addRoutes() {
    using A = RouteTable::Access;
    // The account resources answer their own refusals.
    const auto auth = [this](const RecordedRequest& r) { return auth_->handle(r); };
    for (const char* pattern :
         {"/api/v1/app/config", "/api/v1/auth/*", "/api/v1/me", "/api/v1/me/account-type", "/api/v1/me/account-type/*",
          "/api/v1/me/email/*", "/api/v1/me/phone/*", "/api/v1/me/acquisition", "/api/v1/me/invite/shared"})
        routes_.add("*", QString::fromLatin1(pattern), A::anyone, auth);
    const auto profile = [this](const RecordedRequest& r) { return profile_->handle(r, world_, viewerOf(r)); };
    for (const char* pattern :
         {"/api/v1/me/plan", "/api/v1/me/welcome/seen", "/api/v1/me/sessions", "/api/v1/me/sessions/*", "/api/v1/me/qr",
          "/api/v1/me/qr/reset", "/api/v1/me/delete/code", "/api/v1/me/deletion", "/api/v1/me/password",
          "/api/v1/me/avatar"})
        routes_.add("*", QString::fromLatin1(pattern), A::signedIn, profile);
    const auto appTexts = [this](const RecordedRequest& r) { return profile_->appTexts(r); };
    routes_.add("GET", QStringLiteral("/api/v1/app/about"), A::anyone, appTexts);
    routes_.add("GET", QStringLiteral("/api/v1/app/faq"), A::anyone, appTexts);
    routes_.add("GET", QStringLiteral("/images/avatars/*"), A::anyone,
                [this](const RecordedRequest& r) { return profile_->avatarPicture(r); });
    // Pictures are public: the image loader never sends a bearer.
    routes_.add("GET", QStringLiteral("/media/photos/{name}"), A::anyone,
                [this](const RecordedRequest& r) { return uploadedPhoto(r); });
    routes_.add("GET", QStringLiteral("/media/*"), A::anyone, [](const RecordedRequest& r) { return mediaAnswer(r); });
    const auto welcome = [this](const RecordedRequest& r) { return welcome_.handle(r); };
    routes_.add("GET", QStringLiteral("/api/v1/app/onboarding"), A::anyone, welcome);
    routes_.add("GET", QStringLiteral("/api/v1/invitations/{code}"), A::anyone, [this](const RecordedRequest& r) {
        // The path starts with a slash, so the first piece of the split is empty:
        // /api/v1/invitations/ABC gives "", api, v1, invitations, ABC, and the code is piece 4.
        // The other handlers count their pieces the same way.
        const QString code = QUrl::fromPercentEncoding(r.rawPath.split('/').value(4));
        const WorldInvitation* invitation = world_.invitation(code);
        // A claimed code gets the same 404 as an unknown one, which matches what claim() answers
        // for it.
        if (!invitation || invitation->claimed)
            return std::optional(refusal(404, "INVITE_NOT_FOUND", "This invite code is not valid any more."));
        const PublicUser inviter = world_.person(invitation->inviter);
        const bool shop = inviter.accountType == AccountType::business;
        // No sign-in is needed here, and the answer tells who invites and repeats the code but
        // says nothing about the debt itself.
        return std::optional(Answer::envelope(
            {{"inviter",
              {{"name", inviter.name.toStdString()},
               {"avatar_url", inviter.avatarUrl ? json(inviter.avatarUrl->toStdString()) : json(nullptr)},
               {"account_type", shop ? "business" : "personal"}}},
             {"code", code.toStdString()}}));
    });
    routes_.add("POST", QStringLiteral("/api/v1/invitations/claim"), A::signedIn,
                [this](const RecordedRequest& r) { return claim(r); });

    // The demo debts (after serveDemoDebts()), then the plain debt semantics behind them.
    const auto debts = [this](const RecordedRequest& r) -> std::optional<Answer> {
        // Without the demo debts this handler gives no answer, which leaves the request to
        // create() and plainDebts() further down.
        if (!debts_) return std::nullopt;
        const qint64 viewer = viewerOf(r);
        // debts_ is asked first and debtWrites_ gets what it leaves unanswered. debtWrites_ has no
        // null check of its own, so it must be set whenever debts_ is.
        if (auto a = debts_->handle(r, viewer)) return a;
        return debtWrites_->handle(r, viewer);
    };
    for (const char* pattern :
         {"/api/v1/me/pending-actions", "/api/v1/friends/{id}/summary", "/api/v1/debts", "/api/v1/debts/*",
          "/api/v1/entries/*", "/api/v1/change-requests", "/api/v1/change-requests/*", "/api/v1/debt-transfers/*",
          "/api/v1/debt-links/*", "/api/v1/payment-qr/*"})
        routes_.add("*", QString::fromLatin1(pattern), A::signedIn, debts);
    // This route serves the demo debts too: create() hands its new record to debts_ when that is
    // set.
    routes_.add("POST", QStringLiteral("/api/v1/debts"), A::signedIn,
                [this](const RecordedRequest& r) { return create(r, QStringLiteral("debt"), {}); });
    routes_.add("POST", QStringLiteral("/api/v1/debts/{id}/entries"), A::signedIn, [this](const RecordedRequest& r) {
        return create(r, QStringLiteral("entry"), QString::fromLatin1(r.rawPath.split('/').value(4)));
    });
    routes_.add("GET", QStringLiteral("/api/v1/debts"), A::signedIn,
                [this](const RecordedRequest& r) { return plainDebts(r); });
    routes_.add("POST", QStringLiteral("/api/v1/uploads"), A::signedIn,
                [this](const RecordedRequest& r) { return upload(r); });
    routes_.add("DELETE", QStringLiteral("/api/v1/uploads/{id}"), A::signedIn, [this](const RecordedRequest& r) {
        const QString id = QUrl::fromPercentEncoding(r.rawPath.split('/').value(4));
        // Taking the id out of uploads_ is what makes create() refuse it later as an attachment. A
        // second delete of the same id answers 404 and isn't counted.
        if (!uploads_.remove(id)) return std::optional(refusal(404, "NOT_FOUND", "No such upload."));
        ++uploadsDeleted_;
        return std::optional(Answer::envelope(nullptr, {{"message", "Upload removed."}}));
    });
    const auto friends = [this](const RecordedRequest& r) { return friends_->handle(r, viewerOf(r)); };
    for (const char* pattern : {"/api/v1/friends", "/api/v1/friends/{id}", "/api/v1/friends/requests",
                                "/api/v1/friends/requests/*", "/api/v1/users/*", "/api/v1/blocks", "/api/v1/blocks/*"})
        routes_.add("*", QString::fromLatin1(pattern), A::signedIn, friends);
    const auto shop = [this](const RecordedRequest& r) { return shop_->handle(r, viewerOf(r)); };
    for (const char* pattern : {"/api/v1/customers", "/api/v1/customers/{id}", "/api/v1/me/shop-poster.pdf"})
        routes_.add("GET", QString::fromLatin1(pattern), A::signedIn, shop);
    const auto home = [this](const RecordedRequest& r) { return home_->handle(r, world_, viewerOf(r)); };
    routes_.add("GET", QStringLiteral("/api/v1/dashboard"), A::signedIn, home);
    routes_.add("GET", QStringLiteral("/api/v1/dashboard/analytics"), A::signedIn, home);
    routes_.add("GET", QStringLiteral("/api/v1/activity"), A::signedIn,
                [this](const RecordedRequest& r) { return activity_->handle(r, world_, viewerOf(r)); });
    const auto notifications = [this](const RecordedRequest& r) {
        // Runs before the request is handled, so that an event put into world_.notifications, such
        // as the one from claim(), can be part of this very answer.
        notifications_->deliver(world_);
        return notifications_->handle(r, viewerOf(r));
    };
    for (const char* pattern : {"/api/v1/notifications", "/api/v1/notifications/*", "/api/v1/me/notification-settings",
                                "/api/v1/me/devices", "/api/v1/home-banners", "/api/v1/home-banners/*"})
        routes_.add("*", QString::fromLatin1(pattern), A::signedIn, notifications);
    routes_.add("GET", QStringLiteral("/api/v1/reports/*"), A::signedIn,
                [this](const RecordedRequest& r) -> std::optional<Answer> {
                    if (!reports_) return std::nullopt;
                    return reports_->handle(r, viewerOf(r));
                });
    routes_.add("GET", QStringLiteral("/api/v1/files/{name}"), A::signedIn,
                [this](const RecordedRequest& r) { return file(r); });
}

std::optional<Answer> ProductApi::handle(const RecordedRequest& r) {
    // With requireToken off, each request counts as signed in, with or without a bearer.
    const bool signedIn = !requireToken || tokens_.contains(r.bearer());
    // Rebin's shop opens with the shop-mode offer: his open accounts are there once shop mode is on.
    if (debts_ && signedIn && viewerOf(r) == ShopRoutes::kRebin && home_->shopModeOf(ShopRoutes::kRebin))
        shop_->seedShop(ShopRoutes::kRebin);
    // The refusal passed in is what a route for signed-in users answers to a stranger.
    std::optional<Answer> a = routes_.answer(r, signedIn, refusal(401, "UNAUTHENTICATED", "Unauthenticated."));
    // Whatever no route knows is still refused to a stranger.
    if (!a && !signedIn && !r.rawPath.startsWith("/media/") && !r.rawPath.startsWith("/images/"))
        a = refusal(401, "UNAUTHENTICATED", "Unauthenticated.");
    // Localizing comes last so that refusals, including the 401 just above, are translated as
    // well.
    if (a) localize(*a, languageOf(r));
    return a;
}

// Redeems an invitation code for the viewer. The shop's code creates a pending transfer and leaves
// the debt record as it is; any other code makes the viewer the debt's other party at once.
std::optional<Answer> ProductApi::claim(const RecordedRequest& r) {
    if (!debts_) return std::nullopt;
    const auto body = r.json();
    const QString code = body && body->is_object() && (*body)["code"].is_string()
                             ? QString::fromStdString((*body)["code"].get<std::string>())
                             : QString();
    WorldInvitation* invitation = world_.invitation(code);
    // An unknown code, a claimed one and one whose debt can't be found all leave this null and
    // share one refusal.
    StoredDebt* stored = invitation && !invitation->claimed ? world_.find(invitation->debtId) : nullptr;
    if (!stored) return refusal(404, "INVITE_NOT_FOUND", "This invite code is not valid any more.");
    const qint64 viewer = viewerOf(r);
    // The refusals come before the first change, so a failed claim neither uses up the code nor
    // adds to claimMethods.
    if (viewer == invitation->inviter) return refusal(422, "INVITE_OWN", "This invitation is your own.");
    const bool hasMethod = body && body->is_object() && body->contains("method") && (*body)["method"].is_string();
    // Each accepted claim adds one item, an empty string if the body names no method, so the list
    // stays in step with the claims.
    claimMethods.append(hasMethod ? QString::fromStdString((*body)["method"].get<std::string>()) : QString());
    // Set before the two cases part, so a code works once in either of them.
    invitation->claimed = true;
    // The shop's code came with a move of its debt to whoever brings it in: the claim is that transfer.
    if (invitation->code == WelcomeRoutes::kBusinessCode) {
        const Debt d = Debt::fromJson(JsonReader(stored->record));
        // The shop asks; the account whose place the claimer takes is the deleted one the debt was with.
        const PublicUser gone = PublicUser::fromJson(JsonReader(world_.userJson(DemoWorld::kDeletedAccount)));
        // The transfer's id is built from the debt's: a debt debt_7 would give trf_claim_debt_7.
        // Since a code can be claimed once, the same claim can't produce that id twice.
        const DebtTransfer t =
            pendingTransferOf(d, QStringLiteral("trf_claim_") + d.id, world_.person(invitation->inviter), gone,
                              world_.person(viewer), AppClock::now());
        world_.transfers.push_back(t.toJson());
        return Answer::envelope({{"transfer", world_.transferFor(t.toJson(), viewer)}},
                                {{"message", "The transfer is waiting for your answer."}});
    }
    // The claimer becomes the debt's other party; the debt now waits for the claimer's answer.
    Debt d = Debt::fromJson(JsonReader(stored->record));
    d.otherParty = world_.person(viewer);
    d.awaitingJoin = false;
    if (d.invitation) {
        d.invitation->state = InvitationState::claimed;
        d.invitation->claimedAt = AppClock::now();
    }
    // The other party has changed, so the version goes up to mark the record as different from
    // copies read earlier.
    d.version += 1;
    stored->record = d.toJson();
    world_.notifications.append({invitation->inviter, QStringLiteral("invite_claimed"), d.id, viewer});
    // The record is stored in one form, and debtFor() turns it into what the claimer should see.
    return Answer::envelope(world_.debtFor(*stored, viewer).toJson(),
                            {{"message", "The debt is waiting for your answer."}});
}

// Keeps the sent bytes and a thumbnail in memory under a new id, which create() later accepts in
// attachment_ids.
std::optional<Answer> ProductApi::upload(const RecordedRequest& r) {
    const auto parts = r.parts();
    if (parts.size() != 1 || parts[0].name != "file")
        return refusal(422, "VALIDATION_ERROR", "The file field is required.");
    // The counter doesn't go back on a delete, so a removed upl_1 is followed by upl_2 and ids are
    // not reused.
    QString id = QStringLiteral("upl_%1").arg(++uploadsCreated_);
    uploads_.insert(id);
    // The thumbnail starts out as the full bytes and is replaced only when scaling and saving both
    // work, so there is something to serve for either link.
    UploadedPhoto kept{parts[0].data, parts[0].data};
    // Only a whole JPEG or PNG is drawn smaller; other bytes (a few that merely start like a JPEG) are served as
    // they came.
    const QByteArray& sent = parts[0].data;
    const bool picture = sent.size() > 256 && (sent.startsWith("\xFF\xD8\xFF") || sent.startsWith("\x89PNG"));
    // Bytes that look like a picture but can't be decoded give a null image and are kept as sent.
    // A picture no wider than kDemoThumbWidth is not scaled, so nothing gets enlarged.
    if (const QImage image = picture ? QImage::fromData(sent) : QImage();
        !image.isNull() && image.width() > kDemoThumbWidth) {
        QByteArray small;
        QBuffer buffer(&small);
        buffer.open(QIODevice::WriteOnly);
        if (image.scaledToWidth(kDemoThumbWidth, Qt::SmoothTransformation).save(&buffer, "JPEG", 85))
            kept.thumbnail = small;
    }
    uploadedPhotos_.insert(id, kept);
    // These are the values for running without an origin; the block below replaces the links and
    // the expiry when signed ones can be made.
    json answer = {{"upload_id", id.toStdString()},
                   {"url", "https://files.example.invalid/" + id.toStdString()},
                   {"thumbnail_url", nullptr},
                   {"urls_expire_at", nullptr}};
    // Without an origin (in process) nothing could fetch them.
    if (const auto s = signedDemoPhoto(id, AppClock::now() + std::chrono::seconds(kDemoPhotoTtlSeconds))) {
        answer["url"] = s->url.toStdString();
        answer["thumbnail_url"] = s->thumbnailUrl.toStdString();
        answer["urls_expire_at"] = s->expires.toIsoUtc().toStdString();
    }
    return Answer::envelope(answer, json::object(), 201);
}

std::optional<Answer> ProductApi::uploadedPhoto(const RecordedRequest& r) const {
    // For /media/photos/upl_1_t.jpg piece 3 is upl_1_t.jpg. Taking off .jpg and then _t leaves the
    // id upl_1 and asks for the thumbnail; upl_1.jpg asks for the full picture.
    QByteArray name = r.rawPath.split('/').value(3);
    if (!name.endsWith(".jpg")) return std::nullopt;
    name.chop(4);
    const bool thumbnail = name.endsWith("_t");
    if (thumbnail) name.chop(2);
    const auto it = uploadedPhotos_.constFind(QUrl::fromPercentEncoding(name));
    if (it == uploadedPhotos_.cend()) return std::nullopt;
    // Since the image loader sends no bearer, the signature in the link is what grants access
    // here. It is checked only for a known photo.
    if (!validPhotoSignature(r))
        return Answer::error(403, {{"success", false}, {"code", "FORBIDDEN"}, {"message", "Request has expired."}});
    return jpegAnswer(thumbnail ? it->thumbnail : it->full);
}

std::optional<Answer> ProductApi::plainDebts(const RecordedRequest& r) {
    return pageOf(
        listSize,
        [](qint64 i) {
            // The index counts from 0 and the ids from 1, so the first item is debt_1.
            return json{{"id", "debt_" + std::to_string(i + 1)}, {"version", 1}};
        },
        r);
}

// The Accept header picks the format: CSV when it starts with text/csv, otherwise PDF. The name
// matters only when it is "missing", which lets a test ask for a 404.
std::optional<Answer> ProductApi::file(const RecordedRequest& r) {
    const QByteArray accept = r.header("accept").value_or("");
    const QByteArray name = r.rawPath.split('/').value(4);
    if (name == "missing") return refusal(404, "NOT_FOUND", "No such file.");
    Answer a;
    if (accept.startsWith("text/csv")) {
        a.headers = {{"Content-Type", "text/csv; charset=utf-8"}};
        a.body = "id,amount\n1,100\n";
    } else {
        a.headers = {{"Content-Type", "application/pdf"}};
        // Just the first and last lines are PDF; the 4096 bytes between them are filler. The body
        // is 9 + 4096 + 7 = 4112 bytes long, enough to test a download but not to display.
        a.body = QByteArray("%PDF-1.4\n") + QByteArray(4096, '\x01') + "\n%%EOF\n";
    }
    return a;
}

// Returns the reason a new debt can't be made, or nullopt when it may go ahead. create() calls it
// before taking a new id.
std::optional<Answer> ProductApi::debtRefusal(const json& body, qint64 maker) {
    if (refuseNextDebt) {
        // A test sets this to force one refusal. The code is copied before the reset, and the next
        // debt is judged normally again.
        const QString code = *refuseNextDebt;
        refuseNextDebt.reset();
        json meta = json::object();
        if (code == u"LENDING_LIMIT_REACHED") meta = {{"used", 10}, {"limit", 10}, {"plan", "Free"}};
        if (code == u"SCHEDULE_TOTAL_MISMATCH") meta = {{"difference", Money(1000, Currency::iqd).toJson()}};
        return Answer::error(403, {{"success", false},
                                   {"code", code.toStdString()},
                                   {"message", "You reached the lending limit of your plan."},
                                   {"meta", meta}});
    }
    // Friendship is checked only against the demo world. A debt with an invitee_label skips the
    // check, as that person has yet to join.
    if (auto id = body.find("counterparty_id"); debts_ && id != body.end() && !body.contains("invitee_label")) {
        if (!id->is_number_integer() || !world_.areFriends(maker, id->get<qint64>()))
            return refusal(422, "NOT_FRIENDS", "You can only record debts with friends.");
    }
    if (body.value("type", std::string()) == "installment" && body.contains("schedule") &&
        body["schedule"].is_array()) {
        const Currency currency =
            Currency::fromCode(QString::fromStdString(body.value("currency", std::string("IQD"))));
        // An amount must be a string that parses in the debt's currency. A JSON number or
        // unreadable text counts as 0, which normally shows up as a mismatch below.
        const auto minor = [&](const json& v) {
            return v.is_string()
                       ? AmountInput::parse(QString::fromStdString(v.get<std::string>()), currency).value_or(0)
                       : 0;
        };
        qint64 allocated = 0;
        for (const auto& row : body["schedule"])
            allocated += row.is_object() && row.contains("amount") ? minor(row["amount"]) : 0;
        // The rows must add up to the total less the down payment. With total 100000, down payment
        // 20000 and rows of 40000 and 30000, financed is 80000 and allocated 70000, so the
        // difference is 10000. It is negative when the rows add up to too much.
        const qint64 financed = minor(body.value("total", json("0"))) - minor(body.value("down_payment", json("0")));
        if (allocated != financed) {
            return Answer::error(422, {{"success", false},
                                       {"code", "SCHEDULE_TOTAL_MISMATCH"},
                                       {"message", "The installments do not add up to the amount financed."},
                                       {"meta", {{"difference", Money(financed - allocated, currency).toJson()}}}});
        }
    }
    return std::nullopt;
}

// Creates a debt or an entry, depending on kind; debtId is used for entries only. Uploads named in
// the body must already exist.
std::optional<Answer> ProductApi::create(const RecordedRequest& r, const QString& kind, const QString& debtId) {
    const QString key = QString::fromUtf8(r.header("idempotency-key").value_or(""));
    // The bearer is part of the key, so two sessions that happen to send the same idempotency key
    // don't get each other's answers.
    const auto stored = qMakePair(r.bearer(), key);
    // A repeat returns the first answer without creating anything or comparing the bodies. The
    // answer was stored before handle() localized it, so a repeat is localized for its own
    // request.
    if (!key.isEmpty() && idempotent_.contains(stored)) {
        ++replays_;
        return idempotent_.value(stored);
    }
    auto body = r.json();
    if (!body || !body->is_object()) return refusal(422, "VALIDATION_ERROR", "The body must be a JSON object.");
    if (auto ids = body->find("attachment_ids"); ids != body->end()) {
        if (!ids->is_array()) return refusal(422, "VALIDATION_ERROR", "attachment_ids must be a list.");
        for (const auto& id : *ids)
            if (!id.is_string() || !uploads_.contains(QString::fromStdString(id.get<std::string>())))
                return refusal(422, "INVALID_UPLOADS", "Some photos are no longer available.");
    }
    Answer a;
    const qint64 maker = viewerOf(r);
    if (kind == QLatin1String("debt")) {
        // Refusing before the counter moves means a refused debt uses up no id.
        if (auto refused = debtRefusal(*body, maker)) return refused;
        json record = createdDebtRecord(*body, QStringLiteral("debt_new_%1").arg(++debtsCreated_), &world_, maker);
        // The code takes its number from the debt just made, padded to three digits: debt_new_7
        // gets KV-INV007, and the thousandth gets KV-INV1000, since the width is a minimum.
        if (body->contains("invitee_label")) {
            // An invited person joins through a link the creator sends them.
            const QString code = QStringLiteral("KV-INV%1").arg(debtsCreated_, 3, 10, QLatin1Char('0'));
            const QString url = QStringLiteral("https://kivora.example/i/") + code;
            const QString label = QString::fromStdString(body->value("invitee_label", std::string()));
            record["invitation"] = {
                {"state", "pending"},
                {"label", label.toStdString()},
                {"code", code.toStdString()},
                {"url", url.toStdString()},
                {"share_text",
                 say(languageOf(r),
                     composeSentence(QStringLiteral("I recorded a debt with you on Kivora. Open it here: %1"), {url}))
                     .toStdString()},
                {"is_expired", false}};
        }
        // An installment plan's own rows, as the creator adjusted them, are its installments; its payments go
        // toward them.
        if (body->value("type", std::string()) == "installment" && body->contains("schedule") &&
            (*body)["schedule"].is_array()) {
            const Currency currency =
                Currency::fromCode(QString::fromStdString(body->value("currency", std::string("IQD"))));
            QList<ScheduleItem> rows;
            for (const auto& row : (*body)["schedule"]) {
                // The rows skipped here are ones debtRefusal() counted as 0, so the plan kept
                // still adds up to the amount financed.
                if (!row.is_object() || !row.contains("amount") || !row["amount"].is_string()) continue;
                ScheduleItem item;
                item.dueDate =
                    QDate::fromString(QString::fromStdString(row.value("due_date", std::string())), Qt::ISODate);
                item.amount =
                    AmountInput::parse(QString::fromStdString(row["amount"].get<std::string>()), currency).value_or(0);
                rows.append(item);
            }
            // Rows keep the order they were sent in and are not sorted by date, so the first one
            // sent decides next_due_date.
            world_.plans.insert(QString::fromStdString(record["id"].get<std::string>()), rows);
            // The plan is next due on its first row.
            if (!rows.isEmpty() && rows.first().dueDate.isValid())
                record["next_due_date"] = isoDate(rows.first().dueDate).toStdString();
        }
        // The invitation and next_due_date are already on the record by now, so the ledger and the
        // answer both get them.
        if (debts_) debts_->added(record, maker);
        a = Answer::envelope(record, {{"message", "Debt created."}}, 201);
    } else {
        // This hides the outer stored, which is the idempotency key pair. Here it is the debt, and
        // null when the demo debts are off, in which case the ledger rules below are skipped.
        StoredDebt* stored = debts_ ? world_.find(debtId) : nullptr;
        // A debt the maker may not see is answered like one that doesn't exist.
        if (debts_ && (!stored || !world_.sees(*stored, maker))) return refusal(404, "NOT_FOUND", "No such debt.");
        const json seen = stored ? world_.debtFor(*stored, maker).toJson() : json();
        // The entry's number is taken before the rules are checked, so a refused entry leaves a
        // gap in the ids.
        json record = createdEntryRecord(*body, QStringLiteral("entry_%1").arg(++entriesCreated_), debtId,
                                         stored ? &seen : nullptr, &world_, maker);
        if (stored) {
            // The ledger's rules: a read-only debt takes nothing, a payment (with its discount) at most what is
            // left, and an entry counts at once unless the debt's rules make it wait for the other party.
            const Debt d = world_.debtFor(*stored, maker);
            // Missing permissions are treated as read-only too, and this also guards the use of
            // d.permissions further down.
            if (!d.permissions || d.permissions->readOnlyReason)
                return refusal(409, "DEBT_READ_ONLY", "This debt can no longer be changed.");
            const Entry e = Entry::fromJson(JsonReader(record));
            const qint64 total = e.amount.amount + (e.discountAmount ? e.discountAmount->amount : 0);
            // With 1000 left, a payment of 900 with a discount of 100 passes, while 950 with the
            // same discount is refused and told the maximum is 1000. Charges have no such limit.
            if (e.kind == EntryKind::payment && total > d.balance.remaining.amount) {
                return Answer::error(422, {{"success", false},
                                           {"code", "AMOUNT_EXCEEDS_REMAINING"},
                                           {"message", "There is not that much left to pay."},
                                           {"meta", {{"max", d.balance.remaining.toJson()}}}});
            }
            const NeedsApproval& n = d.permissions->needsApproval;
            const bool received = body->value("direction", std::string()) == "i_received";
            // A charge follows the rule for its direction, and a direction that is missing or
            // unknown is treated as given. Where the debt sets no rule for that direction, the
            // charge waits.
            const bool waits = e.kind == EntryKind::payment
                                   ? n.payment
                                   : (received ? n.chargeIReceived : n.chargeIGave).value_or(true);
            if (!waits) {
                // An entry that needn't wait is marked confirmed straight away, and its
                // permissions are reset to the defaults in place of those it was created with.
                record["status"] = "confirmed";
                record["auto_accepted"] = true;
                record["permissions"] = EntryPermissions().toJson();
            }
            // A charge's direction is the maker's own words.
            if (e.kind == EntryKind::charge && body->contains("direction"))
                record["direction"] = received ? "in" : "out";
        }
        if (debts_) debts_->addedEntry(debtId, record, maker);
        // The balance is worked out after the entry has been added so that it counts. The pointer
        // from before addedEntry() is used again here, so that call must not move the stored debt.
        if (stored) recomputeBalance(*stored);
        a = Answer::envelope(record, {{"message", "Entry recorded."}, {"meta", {{"debt_version", 2}}}}, 201);
    }
    // Refusals return earlier and are not kept, so a request that failed can be sent again with
    // the same key and is judged afresh.
    if (!key.isEmpty()) idempotent_.insert(stored, a);
    return a;
}

}  // namespace fake_api
