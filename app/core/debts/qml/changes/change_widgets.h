#pragma once
// How every screen words a change request: the one-line description, the icon of its kind of change, the label
// of a changed field, the status label with its colour family, and the banner that tells a waiting request on a
// debt or an entry.
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/records/debt_models.h"
#include "app/core/theme/generated/icon.h"

#include <QDate>
#include <QString>

class AppLocalizations;

// What the request asks for; an entry request is for a payment only with a target record of that kind.
QString changeWhat(const AppLocalizations& l10n, const ChangeRequest& request);
// By exact match; any other wire name as received.
QString changeFieldLabel(const AppLocalizations& l10n, const QString& field);
// The glyph of a kind of change, the same the debt menu shows for the command that asks for it.
QString changeIcon(ChangeAction action);
QString changeStatusLabel(const AppLocalizations& l10n, ChangeStatus status);
ChipTone changeStatusTone(ChangeStatus status);
// The wire word of a status, an action ("extend_due_date"), as the filters send them.
QString wireOf(ChangeStatus status);
QString wireOf(ChangeAction action);
// The calendar day of an instant on this device (the change screens show local days).
QDate localDay(fw::Instant at);

// The banner of a waiting request: whose turn it is, both lines and the one button.
struct ChangeBannerView {
    enum class Button { none, cancel, review };
    QString icon;
    QString first;
    QString second;
    Button button = Button::none;
    QString buttonLabel;
    bool theirTurn = false;  // the other party's request: the warning colours
    bool operator==(const ChangeBannerView&) const = default;
};
// name: the debt's other party; hasCancel: the host passes a cancel action (the request's "can_cancel").
ChangeBannerView changeBanner(const AppLocalizations& l10n, const ChangeRequest& request, const QString& name,
                              bool compact, bool hasCancel);
