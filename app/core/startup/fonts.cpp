#include "app/core/startup/fonts.h"

#include <QFontDatabase>
#include <QFuture>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <mutex>

namespace {

QFuture<void>& registration() {
    static QFuture<void> task;
    return task;
}

void registerFonts() {
    for (const char* face : {"Regular", "Medium", "SemiBold", "Bold", "Light"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/vazirmatn/Vazirmatn-%1.ttf").arg(QLatin1String(face)));
    QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/icons/materialdesignicons-webfont.ttf"));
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
