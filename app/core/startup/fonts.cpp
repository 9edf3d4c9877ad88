#include "app/core/startup/fonts.h"

#include <QFontDatabase>
#include <QString>

void loadBundledFonts() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    for (const char* face : {"Regular", "Medium", "SemiBold", "Bold", "Light"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/vazirmatn/Vazirmatn-%1.ttf").arg(QLatin1String(face)));
    QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/icons/materialdesignicons-webfont.ttf"));
}
