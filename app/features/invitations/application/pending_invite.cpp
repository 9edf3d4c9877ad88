/*
 * Seeds the pending username from the preferences at construction and, on clear(), empties the
 * state before the preference.
 */
#include "app/features/invitations/application/pending_invite.h"

#include "app/core/storage/storage_providers.h"

namespace {
std::optional<QString> stored(const std::shared_ptr<AppPrefs>& prefs) {
    auto v = prefs ? prefs->getString(PendingInvite::kPrefKey) : std::nullopt;
    if (!v || v->isEmpty()) return std::nullopt;
    return v;
}
}  // namespace

PendingInvite::PendingInvite(std::shared_ptr<AppPrefs> prefs) : Notifier(stored(prefs)), prefs_(std::move(prefs)) {}

QCoro::Task<void> PendingInvite::clear() {
    if (!state()) co_return;
    setState(std::nullopt);
    auto prefs = prefs_;
    // stored() reads this empty text as none, so a cleared username does not come back with the
    // next instance.
    if (prefs) co_await prefs->setString(kPrefKey, QString());
}

const fw::NotifierProvider<PendingInvite> pendingInviteProvider(
    "pendingInviteProvider", [](fw::Ref& ref) { return std::make_shared<PendingInvite>(ref.watch(appPrefsProvider)); });
