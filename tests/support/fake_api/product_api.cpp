#include "tests/support/fake_api/product_api.h"

#include "tests/support/fake_api/friends_routes.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QUrlQuery>

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace fake_api {

using json = nlohmann::ordered_json;

ProductApi::ProductApi(FakeApiServer& server) {
    server.setHandler([this](const RecordedRequest& r) { return handle(r); });
}

ProductApi::~ProductApi() {
    if (setOrigin_) setDemoMediaOrigin({});
}

void ProductApi::setOrigin(const QString& origin) {
    setDemoMediaOrigin(origin);
    setOrigin_ = true;
    welcome_.setOrigin(origin);
    prepareDemoMedia();
}

QByteArray demoAvatarPng() {
    QImage image(96, 96, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 96);
    sky.setColorAt(0, QColor(0x7f, 0xb8, 0xe8));
    sky.setColorAt(1, QColor(0x00, 0x3c, 0x67));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xdc, 0xc2));
    painter.drawEllipse(QRectF(30, 18, 36, 36));  // head
    painter.drawEllipse(QRectF(14, 58, 68, 60));  // shoulders
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::optional<Answer> ProductApi::handle(const RecordedRequest& r) {
    if (auto a = auth_->handle(r)) return a;
    // Pictures are public: the image loader never sends a bearer.
    if (auto a = mediaAnswer(r)) return a;
    if (auto a = welcome_.handle(r)) return a;
    if (requireToken && !tokens_.contains(r.bearer())) return refusal(401, "UNAUTHENTICATED", "Unauthenticated.");
    const QByteArray& p = r.rawPath;
    if (debts_)
        if (auto a = debts_->handle(r)) return a;
    if (debtWrites_)
        if (auto a = debtWrites_->handle(r)) return a;
    if (r.method == "POST" && p == "/api/v1/debts") return create(r, QStringLiteral("debt"), {});
    if (r.method == "POST" && FakeApiServer::matches(QStringLiteral("/api/v1/debts/{id}/entries"), p))
        return create(r, QStringLiteral("entry"), QString::fromLatin1(p.split('/').value(4)));
    if (r.method == "POST" && p == "/api/v1/uploads") {
        const auto parts = r.parts();
        if (parts.size() != 1 || parts[0].name != "file")
            return refusal(422, "VALIDATION_ERROR", "The file field is required.");
        QString id = QStringLiteral("upl_%1").arg(++uploadsCreated_);
        uploads_.insert(id);
        return Answer::envelope({{"upload_id", id.toStdString()},
                                 {"url", "https://files.example.invalid/" + id.toStdString()},
                                 {"thumbnail_url", nullptr},
                                 {"urls_expire_at", nullptr}},
                                json::object(), 201);
    }
    if (r.method == "DELETE" && FakeApiServer::matches(QStringLiteral("/api/v1/uploads/{id}"), p)) {
        const QString id = QUrl::fromPercentEncoding(p.split('/').value(4));
        if (!uploads_.remove(id)) return refusal(404, "NOT_FOUND", "No such upload.");
        ++uploadsDeleted_;
        return Answer::envelope(nullptr, {{"message", "Upload removed."}});
    }
    if (r.method == "GET" && p == "/api/v1/debts") {
        qint64 page = std::max<qint64>(1, queryValue(r, QStringLiteral("page")).toLongLong());
        qint64 per = queryValue(r, QStringLiteral("per_page")).toLongLong();
        if (per <= 0) per = 20;
        json items = json::array();
        for (qint64 i = (page - 1) * per; i < std::min<qint64>(listSize, page * per); ++i)
            items.push_back({{"id", "debt_" + std::to_string(i + 1)}, {"version", 1}});
        qint64 last = std::max<qint64>(1, (listSize + per - 1) / per);
        return Answer::envelope(items, {{"meta", {{"pagination",
                                                   {{"current_page", page}, {"per_page", per},
                                                    {"total", listSize}, {"last_page", last}}}}}});
    }
    if (auto friends = friendsAnswer(r)) return friends;
    if (auto home = home_->handle(r, auth_->accountOf(r.bearer()))) return home;
    if (auto activity = activity_->handle(r)) return activity;
    if (r.method == "GET" && FakeApiServer::matches(QStringLiteral("/api/v1/files/{name}"), p)) {
        const QByteArray accept = r.header("accept").value_or("");
        const QByteArray name = p.split('/').value(4);
        if (name == "missing") return refusal(404, "NOT_FOUND", "No such file.");
        Answer a;
        if (accept.startsWith("text/csv")) {
            a.headers = {{"Content-Type", "text/csv; charset=utf-8"}};
            a.body = "id,amount\n1,100\n";
        } else {
            a.headers = {{"Content-Type", "application/pdf"}};
            a.body = QByteArray("%PDF-1.4\n") + QByteArray(4096, '\x01') + "\n%%EOF\n";
        }
        return a;
    }
    return std::nullopt;
}

std::optional<Answer> ProductApi::create(const RecordedRequest& r, const QString& kind, const QString& debtId) {
    const QString key = QString::fromUtf8(r.header("idempotency-key").value_or(""));
    const auto stored = qMakePair(r.bearer(), key);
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
    if (kind == QLatin1String("debt")) {
        const json record = createdDebtRecord(*body, QStringLiteral("debt_new_%1").arg(++debtsCreated_));
        if (debts_) debts_->added(record);
        a = Answer::envelope(record, {{"message", "Debt created."}}, 201);
    } else {
        const json* debt = debts_ ? debts_->debt(debtId) : nullptr;
        if (debts_ && !debt) return refusal(404, "NOT_FOUND", "No such debt.");
        const json record = createdEntryRecord(*body, QStringLiteral("entry_%1").arg(++entriesCreated_), debtId, debt);
        if (debts_) debts_->addedEntry(debtId, record);
        a = Answer::envelope(record, {{"message", "Entry recorded."}, {"meta", {{"debt_version", 2}}}}, 201);
    }
    if (!key.isEmpty()) idempotent_.insert(stored, a);
    return a;
}

}  // namespace fake_api
