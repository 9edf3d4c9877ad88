/*
 * Shows the welcome sheet to a signed-in user whose intro is unseen, then marks it seen through
 * the profile repository. The opener is passed in, and the provider at the end supplies
 * showWelcomeSheet.
 */
#include "app/core/session/welcome_intro.h"

#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/features/profile/application/welcome_sheet.h"
#include "framework/async/detach.h"

#include <QDebug>

WelcomeIntro::WelcomeIntro(fw::ProviderContainer& container, SheetOpener open)
    : container_(&container), open_(std::move(open)) {}

QCoro::Task<void> WelcomeIntro::maybeShow(QObject* context, std::optional<WelcomePeriod> period,
                                          std::optional<AfterWelcome> after) {
    if (!container_) co_return;
    // Kept as a local copy because signedIn points into it.
    const SessionState state = container_->read(sessionProvider);
    const auto* signedIn = std::get_if<SignedIn>(&state);
    if (!signedIn || shownFor_ == signedIn->user.id) co_return;
    if (!period || period->introSeen) co_return;
    // Set before the wait, so a second call while the sheet is open returns early for the same
    // user.
    shownFor_ = signedIn->user.id;
    // Read before the wait: the sheet may outlive a change of account, the mark belongs to this one.
    const auto repo = container_->read(profileRepositoryProvider);
    co_await open_(context, *period, std::move(after));
    try {
        // Reached once the sheet has closed. A failure is just logged, and shownFor_ still holds
        // back a repeat for this user until another user's id replaces it.
        co_await repo->markWelcomeSeen();
    } catch (...) {
        qDebug().noquote() << "[kivora.profile] welcome not marked seen:" << fw::describe(std::current_exception());
    }
}

const fw::Provider<std::shared_ptr<WelcomeIntro>> welcomeIntroProvider("welcomeIntroProvider", [](fw::Ref& ref) {
    return std::make_shared<WelcomeIntro>(ref.container(), showWelcomeSheet);
});
