#pragma once
// The platform's haptic feedback: a selection click for presses and choices, a medium impact for success, a heavy
// impact for errors and refusals. The desktop has no haptics, so the default plays nothing; tests put a
// RecordingHaptics in hapticsProvider to see what a component asked for.
#include "framework/providers/providers.h"

#include <QList>
#include <memory>

namespace fw {

enum class HapticKind { selection, medium, heavy };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void play(HapticKind kind) = 0;

    void selection() { play(HapticKind::selection); }
    void medium() { play(HapticKind::medium); }
    void heavy() { play(HapticKind::heavy); }
};

// This build's haptics: no effect.
class DesktopHaptics final : public Haptics {
public:
    void play(HapticKind) override {}
};

// Remembers every request, in order.
class RecordingHaptics final : public Haptics {
public:
    void play(HapticKind kind) override { played.append(kind); }
    QList<HapticKind> played;
};

extern const Provider<std::shared_ptr<Haptics>> hapticsProvider;

}  // namespace fw
