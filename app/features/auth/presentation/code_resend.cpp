/*
 * Sends a code again for a screen and keeps the cooldown in the shared cooldown provider, under a
 * key the caller picks. A run marks itself as resending, waits for the caller's request, records
 * the cooldown and reports back through the callbacks.
 */
#include "app/features/auth/presentation/code_resend.h"

#include "app/core/network/api_exception.h"
#include "app/core/widgets/feedback.h"
#include "app/core/session/otp_cooldowns.h"
#include "framework/providers/view_model.h"

CodeResend::CodeResend(fw::ViewModel* screen, std::function<void()> changed)
    : screen_(screen), changed_(std::move(changed)) {}

QVariant CodeResend::deadline(const QString& key) const {
    // Without a container no provider can be read, so no deadline is reported.
    if (!screen_->container()) return {};
    const auto until = screen_->read(otpCooldownsProvider.notifier())->until(key);
    return until ? QVariant(double(until->millis())) : QVariant();
}

QCoro::Task<void> CodeResend::run(QString key, std::optional<PhoneChannel> via, Send send, Sent sent) {
    // The flag is set before the first wait, so a second call during the request returns without
    // calling `send`.
    if (resending_) co_return;
    resending_ = true;
    changed_();
    // This object goes with its screen: after a wait it is touched only while the screen lives.
    auto guard = screen_->aliveGuard();
    // Fetched before the wait, as screen_ may be gone after it. The cooldown is thus recorded even
    // when the user has left the screen.
    auto cooldowns = screen_->read(otpCooldownsProvider.notifier());
    std::exception_ptr other;
    try {
        const auto answer = co_await send();
        cooldowns->sent(key, answer.data.resendAfterSeconds);
        if (guard) {
            // The server may fall back to another channel than the one asked for.
            if (via) channel_ = PhoneChannel::fromApi(answer.data.via ? answer.data.via : std::optional(via->wire()));
            sent(answer);
        }
    } catch (const ApiException& e) {
        if (e.statusCode() == 429) cooldowns->refused(key, e);
        else if (guard) Toast::failure(screen_, std::current_exception());
    } catch (...) {
        // Held back until the flag is down again; rethrown at once, it would leave the screen
        // resending for good.
        other = std::current_exception();
    }
    if (guard) {
        resending_ = false;
        changed_();
    }
    if (other) std::rethrow_exception(other);
}
