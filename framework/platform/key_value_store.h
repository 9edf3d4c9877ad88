#pragma once
// The persistent key-value preference store: a typed JSON file loaded whole and written atomically.
// Each key holds one type (bool, text); a read of the other type gives none.
#include <QCoro/QCoroTask>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace fw {

using PrefValue = std::variant<bool, QString>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::map<QString, PrefValue> all() const = 0;
    virtual QCoro::Task<void> set(const QString& key, PrefValue value) = 0;
    virtual QCoro::Task<void> remove(const QString& key) = 0;
};

// The real store: "<support>/preferences.json". open() loads every value before it completes and fails when
// the file exists but cannot be read; writes throw when the file cannot be saved.
class JsonFileStore : public KeyValueStore {
public:
    static QCoro::Task<std::shared_ptr<JsonFileStore>> open(QString path);
    static QString defaultPath();

    std::map<QString, PrefValue> all() const override { return values_; }
    QCoro::Task<void> set(const QString& key, PrefValue value) override;
    QCoro::Task<void> remove(const QString& key) override;

private:
    explicit JsonFileStore(QString path) : path_(std::move(path)) {}
    void save() const;
    QString path_;
    std::map<QString, PrefValue> values_;
};

// In-memory stand-in (tests, and where no file may be written). failWrites makes every write throw.
class MemoryKeyValueStore : public KeyValueStore {
public:
    std::map<QString, PrefValue> all() const override { return values_; }
    QCoro::Task<void> set(const QString& key, PrefValue value) override;
    QCoro::Task<void> remove(const QString& key) override;
    bool failWrites = false;

private:
    std::map<QString, PrefValue> values_;
};

}  // namespace fw
