// The kivora executable: one window, the engine, and the app library's entry.
#include "app/app_entry.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStringList args = application.arguments().mid(1);

    QQmlEngine engine;
    QQuickWindow window;
    window.setTitle(QStringLiteral("Kivora"));
    window.resize(1280, 800);
    kivoraAppMain(engine, window, nullptr, args);
    window.show();
    return application.exec();
}
