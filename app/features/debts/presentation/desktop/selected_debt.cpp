/*
 * Defines the provider of the open debt's id; watching the account is what discards an old
 * selection.
 */
#include "app/features/debts/presentation/desktop/selected_debt.h"

#include "app/core/data/account_scope.h"

const fw::NotifierProvider<SelectedDebt> selectedDebtProvider(
    "selectedDebtProvider",
    [](fw::Ref& ref) {
        AccountScope::watchAccount(ref);
        return std::make_shared<SelectedDebt>();
    },
    fw::Lifetime::Kept);
