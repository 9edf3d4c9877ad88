#pragma once
// The long-lived claimer: as soon as an invitation is pending and the account is ready, it claims it and opens
// what was claimed. One claim at a time; a change that arrives meanwhile is dropped.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

class InvitationClaimer {
public:
    explicit InvitationClaimer(fw::ProviderContainer* container) : container_(container) {}

    // Claims the pending invitation when there is one, the account is ready and no claim runs. Never throws.
    QCoro::Task<void> check();
    bool busy() const { return busy_; }

private:
    fw::ProviderContainer* container_;
    bool busy_ = false;
};

// One for the whole run; it follows the session and the pending invitation from its build on.
extern const fw::Provider<std::shared_ptr<InvitationClaimer>> invitationClaimerProvider;
