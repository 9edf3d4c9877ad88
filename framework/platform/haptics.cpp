/*
 * Provides the shared haptics object, which on the desktop ignores each request.
 */
#include "framework/platform/haptics.h"

namespace fw {

const Provider<std::shared_ptr<Haptics>> hapticsProvider("hapticsProvider", [](Ref&) -> std::shared_ptr<Haptics> {
    return std::make_shared<DesktopHaptics>();
});

}  // namespace fw
