#pragma once
// The key-value preference store for settings and small caches. Reads are synchronous (from an in-memory copy);
// writes complete when stored. Each key holds one type: reading it as the other type gives none.
#include "framework/platform/key_value_store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <map>
#include <memory>
#include <optional>

class AppPrefs {
public:
    virtual ~AppPrefs() = default;
    virtual std::optional<bool> getBool(const QString& key) const = 0;
    virtual QCoro::Task<void> setBool(QString key, bool value) = 0;
    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual QCoro::Task<void> setString(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;

    static QString seenNotifications(qint64 accountId) {
        return QStringLiteral("seen_notifications_") + QString::number(accountId);
    }
};

// Over the persistent store, with an in-memory copy of every value loaded by create().
class SharedAppPrefs : public AppPrefs {
public:
    // Opens the store at the given path (default: the app-support folder) and loads every value.
    static QCoro::Task<std::shared_ptr<SharedAppPrefs>> create(QString path = {});
    explicit SharedAppPrefs(std::shared_ptr<fw::KeyValueStore> store);

    std::optional<bool> getBool(const QString& key) const override;
    QCoro::Task<void> setBool(QString key, bool value) override;
    std::optional<QString> getString(const QString& key) const override;
    QCoro::Task<void> setString(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    std::shared_ptr<fw::KeyValueStore> store_;
    std::map<QString, fw::PrefValue> copy_;
};

// In memory only; nothing outlives the process.
class MemoryAppPrefs : public SharedAppPrefs {
public:
    MemoryAppPrefs() : SharedAppPrefs(std::make_shared<fw::MemoryKeyValueStore>()) {}
};
