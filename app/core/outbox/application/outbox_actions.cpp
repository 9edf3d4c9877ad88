/*
 * Sends a write to the server, either directly or by way of a stored outbox row. The row is used
 * when the write may be queued and there is both a store and an account, and it is saved before
 * the first attempt, so what is not delivered waits for sync or tryAgain. Delivered items pass
 * through sent, which removes their files and tells the sink. One sync run is active at a time,
 * and calls made meanwhile join it.
 */
#include "app/core/outbox/application/outbox_actions.h"

#include "framework/platform/app_clock.h"

#include <stdexcept>

using json = nlohmann::ordered_json;

OutboxActions::OutboxActions(OutboxActionsDeps deps) : deps_(std::move(deps)) {
    if (!deps_.now) deps_.now = [] { return AppClock::now(); };
}

// Store and account are asked for anew at each call; null means that one of them is absent and
// nothing can be sent from the queue.
std::shared_ptr<OutboxSync> OutboxActions::makeSync() const {
    auto store = deps_.store ? deps_.store() : nullptr;
    auto account = deps_.accountId ? deps_.accountId() : std::nullopt;
    if (!store || !account) return nullptr;
    return std::make_shared<OutboxSync>(*account, deps_.api(deps_.files), store, deps_.now, deps_.random);
}

QCoro::Task<Outboxed> OutboxActions::write(OutboxDisplay display, OutboxKind kind, json body,
                                           QList<OutboxPhotoInput> photos, std::optional<QString> debtId,
                                           bool queueable) {
    // A write that may not be queued gets no store, which leads it to the direct path below.
    std::shared_ptr<OutboxStore> store = queueable && deps_.store ? deps_.store() : nullptr;
    const auto account = deps_.accountId ? deps_.accountId() : std::nullopt;
    OutboxItem item;
    item.id = newOutboxId();
    item.createdAt = item.nextAttemptAt = deps_.now();
    item.accountId = account.value_or(0);
    item.kind = kind;
    item.debtId = debtId;
    item.payload = std::move(body);
    item.display = std::move(display);
    item.status = OutboxStatus::queued;
    if (store) item.photos = deps_.files->keep(item.id, photos, item.createdAt);

    if (!store || !account) {
        // On this path a failure goes straight to the caller and no row is left behind.
        OutboxResult result = co_await sendDirect(item, photos);
        sent(OutboxSent{item, result});
        co_return SentNow{std::move(result)};
    }

    co_await store->add(item);
    // Without a network check the network counts as present, and sending is tried.
    if (deps_.hasNetwork && !deps_.hasNetwork()) co_return Queued{};
    auto sync = makeSync();
    if (!sync) co_return Queued{};
    std::optional<OutboxAttempt> attempt = co_await sync->sendNow(item.id);
    if (!attempt) co_return Queued{};
    // A refusal is final here: the row and its files are discarded and the error is thrown, as a
    // direct send would do.
    if (auto* refused = std::get_if<OutboxRefused>(&*attempt)) {
        ApiException error = refused->error;
        co_await discard(item.id);
        throw error;
    }
    if (auto* delivered = std::get_if<OutboxSent>(&*attempt)) {
        sent(*delivered);
        co_return SentNow{delivered->result};
    }
    // Any other outcome leaves the row in place and is reported as queued.
    co_return Queued{};
}

QCoro::Task<OutboxResult> OutboxActions::sendDirect(OutboxItem item, QList<OutboxPhotoInput> photos) {
    auto api = deps_.api(nullptr);
    // Photos the photo queue has not uploaded yet go up first: the write never leaves one out silently.
    QStringList uploadIds;
    // Uploads run one after another, so the ids keep the order of the photos: one with id "7"
    // followed by one without gives "7" and then the new id.
    for (const auto& p : photos) {
        if (p.uploadId) {
            uploadIds.append(*p.uploadId);
        } else {
            QString uploaded = co_await api->upload(p.localPath);
            uploadIds.append(uploaded);
        }
    }
    co_return co_await api->send(item, uploadIds);
}

// Unlike write, this hands a refusal back as the attempt and does not discard the row.
QCoro::Task<std::optional<OutboxAttempt>> OutboxActions::tryAgain(QString id) {
    auto sync = makeSync();
    if (!sync) co_return std::nullopt;
    auto attempt = co_await sync->sendNow(id);
    if (attempt)
        if (auto* delivered = std::get_if<OutboxSent>(&*attempt)) sent(*delivered);
    co_return attempt;
}

QCoro::Task<bool> OutboxActions::discard(QString id) {
    auto store = deps_.store ? deps_.store() : nullptr;
    if (!store) co_return false;
    // The files go only after the store has confirmed the discard; otherwise the row could still
    // need them.
    if (!co_await store->discard(id)) co_return false;
    deps_.files->remove(id);
    co_return true;
}

// Joiners wait on done. Whatever ends the run (an answer, a throw, its frame going) ends their wait.
struct OutboxActions::Run {
    fw::Completer<bool> done;
    ~Run() { done.fail(std::make_exception_ptr(std::runtime_error("the outbox run ended without an answer"))); }
};

QCoro::Task<void> OutboxActions::sync(bool includeNotDue) {
    if (auto running = inFlight_.lock()) {
        // Asks the active run for one more pass that includes items not yet due.
        if (includeNotDue) pendingNow_ = true;
        fw::Completer<bool> done = running->done;
        // The joiner keeps the completer but lets go of the run. Holding it would keep ~Run from
        // ending the wait if the run's frame is destroyed.
        running.reset();
        co_await done.wait();
        co_return;
    }
    // A run touches this object after every step: it keeps it until the run ends.
    auto self = shared_from_this();
    auto run = std::make_shared<Run>();
    inFlight_ = run;
    std::exception_ptr failure;
    bool flag = includeNotDue;
    try {
        for (;;) {
            // Cleared before the pass, so a request arriving during it is noticed afterwards. If
            // sync(true) joins a run begun with false, a second pass follows with true.
            pendingNow_ = false;
            co_await runOnce(flag);
            if (!pendingNow_) break;
            flag = true;
        }
    } catch (...) { failure = std::current_exception(); }
    // Cleared before the joiners are answered, so one that calls sync again starts a new run
    // instead of joining this finished one.
    inFlight_.reset();
    pendingNow_ = false;
    if (failure) {
        run->done.fail(failure);
        std::rethrow_exception(failure);
    }
    run->done.complete(true);
}

QCoro::Task<void> OutboxActions::runOnce(bool includeNotDue) {
    auto sync = makeSync();
    // With no store or account the pass ends quietly, and joiners see a success.
    if (!sync) co_return;
    const QList<OutboxAttempt> attempts = co_await sync->run(includeNotDue);
    for (const auto& a : attempts)
        if (auto* delivered = std::get_if<OutboxSent>(&a)) sent(*delivered);
}

QCoro::Task<std::optional<fw::Instant>> OutboxActions::nextDue() {
    auto store = deps_.store ? deps_.store() : nullptr;
    auto account = deps_.accountId ? deps_.accountId() : std::nullopt;
    if (!store || !account) co_return std::nullopt;
    co_return co_await store->nextDue(*account);
}

void OutboxActions::sent(const OutboxSent& s) const {
    deps_.files->remove(s.item.id);
    std::optional<QString> debtId = s.item.debtId;
    if (s.result.decoded() && deps_.sink) {
        // A new debt's id is taken from the answer, so debtChanged names the created record and
        // not the item's own debtId.
        if (s.item.kind == OutboxKind::createDebt) {
            deps_.sink->putDebt(*s.result.data);
            debtId = s.result.recordId();
        } else {
            deps_.sink->putEntry(*s.result.data);
        }
    }
    // An answer that could not be read skips the entity store but still refreshes what shows the debt.
    if (deps_.sink) deps_.sink->debtChanged(debtId);
}
