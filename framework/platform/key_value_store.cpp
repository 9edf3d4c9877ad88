/*
 * Keeps preferences in a map that answers reads from memory. For the file store, open() fills the
 * map from JSON, and a change goes to the map first and then through save(), which rewrites the
 * whole file. The memory store takes the same calls but touches no file.
 */
#include "framework/platform/key_value_store.h"

#include "framework/platform/app_folders.h"
#include "framework/platform/bounded_json.h"

#include <QFile>
#include <QSaveFile>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace fw {

using json = nlohmann::ordered_json;

QString JsonFileStore::defaultPath() { return AppFolders::support() + QStringLiteral("/preferences.json"); }

QCoro::Task<std::shared_ptr<JsonFileStore>> JsonFileStore::open(QString path) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<JsonFileStore> store(new JsonFileStore(path));
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("preferences file cannot be read");
        auto bytes = file.readAll();
        auto doc = parseBoundedJson(bytes);
        // A damaged file is not fatal: start from what can be read (nothing), the next write replaces it.
        if (doc && doc->is_object()) {
            for (auto& [key, value] : doc->items()) {
                // Values of other types, such as numbers or null, are skipped, so the next save
                // leaves them out of the file.
                if (value.is_boolean()) store->values_[QString::fromStdString(key)] = value.get<bool>();
                else if (value.is_string())
                    store->values_[QString::fromStdString(key)] = QString::fromStdString(value.get<std::string>());
            }
        }
    }
    co_return store;
}

void JsonFileStore::save() const {
    json doc = json::object();
    for (auto& [key, value] : values_) {
        if (auto* b = std::get_if<bool>(&value)) doc[key.toStdString()] = *b;
        else doc[key.toStdString()] = std::get<QString>(value).toStdString();
    }
    // QSaveFile writes to a temporary file and commit() renames it over the old one; commit() also
    // fails after a failed write, and the old file then stays.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("preferences file cannot be written");
    auto text = doc.dump(2);
    file.write(text.data(), qint64(text.size()));
    if (!file.commit()) throw std::runtime_error("preferences file cannot be written");
}

// Nothing suspends here, so the key reference stays valid throughout; an exception from save()
// reaches the caller when it awaits the task.
QCoro::Task<void> JsonFileStore::set(const QString& key, PrefValue value) {
    values_[key] = std::move(value);
    save();
    co_return;
}

QCoro::Task<void> JsonFileStore::remove(const QString& key) {
    // Removing a key that is not stored writes nothing.
    if (values_.erase(key)) save();
    co_return;
}

QCoro::Task<void> MemoryKeyValueStore::set(const QString& key, PrefValue value) {
    // Checked before the map changes, so a refused write leaves the old value.
    if (failWrites) throw std::runtime_error("write refused");
    values_[key] = std::move(value);
    co_return;
}

QCoro::Task<void> MemoryKeyValueStore::remove(const QString& key) {
    if (failWrites) throw std::runtime_error("write refused");
    values_.erase(key);
    co_return;
}

}  // namespace fw
