#pragma once
// The inviter's username remembered from an invite link, or none; kept in the preference "pending_invite" (the
// empty text counts as none). The invite links fill it; registration and the social sign-ins send and clear it.
#include "app/core/storage/app_prefs.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class PendingInvite : public fw::Notifier<std::optional<QString>> {
public:
    static inline const QString kPrefKey = QStringLiteral("pending_invite");

    explicit PendingInvite(std::shared_ptr<AppPrefs> prefs);

    // When a username is pending: none, and the empty text stored. Otherwise nothing.
    QCoro::Task<void> clear();

private:
    std::shared_ptr<AppPrefs> prefs_;
};

extern const fw::NotifierProvider<PendingInvite> pendingInviteProvider;
