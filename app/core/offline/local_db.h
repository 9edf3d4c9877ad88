#pragma once
// The local database "kivora.sqlite" in the app-support folder. Creating the object never fails: the file is
// opened on first use, on a worker thread with its own connection.
#include <QString>
#include <memory>

class LocalDb {
public:
    static std::shared_ptr<LocalDb> open();
    static std::shared_ptr<LocalDb> openAt(QString path);
    static QString defaultPath();

    const QString& path() const { return path_; }

private:
    explicit LocalDb(QString path) : path_(std::move(path)) {}
    QString path_;
};
