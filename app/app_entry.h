#pragma once
// The app library's one entry: the host hands over its engine, the window to put the root item into, the window
// channel (may be null) and its command-line arguments, which the app ignores.
#include "app/core/startup/boot_app.h"

#include <QStringList>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;
namespace fw {
class MethodChannel;
}

void kivoraAppMain(QQmlEngine& engine, QQuickWindow& window, fw::MethodChannel* channel, const QStringList& args);

// The entry's decision: the failure screen for a refused API address (with its debug line), else the boot with
// its splash and then the root app. Returns the root item put into the window.
QQuickItem* mountApp(QQmlEngine& engine, QQuickWindow& window, bool apiUrlAllowed, BootApp::BootFunction boot);
