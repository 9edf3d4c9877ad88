#pragma once
// A registry holding only the welcome screen's invitation ports, bound as the app binds them.
#include "app/composition/app_composition.h"
#include "app/core/registry/app_registry.h"
#include "app/features/auth/application/auth_ports.h"

#include <memory>

namespace testing_support {

inline std::shared_ptr<const AppRegistry> welcomeRegistry() {
    auto registry = std::make_shared<AppRegistry>();
    registry->bind(welcomeInvitationPorts());
    return registry;
}

}  // namespace testing_support
