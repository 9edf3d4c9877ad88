#include "app/core/platform/push_registration.h"

QCoro::Task<void> PushRegistration::unregister() { co_await forgetLocal(); }

QCoro::Task<void> PushRegistration::forgetLocal() { co_return; }

const fw::Provider<std::shared_ptr<PushRegistration>> pushRegistrationProvider(
    "pushRegistrationProvider", [](fw::Ref&) { return std::make_shared<PushRegistration>(); });
