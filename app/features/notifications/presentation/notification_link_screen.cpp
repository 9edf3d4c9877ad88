/*
 * Turns a notification link into the screen it points at. The page's parameters or a direct
 * setLink call supply the link, and startOnce launches run when both the route and the provider
 * container are there, whichever comes last. run marks the notification read in the background,
 * resolves the route and acts on the outcome. Except for tab locations, each outcome ends in
 * replaceWith, which chooses between popping, replacing and rebuilding the stack over home.
 */
#include "app/features/notifications/presentation/notification_link_screen.h"

#include "app/core/config/env.h"
#include "app/core/l10n/generated/l10n_notifications_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/links.h"
#include "app/core/widgets/feedback.h"
#include "app/features/notifications/application/notification_links.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "framework/async/detach.h"
#include "framework/routing/router.h"
#include "framework/ui/after_next_frame.h"
#include "framework/ui/page_context.h"

#include <QQuickWindow>
#include <vector>

NotificationLinkScreenModel::NotificationLinkScreenModel(QObject* parent) : L10nViewModel(parent) {}

void NotificationLinkScreenModel::setAnchor(QQuickItem* item) {
    if (anchor_ == item) return;
    anchor_ = item;
    emit anchorChanged();
}

void NotificationLinkScreenModel::setLink(std::optional<QString> id, QString route) {
    // Both "-" and an empty id are stored as none, so run skips marking read but still resolves
    // the route.
    id_ = id && *id != QLatin1String("-") && !id->isEmpty() ? id : std::nullopt;
    route_ = std::move(route);
    startOnce();
}

void NotificationLinkScreenModel::onPageSet() {
    // A route that is already set wins over the page's parameters. A missing route parameter
    // becomes an empty string, which still counts as a route and lets startOnce go ahead.
    if (!page() || route_) return;
    const fw::RouteState& s = page()->state();
    setLink(s.param(QStringLiteral("id")), s.param(QStringLiteral("route")).value_or(QString()));
}

void NotificationLinkScreenModel::onContainerReady() { startOnce(); }

void NotificationLinkScreenModel::startOnce() {
    // The call that finds both the route and the container starts the run; started_ keeps later
    // calls from starting a second one.
    if (started_ || !route_ || !container()) return;
    started_ = true;
    fw::detach(run(id_, *route_), "[kivora.notifications] link");
}

QCoro::Task<void> NotificationLinkScreenModel::run(std::optional<QString> id, QString route) {
    // Taken before the first suspension, because the screen can close while the target is being
    // resolved.
    auto alive = aliveGuard();
    fw::ProviderContainer& c = *container();
    // Not awaited: the target is resolved without waiting for the mark to finish.
    if (id) fw::detach(c.read(notificationActionsProvider)->markRead(*id), "[kivora.notifications] mark read");
    const LinkTargetReads reads = c.read(appRegistryProvider)->linkTargets();
    std::optional<LinkResolution> outcome;
    try {
        outcome = co_await resolveNotificationTarget(heldReader(reads, c, held_), parseNotificationRoute(route));
    } catch (...) {
        // Not a server answer: the list rather than a skeleton forever.
        qWarning().noquote() << "[kivora.notifications] link failed:" << fw::describe(std::current_exception());
    }
    // Must come before any member is used: a closed screen neither toasts nor navigates.
    if (!alive) co_return;
    if (!outcome) {
        replaceWith(QStringLiteral("/notifications"), {});
    } else if (std::holds_alternative<TargetGone>(*outcome)) {
        Toast::show(this, l10n().notificationsTexts().notificationTargetGone(), ToastKind::Info);
        replaceWith(QStringLiteral("/notifications"), {});
    } else if (const auto* open = std::get_if<OpenLocation>(&*outcome)) {
        if (open->isTab) read(routerProvider)->router().go(open->location, open->extra);
        else replaceWith(open->location, open->extra);
    } else {
        const QString document = std::get<OpenLegalPage>(*outcome).document;
        std::optional<QString> address;
        // A configured address wins over Env::webPage even when it is empty, in which case no page
        // is opened and the list still replaces this screen.
        const auto configured = reads.legalLink ? reads.legalLink(c, document) : std::nullopt;
        if (configured) address = *configured;
        else address = Env::webPage(document);
        if (address && !address->isEmpty())
            Links::openPage(this, Links::withLanguage(*address, read(languageProvider)));
        replaceWith(QStringLiteral("/notifications"), {});
    }
    // Nothing after this: leaving the page may have ended this model.
}

namespace {

// The page under the top one on the top one's own stack; null when the top page is alone there.
const fw::RoutePage* pageBelowTop(const fw::Router& router) {
    const fw::RoutePage* top = router.currentPage();
    if (!top) return nullptr;
    const auto below = [top](const std::vector<fw::RoutePage>& stack) -> const fw::RoutePage* {
        // Comparing keys finds the stack that really holds the top page. With [A, B] and B on top
        // the result is A; a stack of one page, or one that ends in another page, gives null.
        return stack.size() >= 2 && stack.back().key == top->key ? &stack[stack.size() - 2] : nullptr;
    };
    if (const fw::RoutePage* p = below(router.rootStack())) return p;
    return router.shellShown() ? below(router.branchStack(router.currentBranch())) : nullptr;
}

}  // namespace

void NotificationLinkScreenModel::replaceWith(const QString& location, std::any extra) {
    fw::Router& router = read(routerProvider)->router();
    // Back to the feed it was opened from, scrolled where the user left it, rather than a fresh feed on top.
    if (const fw::RoutePage* below = pageBelowTop(router);
        below && below->state.path == location && !extra.has_value()) {
        // Taken only when there is no extra, since a pop has no way to hand one to the page below.
        router.pop();
        return;
    }
    if (router.canPop()) {
        router.replace(location, std::move(extra));
        return;
    }
    // The window's root outlives this page, which going home removes.
    QQuickItem* frameItem = anchor_ && anchor_->window() ? anchor_->window()->contentItem() : nullptr;
    // There is nothing to go back to, so home goes in first and the target is pushed over it.
    router.go(QStringLiteral("/home"));
    // The push runs later, when this model may be gone, so the lambda holds copies and a guarded
    // router instead of this.
    QPointer<fw::Router> guard(&router);
    const auto pushIt = [guard, location, extra] {
        if (guard) guard->push(location, extra);
    };
    // Without a window to wait for, the push is queued on the event loop and so still runs after
    // go has returned.
    if (frameItem) fw::afterNextFrame(frameItem, pushIt);
    else QMetaObject::invokeMethod(&router, pushIt, Qt::QueuedConnection);
}
