/*
 * Takes queued writes from the store to the server, one claimed item at a time. run and sendNow
 * claim an item and hand it to send, which uploads its photos, posts the payload and removes the
 * row. A failure ends as a retry, a stop or a refusal, and the row is updated to match before the
 * attempt is returned. The claim goes along to each store call, since these updates apply only
 * while the row still carries it.
 */
#include "app/core/outbox/application/outbox_sync.h"

#include "framework/async/detach.h"

#include <QDebug>
#include <QRandomGenerator>
#include <cmath>

using namespace std::chrono;

std::optional<QString> OutboxResult::recordId() const {
    if (!data || !data->is_object()) return std::nullopt;
    auto it = data->find("id");
    if (it == data->end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

const OutboxItem& attemptItem(const OutboxAttempt& attempt) {
    return std::visit([](const auto& a) -> const OutboxItem& { return a.item; }, attempt);
}

QString toString(OutboxFailure failure) {
    switch (failure) {
    case OutboxFailure::retry: return QStringLiteral("OutboxFailure.retry");
    case OutboxFailure::signedOut: return QStringLiteral("OutboxFailure.signedOut");
    case OutboxFailure::refused: return QStringLiteral("OutboxFailure.refused");
    }
    return {};
}

OutboxFailure classifyOutboxFailure(const ApiException& e) {
    if (e.isNetwork() || e.isCancelled() || !e.statusCode()) return OutboxFailure::retry;
    const int status = *e.statusCode();
    if (status == 401) return OutboxFailure::signedOut;
    if (status >= 500) return OutboxFailure::retry;
    if (status == 408 || status == 425 || status == 429) return OutboxFailure::retry;
    // A 409 with another code falls through to refused, like a 400 or 422.
    if (status == 409 && e.code() == QLatin1String("CONFLICT")) return OutboxFailure::retry;
    return OutboxFailure::refused;
}

OutboxRandom systemOutboxRandom() {
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

// n is limited to 0 to 6, so later failures keep the one-hour base. With n = 3 and a draw of 0.25,
// the base of 120000 ms is multiplied by 0.9, giving 108000 ms; a retryAfter of 180 s replaces
// that, one of 60 s does not.
milliseconds outboxBackoff(qint64 n, const OutboxRandom& random, std::optional<milliseconds> retryAfter) {
    static constexpr qint64 kBase[] = {5, 5, 30, 120, 600, 1800, 3600};
    const qint64 base = kBase[std::clamp<qint64>(n, 0, 6)] * 1000;
    const double factor = 0.8 + 0.4 * random();
    const milliseconds drawn(qint64(std::llround(double(base) * factor)));
    if (retryAfter && *retryAfter > drawn) return *retryAfter;
    return drawn;
}

OutboxSync::OutboxSync(qint64 accountId, std::shared_ptr<OutboxApi> api, std::shared_ptr<OutboxStore> store,
                       OutboxStore::Clock now, OutboxRandom random)
    : accountId_(accountId),
      api_(std::move(api)),
      store_(std::move(store)),
      now_(now ? std::move(now) : OutboxStore::Clock([] { return fw::Instant::systemNow(); })),
      random_(random ? std::move(random) : systemOutboxRandom()) {}

QCoro::Task<QList<OutboxAttempt>> OutboxSync::run(bool includeNotDue) {
    QList<OutboxAttempt> attempts;
    for (;;) {
        auto claimed = co_await store_->claimNext(accountId_, includeNotDue);
        if (!claimed) break;
        OutboxAttempt attempt = co_await send(std::move(*claimed));
        attempts.append(attempt);
        // With includeNotDue a postponed item would match the next claim at once, and going on
        // would send it in a loop. Sent and refused items no longer match, so the loop moves past
        // them.
        if (std::holds_alternative<OutboxRetry>(attempt) || std::holds_alternative<OutboxStopped>(attempt)) break;
    }
    co_return attempts;
}

QCoro::Task<std::optional<OutboxAttempt>> OutboxSync::sendNow(QString id) {
    auto claimed = co_await store_->claim(id);
    if (!claimed) co_return std::nullopt;
    co_return co_await send(std::move(*claimed));
}

QCoro::Task<OutboxAttempt> OutboxSync::send(ClaimedItem claimed) {
    // co_await is not allowed inside a catch handler, so the handlers just note what failed and
    // the store is updated after them.
    std::optional<ApiException> apiError;
    bool photoMissing = false;
    bool otherFailure = false;
    try {
        QStringList uploadIds = co_await uploadPhotos(claimed);
        OutboxResult result = co_await api_->send(claimed.item, uploadIds);
        co_await store_->complete(claimed);
        co_return OutboxSent{claimed.item, std::move(result)};
    } catch (const ApiException& e) { apiError = e; } catch (const FileSystemError&) {
        photoMissing = true;
    } catch (...) {
        qDebug().noquote() << "[kivora.outbox] send failed:" << fw::describe(std::current_exception());
        otherFailure = true;
    }
    // Recording the outcome is outside the guard: a store failure here reaches the caller, and the row stays
    // sending until its lease lapses.
    if (photoMissing) {
        ApiException e = ApiException::photoMissing();
        co_await store_->refuse(claimed, e.code(), e.message());
        co_return OutboxRefused{claimed.item, e};
    }
    if (otherFailure || !apiError) co_return co_await retry(claimed, ApiException::invalidResponse());
    const ApiException& e = *apiError;
    // The upload ids are dropped and the paths kept, so the next attempt uploads each photo again.
    if (e.code() == QLatin1String("INVALID_UPLOADS") && !claimed.item.photos.isEmpty()) {
        QList<OutboxPhoto> bare;
        for (const auto& p : claimed.item.photos) bare.append(OutboxPhoto{p.path, std::nullopt, std::nullopt});
        co_await store_->savePhotos(claimed, bare);
        co_return co_await retry(claimed, e);
    }
    switch (classifyOutboxFailure(e)) {
    case OutboxFailure::retry:
        // With attempts at 4 a 503 is still retried (5 < 6); at 5 it leaves the switch and is
        // refused. A failure without a status is retried at any count.
        if (!e.statusCode() || claimed.item.attempts + 1 < kServerRetryLimit) co_return co_await retry(claimed, e);
        break;
    // release leaves attempts alone, so a refused sign-in does not use up a try.
    case OutboxFailure::signedOut: co_await store_->release(claimed); co_return OutboxStopped{claimed.item};
    case OutboxFailure::refused: break;
    }
    co_await store_->refuse(claimed, e.code(), e.message());
    co_return OutboxRefused{claimed.item, e};
}

QCoro::Task<QStringList> OutboxSync::uploadPhotos(ClaimedItem claimed) {
    QList<OutboxPhoto> photos = claimed.item.photos;
    for (int i = 0; i < photos.size(); ++i) {
        const fw::Instant now = now_();
        const OutboxPhoto& p = photos[i];
        // An upload 71999 s old is reused; at 72000 s, or without a known time, the photo is
        // uploaded again.
        if (p.uploadId && p.uploadedAt && (now - *p.uploadedAt) < seconds(kPhotoReuseSeconds)) continue;
        QString id = co_await api_->upload(p.path);
        photos[i] = OutboxPhoto{p.path, id, now_()};
        // Saved after each photo, so a failure on the third leaves the first two for the next
        // attempt to reuse. The lease is renewed too, as several uploads could outlast it.
        co_await store_->savePhotos(claimed, photos);
        co_await store_->extendLease(claimed);
    }
    QStringList ids;
    for (const auto& p : photos) ids.append(p.uploadId.value_or(QString()));
    co_return ids;
}

QCoro::Task<OutboxAttempt> OutboxSync::retry(ClaimedItem claimed, ApiException error) {
    std::optional<milliseconds> after;
    if (error.retryAfter()) after = duration_cast<milliseconds>(*error.retryAfter());
    // attempts does not count this failure yet, hence the + 1: a first failure waits about 4 to 6
    // s.
    const fw::Instant next = now_() + outboxBackoff(claimed.item.attempts + 1, random_, after);
    co_await store_->retryLater(claimed, next);
    co_return OutboxRetry{claimed.item, error};
}
