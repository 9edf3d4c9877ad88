#pragma once
// What the QR results ask of the invitations, the debts and the friends; the composition root binds them.
#include "app/core/money/money.h"
#include "app/core/records/debt_models.h"
#include "app/core/records/friend_models.h"
#include "app/core/registry/port.h"
#include "framework/async/cancel_token.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>

class AppLocalizations;

struct QrPorts {
    // The invite-code sheet; claimNow: a typed code is claimed at once.
    Port<QCoro::Task<void>(QObject* context, bool claimNow)> showInviteCodeSheet{"showInviteCodeSheet"};
    // Page 1 of the active debts with a person, 50 a page, in the server's order.
    Port<QCoro::Task<QList<Debt>>(fw::ProviderContainer&, qint64 userId, fw::CancelToken token)> activeDebtsWith{
        "activeDebtsWith"};
    // The debt as a card row (a DebtRow) in the catalog's language.
    Port<QVariant(const AppLocalizations&, const Debt& debt)> debtRow{"debtRow"};
    // The record-entry sheet with a first amount; iReceived: a charge's direction. True once an entry was sent.
    Port<QCoro::Task<bool>(QObject* context, Debt debt, bool charge, std::optional<bool> iReceived, Money amount)>
        recordEntry{"recordEntry"};
    // The relationship button's changes handed to a callback while the owner lives.
    Port<void(QObject* button, QObject* owner, std::function<void(const UserProfile&)> changed)> followRelationship{
        "followRelationship"};
};
