/*
 * Receives pasted texts from the platform over a method channel and passes them on as the
 * pastedTexts signal.
 */
#include "app/features/invitations/application/invite_sources.h"

PlatformInviteSources::PlatformInviteSources(QObject* parent)
    : InviteSources(parent), channel_(new fw::MethodChannel(QStringLiteral("kivora/invites"), this)) {
    channel_->app().setMethodCallHandler([this](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
        // Only a text counts; nothing else, and no call is ever refused.
        if (call.method == QLatin1String("pasted") && call.arguments.typeId() == QMetaType::QString)
            emit pastedTexts(call.arguments.toString());
        // Sent for every call, an unknown method or a non-text argument included, so the platform
        // side gets its answer.
        reply.success();
    });
}

const fw::Provider<std::shared_ptr<InviteSources>> inviteSourcesProvider(
    "inviteSourcesProvider",
    [](fw::Ref&) -> std::shared_ptr<InviteSources> { return std::make_shared<PlatformInviteSources>(); });
