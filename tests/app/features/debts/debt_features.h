/*
 * Fills one registry with the eight debt feature registrations, then binds the port through which
 * a newly created debt leads on to sharing its invitation. The call has to come before the
 * container that is given this registry starts reading it, so that tests run the features with
 * their own wiring.
 */
#pragma once
// Every debt feature's providers and registration, as the composition root registers them.
#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/features/change_requests/application/change_requests_providers.h"
#include "app/features/change_requests/application/change_requests_registration.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"
#include "app/features/debt_detail/application/debt_detail_registration.h"
#include "app/features/debt_wizard/application/debt_wizard_ports.h"
#include "app/features/debt_wizard/application/debt_wizard_providers.h"
#include "app/features/debt_wizard/application/debt_wizard_registration.h"
#include "app/features/debts/application/debts_registration.h"
#include "app/features/home/application/home_registration.h"
#include "app/features/invitations/application/invitation_actions.h"
#include "app/features/invitations/application/invitations_registration.h"
#include "app/features/receipts/application/receipts_providers.h"
#include "app/features/receipts/application/receipts_registration.h"
#include "app/features/transfers/application/transfers_registration.h"
#include "framework/async/detach.h"

inline void registerDebtFeatures(AppRegistry& registry) {
    registerDebts(registry);
    registerHome(registry);
    registerDebtDetail(registry);
    registerDebtWizard(registry);
    registerChangeRequests(registry);
    registerTransfers(registry);
    registerReceipts(registry);
    registerInvitations(registry);
    // The share of a new debt's invitation, as the composition binds it.
    registry.bind<InviteSharePorts>().shareRightAfterCreate = [](QObject* context, Debt debt) {
        // The port returns nothing, so the share coroutine is detached here and whoever created
        // the debt goes on without waiting for it. The debt arrives by value and is moved on,
        // while the context is passed through as a plain pointer that this lambda does not own.
        fw::detach(shareRightAfterCreate(context, std::move(debt)), "[kivora.invitations] invitation share");
    };
}
