#include "app/features/outbox/data/repository_outbox_api.h"

#include "app/core/network/api_path.h"

using json = nlohmann::ordered_json;

namespace {

// "data" exactly as sent; reading it is the caller's.
Decoder<std::optional<json>> rawData() {
    return [](const std::optional<json>& data) { return data; };
}

bool isRecord(const std::optional<json>& data) {
    if (!data || !data->is_object()) return false;
    auto it = data->find("id");
    return it != data->end() && it->is_string();
}

}  // namespace

QCoro::Task<OutboxResult> RepositoryOutboxApi::send(OutboxItem item, QStringList uploadIds) {
    // The id travels as a header value: only our own canonical form is ever sent.
    if (!isCanonicalUuid(item.id)) throw std::invalid_argument("Not an outbox item id");
    json body = item.payload;
    if (!uploadIds.isEmpty()) {
        json ids = json::array();
        for (const auto& id : uploadIds) ids.push_back(id.toStdString());
        body["attachment_ids"] = ids;
    }
    QString path;
    if (item.kind == OutboxKind::createDebt) {
        path = QStringLiteral("/debts");
    } else {
        if (!item.debtId) throw std::invalid_argument("An entry without its debt");
        path = apiPath({QStringLiteral("debts"), *item.debtId, QStringLiteral("entries")});
    }
    PostOptions options;
    options.body = body;
    options.headers.set("Idempotency-Key", item.id.toLatin1());
    OutboxResult result;
    result.kind = item.kind;
    bool delivered = false;
    try {
        auto answer = co_await client_->post<std::optional<json>>(path, rawData(), options);
        if (isRecord(answer.data)) result.data = answer.data;
        result.message = answer.message;
        result.meta = answer.meta;
        delivered = true;
    } catch (const ApiException& e) {
        // Only a 2xx answer gives "INVALID_RESPONSE" without a status (every refusal carries its status): the
        // server took the write, so it must not be posted again.
        if (e.code() != ApiException::kInvalidResponse || e.statusCode()) throw;
    }
    if (!delivered) {
        result = OutboxResult{item.kind, std::nullopt, std::nullopt, std::nullopt};
    }
    co_return result;
}

QCoro::Task<QString> RepositoryOutboxApi::upload(QString path) {
    if (files_ && !files_->isOwnPhoto(path)) throw FileSystemError("Not a photo of the outbox");
    auto answer = co_await client_->upload<QString>(
        QStringLiteral("/uploads"), Decode::object([](const JsonReader& r) { return r.text("upload_id"); }),
        QStringLiteral("file"), path, QStringLiteral("photo.jpg"));
    co_return answer.data;
}
