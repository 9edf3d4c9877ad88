/*
 * Connects the growth code to the app registry by filling the two inviter hooks of the deep links,
 * one to parse a link and one to store its username, and by registering the survey screen's QML.
 */
#include "app/features/growth/application/growth_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/growth/application/pending_invite.h"
#include "app/features/growth/domain/growth_models.h"
#include "framework/async/detach.h"

void registerGrowth(AppRegistry& registry) {
    DeepLinkHooks& links = registry.deepLinks();
    links.inviteUsernameFromUri = [](const QUrl& uri) { return inviteUsernameFromUri(uri); };
    links.rememberInviter = [](fw::ProviderContainer& c, const QString& username) {
        // The hook returns nothing to wait on, so the preference write runs detached.
        fw::detach(c.read(pendingInviteProvider.notifier())->remember(username),
                   "[kivora.growth] remember the inviter");
    };
    registry.addScreen(Screen::acquisitionSurvey,
                       QStringLiteral("qrc:/qt/qml/Kivora/Growth/AcquisitionSurveyScreen.qml"));
}
