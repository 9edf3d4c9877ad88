#pragma once
// The attempts to deliver queued writes, and the app's whole retry policy (classifyOutboxFailure, outboxBackoff):
// nothing else in the app retries a server call by itself.
#include "app/core/network/api_exception.h"
#include "app/core/outbox/data/outbox_store.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>
#include <memory>
#include <variant>

// What the server gave back for a delivered write. data is the answer's decoded "data" (the created debt, or the
// created entry); none when a 2xx answer could not be read: the write was delivered all the same.
struct OutboxResult {
    OutboxKind kind = OutboxKind::createDebt;
    std::optional<nlohmann::ordered_json> data;
    std::optional<QString> message;
    std::optional<nlohmann::ordered_json> meta;

    bool decoded() const { return data.has_value(); }
    // The id of the record in data ("id"), when it has one.
    std::optional<QString> recordId() const;
};

// The sender. send posts the item's payload (plus "attachment_ids" when there are upload ids) with the item's id
// as its idempotency key; server and transport failures are ApiException. upload fails with FileSystemError
// when the file cannot be opened.
class OutboxApi {
public:
    virtual ~OutboxApi() = default;
    virtual QCoro::Task<OutboxResult> send(OutboxItem item, QStringList uploadIds) = 0;
    virtual QCoro::Task<QString> upload(QString path) = 0;
};

struct OutboxSent {
    OutboxItem item;
    OutboxResult result;
};
struct OutboxRetry {
    OutboxItem item;
    ApiException error;
};
struct OutboxStopped {
    OutboxItem item;
};
struct OutboxRefused {
    OutboxItem item;
    ApiException error;
};
using OutboxAttempt = std::variant<OutboxSent, OutboxRetry, OutboxStopped, OutboxRefused>;
const OutboxItem& attemptItem(const OutboxAttempt& attempt);

enum class OutboxFailure { retry, signedOut, refused };
QString toString(OutboxFailure failure);  // "OutboxFailure.retry"

OutboxFailure classifyOutboxFailure(const ApiException& e);

// Uniform in [0, 1).
using OutboxRandom = std::function<double()>;
OutboxRandom systemOutboxRandom();
std::chrono::milliseconds outboxBackoff(qint64 n, const OutboxRandom& random,
                                        std::optional<std::chrono::milliseconds> retryAfter);

class OutboxSync {
public:
    static constexpr qint64 kPhotoReuseSeconds = 72000;  // 20 hours
    // Passing failures the server itself gave (it answered, but not yet) before the item stops retrying and is
    // shown as not sent with the last answer's message: past the backoff table's last row every wait is an hour,
    // and a waiting card would say nothing about it. Failures without an answer (no connection) never count.
    static constexpr qint64 kServerRetryLimit = 6;

    OutboxSync(qint64 accountId, std::shared_ptr<OutboxApi> api, std::shared_ptr<OutboxStore> store,
               OutboxStore::Clock now = {}, OutboxRandom random = {});

    // The account's due items, oldest first; stops after a passing failure or a refused sign-in.
    QCoro::Task<QList<OutboxAttempt>> run(bool includeNotDue);
    // One attempt on a chosen item; none when it cannot be claimed.
    QCoro::Task<std::optional<OutboxAttempt>> sendNow(QString id);

private:
    QCoro::Task<OutboxAttempt> send(ClaimedItem claimed);
    QCoro::Task<QStringList> uploadPhotos(ClaimedItem claimed);
    QCoro::Task<OutboxAttempt> retry(ClaimedItem claimed, ApiException error);

    qint64 accountId_;
    std::shared_ptr<OutboxApi> api_;
    std::shared_ptr<OutboxStore> store_;
    OutboxStore::Clock now_;
    OutboxRandom random_;
};
