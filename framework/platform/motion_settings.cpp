/*
 * Holds the process-wide reduced-motion flag.
 */
#include "framework/platform/motion_settings.h"

namespace fw {

MotionSettings& MotionSettings::instance() {
    static MotionSettings settings;
    return settings;
}

void MotionSettings::setReduced(bool reduced) {
    // Setting the same value again emits no signal.
    if (reduced_ == reduced) return;
    reduced_ = reduced;
    emit reducedChanged();
}

}  // namespace fw
