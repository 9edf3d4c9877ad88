#pragma once
// The debt open beside the desktop debts list: kept for the whole run (it survives leaving the tab), and
// rebuilt empty when the signed-in account changes.
#include "framework/providers/providers.h"

#include <QString>
#include <optional>

class SelectedDebt : public fw::Notifier<std::optional<QString>> {
public:
    SelectedDebt() : Notifier(std::nullopt) {}
    void select(const QString& debtId) { setState(debtId); }
    void clear() { setState(std::nullopt); }
};

extern const fw::NotifierProvider<SelectedDebt> selectedDebtProvider;
