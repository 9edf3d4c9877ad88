/*
 * Queues background sync messages in a JSON file and later folds them into one event. save
 * rewrites the whole array with the new message at the end; take reads it, merges oldest first and
 * deletes the file. Neither suspends midway, so calls on one thread cannot interleave between
 * reading and writing.
 */
#include "app/core/data/pending_sync.h"

#include "framework/platform/app_folders.h"
#include "framework/platform/bounded_json.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

std::runtime_error fileError(const QString& what, const QFile& file) {
    return std::runtime_error(QStringLiteral("%1 %2: %3").arg(what, file.fileName(), file.errorString()).toStdString());
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw fileError(QStringLiteral("cannot read"), file);
    return file.readAll();
}

// A value that is not a text keeps its JSON text ("3", "true").
QString textOf(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

void remove(const QString& path) {
    QFile file(path);
    // A missing file counts as deleted, so clear can be repeated.
    if (file.exists() && !file.remove()) throw fileError(QStringLiteral("cannot delete"), file);
}

}  // namespace

// Returned by reference, so assigning to it redirects later calls; filePath asks it anew each
// time.
std::function<QString()>& PendingSync::directory() {
    static std::function<QString()> folder = [] { return fw::AppFolders::support(); };
    return folder;
}

QString PendingSync::filePath() { return QDir(directory()()).filePath(QStringLiteral("pending_sync.json")); }

QCoro::Task<void> PendingSync::save(QMap<QString, QString> data) {
    const QString path = filePath();
    Json entries = Json::array();
    if (QFile::exists(path)) {
        auto read = fw::parseBoundedJson(readAll(path));
        // Throwing before anything is written leaves the existing file as it was.
        if (!read || !read->is_array()) throw std::runtime_error("pending_sync.json does not hold a JSON array");
        entries = std::move(*read);
    }
    Json entry = Json::object();
    for (auto it = data.cbegin(); it != data.cend(); ++it) entry[it.key().toStdString()] = it.value().toStdString();
    entries.push_back(std::move(entry));
    // With 101 entries, end - 100 is the second one, so just the oldest is erased.
    if (entries.size() > kMaxEntries) entries.erase(entries.begin(), entries.end() - kMaxEntries);

    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // keeps the earlier messages.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(("cannot write " + path + ": " + file.errorString()).toStdString());
    file.write(QByteArray::fromStdString(entries.dump()));
    // An earlier write error also makes commit fail, so this one check covers both.
    if (!file.commit()) throw std::runtime_error(("cannot write " + path + ": " + file.errorString()).toStdString());
    co_return;
}

QCoro::Task<std::optional<SyncArrived>> PendingSync::take() {
    const QString path = filePath();
    if (!QFile::exists(path)) co_return std::nullopt;
    const auto read = fw::parseBoundedJson(readAll(path));
    if (!read) {
        remove(path);
        co_return std::nullopt;
    }
    const Json& entries = *read;
    if (!entries.is_array()) throw std::runtime_error("pending_sync.json does not hold a JSON array");
    std::optional<SyncArrived> merged;
    for (const Json& element : entries) {
        if (!element.is_object()) throw std::runtime_error("pending_sync.json holds an entry that is not an object");
        QMap<QString, QString> data;
        for (auto it = element.begin(); it != element.end(); ++it)
            data.insert(QString::fromStdString(it.key()), textOf(it.value()));
        const SyncArrived event = SyncArrived::fromData(data);
        // The first event is taken as it is and later ones merge onto it; an empty array leaves
        // none.
        merged = merged ? merged->merge(event) : event;
    }
    // Deleted only after every entry has been merged, so a throw in the loop keeps the messages.
    remove(path);
    co_return merged;
}

QCoro::Task<void> PendingSync::clear() {
    remove(filePath());
    co_return;
}
