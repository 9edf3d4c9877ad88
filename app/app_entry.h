#pragma once
// The app library's one entry: the host hands over its engine, the window to put the root item into, the window
// channel (may be null) and its command-line arguments, which the app ignores.
#include <QStringList>

class QQmlEngine;
class QQuickWindow;
namespace fw {
class MethodChannel;
}

void kivoraAppMain(QQmlEngine& engine, QQuickWindow& window, fw::MethodChannel* channel, const QStringList& args);
