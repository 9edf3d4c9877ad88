#pragma once
// This device's push registration with the server. The push platform of this build has no token, so nothing is
// ever registered: unregister sends nothing and both calls only reset the (empty) local state.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

class PushRegistration {
public:
    virtual ~PushRegistration() = default;
    // Asks the server to forget this device's token when one is known (never on this build), then forgetLocal.
    virtual QCoro::Task<void> unregister();
    // Forgets the ready user and the registered token and user.
    virtual QCoro::Task<void> forgetLocal();
};

extern const fw::Provider<std::shared_ptr<PushRegistration>> pushRegistrationProvider;
