#pragma once
// What the platform carries in for invitations: the install referrer, its own paste control and the texts that
// control delivers. This platform has neither a referrer nor a paste control.
#include "framework/channel/method_channel.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class InviteSources : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<std::optional<QString>> installReferrer() = 0;
    virtual QCoro::Task<bool> hasSystemPaste() = 0;

signals:
    // Every text the platform's paste control delivers (a broadcast: each listener gets each text).
    void pastedTexts(const QString& text);
};

// Stand-in for the platform sources, which this platform lacks: no referrer, no paste control, and the texts of
// every "pasted" call on the in-process channel "kivora/invites" (nothing calls it here). Replaced where a
// platform reports a referrer or has its own paste control.
class PlatformInviteSources final : public InviteSources {
    Q_OBJECT
public:
    explicit PlatformInviteSources(QObject* parent = nullptr);

    QCoro::Task<std::optional<QString>> installReferrer() override { co_return std::nullopt; }
    QCoro::Task<bool> hasSystemPaste() override { co_return false; }

    // The platform's end of the channel.
    fw::MethodEndpoint& platformEnd() { return channel_->host(); }

private:
    fw::MethodChannel* channel_;
};

// One for the whole run.
extern const fw::Provider<std::shared_ptr<InviteSources>> inviteSourcesProvider;
