#pragma once
// Files and folders the build names relative to the test binary's folder (kivora_test_path): an absolute path
// would differ in every checkout, and no object of the test would come from another clone's compiler cache.
#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace test_support {

inline QString besideTestBinary(const char* relative) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' + QString::fromUtf8(relative));
}

}  // namespace test_support
