#pragma once
// Whether the platform asks to reduce motion. This build reads no platform setting, so the flag is false unless a
// test sets it; every animated component takes its durations through motionDuration (QML: Motion.of).
#include <QObject>

namespace fw {

class MotionSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged)

public:
    // The one instance the app and its QML follow.
    static MotionSettings& instance();

    bool reduced() const { return reduced_; }
    // Tests (and a future platform reading) change the flag here.
    void setReduced(bool reduced);

signals:
    void reducedChanged();

private:
    bool reduced_ = false;
};

inline constexpr int kDefaultMotionMs = 250;

// The duration an animation runs for: the given one, or none at all while motion is reduced.
constexpr int motionDuration(bool reduced, int ms = kDefaultMotionMs) { return reduced ? 0 : ms; }

}  // namespace fw
