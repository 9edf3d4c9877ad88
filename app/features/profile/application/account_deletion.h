#pragma once
// Account deletion: how the owner proves it is them, the texts of a scheduled deletion, and its cancellation
// (shared by the deletion screen and the shell's strip).
#include "app/core/records/user.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>

class AppLocalizations;

enum class OwnerProofMethod { code, google };

// Google for an account without a password that has Google linked; a code for every other.
OwnerProofMethod ownerProofMethod(const User& user);

// "Your account will be deleted today" at 0 days, else in {count} days; digits shaped.
QString deletionBannerText(const AppLocalizations& l10n, const PendingDeletion& deletion);
// "Your account will be deleted on {date}"; a scheduled day that is not a date shows as sent, left to right.
QString deletionScheduledTitle(const AppLocalizations& l10n, const PendingDeletion& deletion);

// DELETE "/me/deletion", the returned user into the session, the toast while the caller is shown; a refusal
// toasts and leaves the deletion pending.
QCoro::Task<void> cancelAccountDeletion(QObject* context, fw::ProviderContainer& container);
