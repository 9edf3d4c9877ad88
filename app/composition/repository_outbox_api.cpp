#include "app/composition/repository_outbox_api.h"

using json = nlohmann::ordered_json;

namespace {

template <typename T>
void take(OutboxResult& result, const ApiResponse<T>& answer) {
    result.data = answer.data.toJson();
    result.message = answer.message;
    result.meta = answer.meta;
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
    if (item.kind != OutboxKind::createDebt && !item.debtId) throw std::invalid_argument("An entry without its debt");
    OutboxResult result;
    result.kind = item.kind;
    try {
        if (item.kind == OutboxKind::createDebt) take(result, co_await debts_->create(std::move(body), item.id));
        else take(result, co_await debts_->recordEntry(*item.debtId, std::move(body), item.id));
    } catch (const ApiException& e) {
        // Only a 2xx answer gives "INVALID_RESPONSE" without a status (every refusal carries its status): the
        // server took the write, so it must not be posted again.
        if (e.code() != ApiException::kInvalidResponse || e.statusCode()) throw;
        result = OutboxResult{item.kind, std::nullopt, std::nullopt, std::nullopt};
    }
    co_return result;
}

QCoro::Task<QString> RepositoryOutboxApi::upload(QString path) {
    if (files_ && !files_->isOwnPhoto(path)) throw FileSystemError("Not a photo of the outbox");
    co_return (co_await uploads_->upload(std::move(path))).uploadId;
}
