/*
 * Turns the lock record into one JSON text in the secure storage and back. Reading gathers each
 * kind of failure into a short problem text and ends in a single exception type; writing and
 * clearing let the storage's own exceptions pass.
 */
#include "app/features/security/data/app_lock_store.h"

#include "app/core/storage/storage_providers.h"

#include <QDebug>

using json = nlohmann::ordered_json;

SecureAppLockStore::SecureAppLockStore(std::shared_ptr<fw::SecureStorage> storage) : storage_(std::move(storage)) {}

QCoro::Task<std::optional<AppLockData>> SecureAppLockStore::read() {
    // A copy in the coroutine frame keeps the storage alive across the co_await even if this store
    // is destroyed meanwhile; write and clear do the same.
    auto storage = storage_;
    QString problem;
    try {
        const std::optional<QString> text = co_await storage->read(kKey);
        if (!text) co_return std::nullopt;
        // Parsed without exceptions: a parse error's text quotes the input.
        const json parsed = json::parse(text->toStdString(), nullptr, false);
        if (parsed.is_discarded()) problem = QStringLiteral("not JSON");
        else if (!parsed.is_object()) problem = QStringLiteral("not an object");
        else co_return AppLockData::fromJson(parsed);
    } catch (const DecodeError& e) { problem = QString::fromUtf8(e.what()); } catch (const fw::SecureStorageError& e) {
        problem = QStringLiteral("secure storage ") + fw::SecureStorageError::kindName(e.kind());
    } catch (...) { problem = QStringLiteral("unreadable"); }
    // Reached only with a problem set, since both good outcomes have returned. The throw stands
    // outside the try because the catch-all there would swallow it.
    qWarning().noquote() << "[kivora.app_lock] stored lock unreadable:" << problem;
    throw UnreadableLockRecord(problem);
}

QCoro::Task<void> SecureAppLockStore::write(AppLockData data) {
    auto storage = storage_;
    co_await storage->write(kKey, QString::fromStdString(data.toJson().dump()));
}

QCoro::Task<void> SecureAppLockStore::clear() {
    auto storage = storage_;
    co_await storage->remove(kKey);
}

std::shared_ptr<AppLockStore> appLockStore(fw::Ref& ref) {
    return std::make_shared<SecureAppLockStore>(ref.watch(secureStorageProvider));
}

const fw::Provider<std::shared_ptr<AppLockStore>> appLockStoreProvider("appLockStoreProvider", appLockStore);
