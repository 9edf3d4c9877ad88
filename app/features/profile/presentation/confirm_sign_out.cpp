#include "app/features/profile/presentation/confirm_sign_out.h"

QCoro::Task<void> confirmSignOut(fw::ProviderContainer& container, bool everywhere) {
    // Held here: the action's own coroutine frame refers to it until it ends.
    const ConfirmSignOutAction action = container.read(confirmSignOutProvider);
    co_await action(container, everywhere);
}

const fw::Provider<ConfirmSignOutAction> confirmSignOutProvider("confirmSignOutProvider",
                                                                [](fw::Ref&) -> ConfirmSignOutAction {
                                                                    return [](fw::ProviderContainer&,
                                                                              bool) -> QCoro::Task<void> { co_return; };
                                                                });
