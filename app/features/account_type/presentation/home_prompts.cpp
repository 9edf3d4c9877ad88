/*
 * Starts the home screen's two prompts once the item is complete. The account-type prompt is
 * queued for the next frame, then a session listener queues the shop-mode offer when a signed-in
 * user is to be offered it. Both run detached, and without a provider container neither is
 * started.
 */
#include "app/features/account_type/presentation/home_prompts.h"

#include "app/core/widgets/feedback.h"
#include "app/features/account_type/application/account_type_prompts.h"
#include "app/features/auth/application/session.h"
#include "framework/async/detach.h"
#include "framework/ui/after_next_frame.h"

#include <QPointer>

HomePrompts::HomePrompts(QQuickItem* parent) : QQuickItem(parent) {}

void HomePrompts::componentComplete() {
    QQuickItem::componentComplete();
    fw::ProviderContainer* c = containerFor(this);
    if (!c) return;
    // The account-type sheet first: the offer scheduled next opens above it.
    fw::afterNextFrame(this, [this, c] {
        fw::detach(c->read(accountTypePromptProvider.notifier())->maybeShow(this), "[kivora.account_type] prompt");
    });
    session_ = c->listen(
        sessionProvider,
        [this](const auto&, const SessionState& state) {
            const auto* signedIn = std::get_if<SignedIn>(&state);
            if (signedIn && signedIn->user.offerShopMode) scheduleOffer();
        },
        true);
}

void HomePrompts::scheduleOffer() {
    // One pending run is enough: the prompt reads the session when it runs.
    if (offerScheduled_) return;
    offerScheduled_ = true;
    fw::ProviderContainer* c = containerFor(this);
    fw::afterNextFrame(this, [this, c] {
        // Cleared before the prompt runs, so a session change arriving while the offer is open can
        // queue another run.
        offerScheduled_ = false;
        if (c) fw::detach(c->read(shopModeOfferPromptProvider.notifier())->maybeShow(this), "[kivora.account_type] offer");
    });
}
