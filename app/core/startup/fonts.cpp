#include "app/core/startup/fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QFuture>
#include <QResource>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <mutex>

namespace {

QFuture<void>& registration() {
    static QFuture<void> task;
    return task;
}

// From the resource's bytes in place when it is stored uncompressed (the resource lives as long as the program):
// a font added by its path is read into a copy on the heap, every face whole, used or not.
void addFont(const QString& path) {
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
    else QFontDatabase::addApplicationFont(path);
}

void registerFonts() {
    for (const char* face : {"Regular", "Medium", "SemiBold", "Bold", "Light"})
        addFont(QStringLiteral(":/assets/fonts/vazirmatn/Vazirmatn-%1.ttf").arg(QLatin1String(face)));
    addFont(QStringLiteral(":/assets/fonts/icons/materialdesignicons-webfont.ttf"));
}

}  // namespace

void startLoadingBundledFonts() {
    static std::once_flag once;
    std::call_once(once, [] { registration() = QtConcurrent::run(registerFonts); });
}

void loadBundledFonts() {
    startLoadingBundledFonts();
    registration().waitForFinished();
}
