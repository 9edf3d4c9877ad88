#pragma once
// Platform rules as QML singletons: Motion (reduced motion and the durations that follow it), LayoutMode (compact
// or desktop by width) and Haptics (the feedback a component asks for, played by the container's hapticsProvider).
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "framework/platform/haptics.h"
#include "framework/platform/motion_settings.h"
#include "framework/ui/layout_mode.h"

// `Motion.of(ms)` is read when a binding is evaluated; a binding that must follow a change of the setting while it
// is shown reads `Motion.reduced` as well (the shimmer, the size animation and the success mark do).
class MotionQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Motion)
    QML_SINGLETON
    Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged FINAL)

public:
    explicit MotionQml(QObject* parent = nullptr);
    static MotionQml* create(QQmlEngine*, QJSEngine*) { return new MotionQml(); }

    bool reduced() const { return fw::MotionSettings::instance().reduced(); }
    Q_INVOKABLE int of(int ms = fw::kDefaultMotionMs) const { return fw::motionDuration(reduced(), ms); }

signals:
    void reducedChanged();
};

class LayoutModeQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LayoutMode)
    QML_SINGLETON

public:
    using QObject::QObject;
    static LayoutModeQml* create(QQmlEngine*, QJSEngine*) { return new LayoutModeQml(); }

    Q_INVOKABLE bool isDesktop(double width) const { return fw::isDesktopLayout(width); }
};

// The container is looked up at each request: the splash may ask before the boot has made one (nothing plays).
class HapticsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Haptics)
    QML_SINGLETON

public:
    explicit HapticsQml(QQmlEngine* engine) : engine_(engine) {}
    static HapticsQml* create(QQmlEngine* engine, QJSEngine*) { return new HapticsQml(engine); }

    Q_INVOKABLE void selection() const { play(fw::HapticKind::selection); }
    Q_INVOKABLE void medium() const { play(fw::HapticKind::medium); }
    Q_INVOKABLE void heavy() const { play(fw::HapticKind::heavy); }

private:
    void play(fw::HapticKind kind) const;
    QPointer<QQmlEngine> engine_;
};
