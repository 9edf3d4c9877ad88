/*
 * Builds the cards of the type step and passes a pick on to the wizard frame. The type names tie
 * the two together: pickType() compares them as plain text and ignores one it does not know, so a
 * name has to change in both places.
 */
#include "app/features/debt_wizard/presentation/debt_type_picker.h"

#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/widgets/feedback.h"

// An empty `chosen` equals none of the types, so no card is selected then.
QList<DebtTypeCardView> debtTypeCards(const AppLocalizations& l10n, std::optional<DebtType> chosen) {
    return {
        {QStringLiteral("oneTime"), DebtTypeStyle::labelOf(l10n, DebtType::oneTime),
         l10n.wizardTexts().debtTypeOneTimeHint(), chosen == DebtType::oneTime},
        {QStringLiteral("open"), DebtTypeStyle::labelOf(l10n, DebtType::open), l10n.wizardTexts().debtTypeOpenHint(),
         chosen == DebtType::open},
        {QStringLiteral("installment"), DebtTypeStyle::labelOf(l10n, DebtType::installment),
         l10n.wizardTexts().debtTypeInstallmentHint(), chosen == DebtType::installment},
    };
}

QString TypeStepModel::heading() const { return l10n().wizardTexts().stepTypeQuestion(); }
QList<DebtTypeCardView> TypeStepModel::cards() const { return debtTypeCards(l10n(), state().type); }

void TypeStepModel::pick(const QString& type) {
    playHaptic(this, fw::HapticKind::selection);
    if (wizard()) wizard()->pickType(type);
}
