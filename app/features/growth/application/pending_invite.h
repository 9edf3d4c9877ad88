#pragma once
// The inviter's username remembered from an inviter link or the install referrer, or none; kept in the
// preference "pending_invite" (the empty text counts as none). Registration and the social sign-ups send and
// clear it.
#include "app/core/session/pending_invite_store.h"
#include "app/core/storage/app_prefs.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class PendingInvite : public fw::Notifier<std::optional<QString>> {
public:
    static inline const QString kPrefKey = QStringLiteral("pending_invite");

    // Reads the preference at once.
    explicit PendingInvite(std::shared_ptr<AppPrefs> prefs);

    // The username at once, then the preference (awaited; its failure reaches the caller).
    QCoro::Task<void> remember(QString username);
    // When a username is pending: none, and the empty text stored. Otherwise nothing.
    QCoro::Task<void> clear();

private:
    std::shared_ptr<AppPrefs> prefs_;
};

// One for the whole run, whatever account signs in.
extern const fw::NotifierProvider<PendingInvite> pendingInviteProvider;

// The pair the authentication repository is handed: the state read at each request, and clear.
PendingInviteStore pendingInviteStoreOf(fw::Ref& ref);
