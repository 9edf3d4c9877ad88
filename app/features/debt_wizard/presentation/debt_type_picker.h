#pragma once
// The type step's three cards, always in the same order, with their hints and which one is chosen.
#include "app/features/debt_wizard/presentation/wizard_steps.h"

struct DebtTypeCardView {
    Q_GADGET
    QML_VALUE_TYPE(debtTypeCard)
    Q_PROPERTY(QString type MEMBER type FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString hint MEMBER hint FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString type;  // "oneTime", "open", "installment"
    QString label;
    QString hint;
    bool selected = false;
    bool operator==(const DebtTypeCardView&) const = default;
};

QList<DebtTypeCardView> debtTypeCards(const AppLocalizations& l10n, std::optional<DebtType> chosen);

class TypeStepModel : public WizardStepModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading NOTIFY changed FINAL)
    Q_PROPERTY(QList<DebtTypeCardView> cards READ cards NOTIFY changed FINAL)
public:
    using WizardStepModel::WizardStepModel;
    QString heading() const;
    QList<DebtTypeCardView> cards() const;
    // The selection haptic, then the wizard stores the type and moves on.
    Q_INVOKABLE void pick(const QString& type);
};
