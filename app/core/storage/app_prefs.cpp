/*
 * Answers reads from a map filled once in the constructor, while each change goes to that map
 * first and then to the store.
 */
#include "app/core/storage/app_prefs.h"

namespace {
template <typename T>
std::optional<T> typed(const std::map<QString, fw::PrefValue>& values, const QString& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    // get_if gives null for another type, so a bool read as a string is none, not an exception.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}
}  // namespace

QCoro::Task<std::shared_ptr<SharedAppPrefs>> SharedAppPrefs::create(QString path) {
    auto store = co_await fw::JsonFileStore::open(path.isEmpty() ? fw::JsonFileStore::defaultPath() : path);
    co_return std::make_shared<SharedAppPrefs>(store);
}

// copy_ reads store_, not the moved-from parameter, so store_ must stay declared before it.
SharedAppPrefs::SharedAppPrefs(std::shared_ptr<fw::KeyValueStore> store)
    : store_(std::move(store)), copy_(store_->all()) {}

std::optional<bool> SharedAppPrefs::getBool(const QString& key) const { return typed<bool>(copy_, key); }
std::optional<QString> SharedAppPrefs::getString(const QString& key) const { return typed<QString>(copy_, key); }

QCoro::Task<void> SharedAppPrefs::setBool(QString key, bool value) {
    // Changed before the await, so a read during the write already sees the new value.
    copy_[key] = value;
    co_await store_->set(key, value);
}

QCoro::Task<void> SharedAppPrefs::setString(QString key, QString value) {
    copy_[key] = value;
    co_await store_->set(key, value);
}

QCoro::Task<void> SharedAppPrefs::remove(QString key) {
    copy_.erase(key);
    co_await store_->remove(key);
}
