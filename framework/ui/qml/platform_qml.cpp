/*
 * Forwards the shared motion setting's change signal to QML, and plays haptics through the
 * engine's container, silently skipping when either is missing.
 */
#include "framework/ui/qml/platform_qml.h"

#include "framework/providers/view_model.h"

#include <QQmlEngine>

MotionQml::MotionQml(QObject* parent) : QObject(parent) {
    connect(&fw::MotionSettings::instance(), &fw::MotionSettings::reducedChanged, this, &MotionQml::reducedChanged);
}

void HapticsQml::play(fw::HapticKind kind) const {
    if (!engine_) return;
    if (auto* container = fw::containerFor(engine_)) container->read(fw::hapticsProvider)->play(kind);
}
