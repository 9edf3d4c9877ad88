/*
 * Holds the pending inviter as notifier state backed by a preference. The constructor loads it,
 * remember and clear change the state first and the preference second, and pendingInviteStoreOf
 * wraps reading and clearing in two callables.
 */
#include "app/features/growth/application/pending_invite.h"

#include "app/core/storage/storage_providers.h"

namespace {
std::optional<QString> stored(const std::shared_ptr<AppPrefs>& prefs) {
    auto v = prefs ? prefs->getString(PendingInvite::kPrefKey) : std::nullopt;
    if (!v || v->isEmpty()) return std::nullopt;
    return v;
}

// A free coroutine, so that nothing it needs lives in a lambda's captures.
QCoro::Task<void> clearInvite(std::shared_ptr<PendingInvite> pending) {
    if (pending) co_await pending->clear();
}
}  // namespace

PendingInvite::PendingInvite(std::shared_ptr<AppPrefs> prefs) : Notifier(stored(prefs)), prefs_(std::move(prefs)) {}

// The username is taken by value because it must outlive the caller's string while the write is
// awaited.
QCoro::Task<void> PendingInvite::remember(QString username) {
    // Setting the state before the write lets a reader see the inviter at once, even if storing it
    // fails.
    setState(username);
    auto prefs = prefs_;
    if (prefs) co_await prefs->setString(kPrefKey, username);
}

QCoro::Task<void> PendingInvite::clear() {
    if (!state()) co_return;
    setState(std::nullopt);
    auto prefs = prefs_;
    // stored() maps the empty text back to none, so the next start finds no inviter.
    if (prefs) co_await prefs->setString(kPrefKey, QString());
}

const fw::NotifierProvider<PendingInvite> pendingInviteProvider("pendingInviteProvider", [](fw::Ref& ref) {
    return std::make_shared<PendingInvite>(ref.watch(appPrefsProvider));
});

PendingInviteStore pendingInviteStoreOf(fw::Ref& ref) {
    auto invite = ref.reader(pendingInviteProvider.notifier(), std::shared_ptr<PendingInvite>());
    return PendingInviteStore{[invite]() -> std::optional<QString> {
                                  // The notifier is looked up at each call instead of once, so the
                                  // current state is returned; a null one counts as no inviter.
                                  auto p = invite();
                                  return p ? p->state() : std::nullopt;
                              },
                              [invite] { return clearInvite(invite()); }};
}
