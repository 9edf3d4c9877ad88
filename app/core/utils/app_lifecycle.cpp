/*
 * Defines the provider whose factory makes the AppLifecycle, with no state reported.
 */
#include "app/core/utils/app_lifecycle.h"

const fw::Provider<std::shared_ptr<AppLifecycle>> appLifecycleProvider("appLifecycleProvider", [](fw::Ref&) {
    return std::make_shared<AppLifecycle>();
});
