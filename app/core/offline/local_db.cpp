#include "app/core/offline/local_db.h"

#include "framework/platform/app_folders.h"

QString LocalDb::defaultPath() { return fw::AppFolders::support() + QStringLiteral("/kivora.sqlite"); }

std::shared_ptr<LocalDb> LocalDb::open() { return openAt(defaultPath()); }

std::shared_ptr<LocalDb> LocalDb::openAt(QString path) { return std::shared_ptr<LocalDb>(new LocalDb(std::move(path))); }
