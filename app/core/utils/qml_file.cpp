/*
 * Builds a qrc address for each QML file object and lists the object's pointer in one shared list.
 */
#include "app/core/utils/qml_file.h"

namespace {

// The list is created on first use, so a namespace-scope QmlFile in any source file can register
// during static initialisation, whatever the order.
std::vector<const QmlFile*>& registered() {
    static std::vector<const QmlFile*> files;
    return files;
}

}  // namespace

QmlFile::QmlFile(const char* module, const char* path)
    : url_(QStringLiteral("qrc:/qt/qml/Kivora/%1/%2").arg(QLatin1String(module), QLatin1String(path))) {
    registered().push_back(this);
}

const std::vector<const QmlFile*>& QmlFile::all() { return registered(); }
