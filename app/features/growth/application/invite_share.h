#pragma once
// Sharing the user's own invite link, counted by the server when it was shared.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>

class AppLocalizations;

class InviteActions {
public:
    explicit InviteActions(fw::ProviderContainer* container) : container_(container) {}
    virtual ~InviteActions() = default;

    // The invite text around the signed-in user's link through the text share; nothing without a user or a link.
    // Only a share that was not dismissed is counted, unawaited; a failed count is one log line. context: where
    // the share's feedback shows.
    virtual QCoro::Task<void> share(QObject* context, const AppLocalizations& l10n);

private:
    fw::ProviderContainer* container_;
};

// Kept while the app runs.
extern const fw::Provider<std::shared_ptr<InviteActions>> inviteActionsProvider;
