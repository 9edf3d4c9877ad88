/*
 * Keeps one cached flag in step with the platform's dark setting. The constructor fills it, then
 * the event filter and the application's state signal lead to refresh, which reads again and emits
 * only on a difference. The source is an injected reader if one is set, otherwise the registry or
 * the palette.
 */
#include "app/core/platform/system_brightness.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSettings>

SystemBrightness& SystemBrightness::instance() {
    static SystemBrightness* self = new SystemBrightness(QGuiApplication::instance());
    return *self;
}

SystemBrightness::SystemBrightness(QObject* parent) : QObject(parent) {
    // No signal here, as nothing can be connected yet.
    dark_ = read();
    // An application-wide filter: the theme change goes to the windows, the palette change to the application.
    if (auto* app = qobject_cast<QGuiApplication*>(QGuiApplication::instance())) {
        app->installEventFilter(this);
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) refresh();
        });
    }
}

bool SystemBrightness::darkFromPalette(const QPalette& palette) {
    // A black window (lightness 0) with white text (255) is dark; equal lightness counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

bool SystemBrightness::darkFromAppsUseLightTheme(const QVariant& value) {
    // Only a number counts, as only a DWORD does for the title bar.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    // The number 0 gives true and 1 gives false, while the text "0" falls to the default and gives
    // false.
    case QMetaType::ULongLong: return value.toULongLong() == 0;
    default: return false;
    }
}

bool SystemBrightness::read() const {
    if (reader_) return reader_();
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    return darkFromAppsUseLightTheme(personalize.value(QStringLiteral("AppsUseLightTheme")));
#else
    return darkFromPalette(QGuiApplication::palette());
#endif
}

void SystemBrightness::refresh() {
    const bool dark = read();
    if (dark == dark_) return;
    // Stored before the signal, so a slot that calls isDark sees the new value.
    dark_ = dark;
    emit darkChanged();
}

void SystemBrightness::setReaderForTests(std::function<bool()> reader) {
    reader_ = std::move(reader);
    refresh();
}

bool SystemBrightness::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationPaletteChange || type == QEvent::ThemeChange) refresh();
    // The base filter returns false, so the watched object still receives the event.
    return QObject::eventFilter(watched, event);
}
