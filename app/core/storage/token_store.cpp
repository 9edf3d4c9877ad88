#include "app/core/storage/token_store.h"

#include "app/core/storage/app_prefs.h"
#include "framework/async/completer.h"
#include "framework/async/detach.h"
#include "framework/async/timeout.h"

#include <QDebug>

#include <stdexcept>
#include <utility>

SecureTokenStore::SecureTokenStore(std::shared_ptr<fw::SecureStorage> storage) : storage_(std::move(storage)) {}

QCoro::Task<bool> SecureTokenStore::deleteStored() {
    try {
        co_await storage_->remove(kKey);
        co_return true;
    } catch (...) {
        qWarning().noquote() << "[kivora.session] stored token not deleted:" << fw::describe(std::current_exception());
        co_return false;
    }
}

struct SecureTokenStore::Prefetch {
    quint64 generation;
    fw::Completer<std::optional<QString>> result;
};

void SecureTokenStore::prefetch() {
    if (prefetched_) return;
    auto started = std::make_shared<Prefetch>(Prefetch{intent_->generation, {}});
    prefetched_ = started;
    auto run = [](std::shared_ptr<SecureTokenStore> store, std::shared_ptr<Prefetch> p) -> QCoro::Task<void> {
        try {
            p->result.complete(co_await store->loadNow());
        } catch (...) { p->result.fail(std::current_exception()); }
    };
    fw::detach(run(shared_from_this(), started), "[kivora.session] token prefetch");
}

QCoro::Task<std::optional<QString>> SecureTokenStore::load() {
    if (auto p = std::exchange(prefetched_, nullptr)) {
        auto result = co_await p->result.wait();
        if (p->generation == intent_->generation) co_return result;
    }
    co_return co_await loadNow();
}

QCoro::Task<std::optional<QString>> SecureTokenStore::loadNow() {
    if (prefs_ && prefs_->getBool(kClearPendingKey).value_or(false)) {
        // An earlier sign-out could not delete the token: it stays unusable until the delete succeeds.
        cached_.reset();
        intent_->stored.reset();
        if (co_await deleteStored()) {
            try {
                co_await prefs_->remove(kClearPendingKey);
            } catch (...) {
                qWarning().noquote() << "[kivora.session] pending token deletion not cleared:"
                                     << fw::describe(std::current_exception());
            }
        }
        co_return std::nullopt;
    }
    if (knownEmpty_) co_return std::nullopt;
    bool readFailed = false;
    try {
        cached_ = co_await storage_->read(kKey);
        intent_->stored = cached_;
    } catch (...) {
        qWarning().noquote() << "[kivora.session] stored token unreadable:" << fw::describe(std::current_exception());
        readFailed = true;
    }
    if (readFailed) {
        // A corrupt entry never blocks the start: it is deleted and the user signs in again.
        co_await clear();
        co_return std::nullopt;
    }
    // A copy: QCoro moves from an lvalue handed to co_return, which would empty the token in use.
    co_return std::optional<QString>(cached_);
}

bool isHeaderSafeToken(const QString& token) {
    if (token.isEmpty()) return false;
    for (QChar c : token)
        if (c.unicode() < 0x21 || c.unicode() > 0x7e) return false;
    return true;
}

namespace {
// Writes the token; when the keyring should hold something else by the time the write lands (a newer save or
// clear, or this save gave up), it puts that back. The work runs on past the save's limit.
QCoro::Task<bool> write(std::shared_ptr<fw::SecureStorage> storage, std::shared_ptr<SecureTokenStore::Intent> intent,
                        QString key, QString token) {
    co_await storage->write(key, token);
    std::optional<QString> written = token;
    while (intent->stored != written) {
        written = intent->stored;
        try {
            if (written) co_await storage->write(key, *written);
            else co_await storage->remove(key);
        } catch (...) {
            // The clear-pending marker of the save that gave up still keeps the late token from being used.
            qWarning().noquote() << "[kivora.session] late token write not undone:"
                                 << fw::describe(std::current_exception());
            break;
        }
    }
    co_return true;
}
}  // namespace

QCoro::Task<void> SecureTokenStore::save(QString token) {
    if (!isHeaderSafeToken(token))
        throw std::invalid_argument("The sign-in token holds characters a header cannot carry");
    const std::optional<QString> previous = cached_;
    const std::optional<QString> previousStored = intent_->stored;
    const quint64 generation = ++intent_->generation;
    knownEmpty_ = false;
    saved_ = true;
    intent_->stored = token;
    cached_ = token;
    std::exception_ptr failure;
    bool timedOut = false;
    try {
        // A locked keyring may wait for an unlock that never comes; the write itself runs on past the limit.
        co_await fw::withTimeout<bool>(write(storage_, intent_, kKey, token), saveLimit_, storage_);
    } catch (const fw::TimeoutError&) {
        failure = std::current_exception();
        timedOut = true;
    } catch (...) { failure = std::current_exception(); }
    if (failure) {
        // A refused sign-in leaves no token in use (unless something else replaced it meanwhile).
        if (cached_ == token) cached_ = previous;
        // Nor in the keyring, should the write land after all.
        if (intent_->generation == generation) intent_->stored = previousStored;
        // A write that lands late must not sign anyone in at the next start.
        if (timedOut && prefs_) {
            try {
                co_await prefs_->setBool(kClearPendingKey, true);
            } catch (...) {
                qWarning().noquote() << "[kivora.session] pending token deletion not recorded:"
                                     << fw::describe(std::current_exception());
            }
        }
        std::rethrow_exception(failure);
    }
    if (prefs_ && prefs_->getBool(kClearPendingKey).has_value()) {
        try {
            co_await prefs_->remove(kClearPendingKey);
        } catch (...) {
            qWarning().noquote() << "[kivora.session] pending token deletion not cleared:"
                                 << fw::describe(std::current_exception());
        }
    }
}

QCoro::Task<void> SecureTokenStore::clear() {
    cached_.reset();
    ++intent_->generation;
    intent_->stored.reset();
    knownEmpty_ = false;
    if (co_await deleteStored()) {
        // Unless a save's write is still under way: it may land after this delete.
        knownEmpty_ = !saved_;
        co_return;
    }
    if (!prefs_) co_return;
    try {
        co_await prefs_->setBool(kClearPendingKey, true);
    } catch (...) {
        qWarning().noquote() << "[kivora.session] pending token deletion not recorded:"
                             << fw::describe(std::current_exception());
    }
}
