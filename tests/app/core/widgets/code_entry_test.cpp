// A code entry's sends: which refusals stay quiet and move the deadline, which the screen takes and which are
// toasted; one send at a time unless the screen lets them overlap.
#include "app/core/widgets/code_entry.h"
#include "app/core/network/api_exception.h"
#include "app/core/records/auth_models.h"
#include "app/core/session/otp_cooldowns.h"
#include "framework/async/completer.h"
#include "framework/platform/app_timer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/run_task.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing_support::runTask;

namespace {

// A successful answer in which only the wait before the next send is set.
ApiResponse<OtpTiming> sentWithWait(qint64 seconds) {
    ApiResponse<OtpTiming> answer;
    answer.data.resendAfterSeconds = seconds;
    return answer;
}

// A refusal that says when to ask again.
ApiException refusedFor(int status, const char* code) {
    return ApiException(status, QString::fromLatin1(code), std::nullopt, {}, nlohmann::ordered_json::object(), 90s);
}

// What a code entry needs around it: a clock set by hand, the provider container that keeps the
// cooldowns, and a root host whose toasts are counted. Members are built in the order written, so
// host has to stay above the spy that listens to it.
struct Stage {
    fw::ManualClock clock;
    fw::ProviderContainer container;
    fw::SheetHost host;
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};
    fw::ViewModel screen;
    Stage() {
        fw::setRootSheetHost(&host);
        screen.setContainer(&container);
    }
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while host still exists.
    ~Stage() { fw::setRootSheetHost(nullptr); }
};

}  // namespace

TEST(CodeEntry, RefusalsForAskingTooSoonAreQuietAndMoveTheDeadlineOthersAreTheScreensOrAToast) {
    const struct {
        const char* name;
        ApiException refusal;
        bool screenTakesIt;
        bool deadline;
        int toasts;
    } cases[] = {
        {"too many requests", refusedFor(429, "TOO_MANY_REQUESTS"), false, true, 0},
        {"a cooldown without 429", refusedFor(422, "OTP_COOLDOWN"), false, true, 0},
        {"a server error", ApiException(500, "SERVER_ERROR", QStringLiteral("Something broke.")), false, false, 1},
        {"one the screen shows itself", ApiException(422, "ALREADY_VERIFIED"), true, false, 0},
    };
    for (const auto& c : cases) {
        // A new stage for each row, so neither a toast nor a cooldown carries over from the row
        // before.
        Stage s;
        CodeEntryModel entry(&s.screen);
        entry.setCooldownKey(QStringLiteral("verify:email"));
        int taken = 0;
        // The sending lambda has no co_return or co_await, so it is a plain function: the refusal
        // is thrown by the call itself, not on awaiting its task. It must still reach the refusal
        // handler.
        runTask(sendCode<OtpTiming>(
            entry, [&]() -> QCoro::Task<ApiResponse<OtpTiming>> { throw c.refusal; },
            [](const ApiResponse<OtpTiming>&) { ADD_FAILURE() << "not sent"; },
            [&](const ApiException&) {
                ++taken;
                return c.screenTakesIt;
            }));
        // The handler is asked once in each row, even for the quiet refusals. Its answer decides
        // about the toast only where the refusal isn't a cooldown.
        EXPECT_EQ(taken, 1) << c.name;
        EXPECT_EQ(s.toasts.count(), c.toasts) << c.name;
        EXPECT_EQ(entry.deadline().has_value(), c.deadline) << c.name;
        // The clock stands still between the send and this check, so the deadline is exactly now
        // plus the refusal's 90 seconds.
        if (c.deadline) EXPECT_EQ(entry.resendDeadlineMillis(), double((s.clock.now() + 90s).millis())) << c.name;
        EXPECT_FALSE(entry.resending()) << c.name;
    }
}

TEST(CodeEntry, ASendRecordsItsDeadlineUnderTheKeyOfItsStartAndOverlapsOnlyWhenAllowed) {
    for (const bool overlapping : {false, true}) {
        SCOPED_TRACE(overlapping);
        Stage s;
        CodeEntryModel entry(&s.screen, overlapping);
        entry.setCooldownKey(QStringLiteral("change:sms"));
        // Holds the answer back, so the first send is still waiting when the second is tried.
        fw::Completer<ApiResponse<OtpTiming>> answer;
        int sends = 0;
        // Captures sends and answer by reference, so both tasks have to finish before the loop
        // body ends; the runTask calls below see to that.
        auto send = [&]() -> QCoro::Task<ApiResponse<OtpTiming>> {
            ++sends;
            co_return co_await answer.wait();
        };
        auto first = sendCode<OtpTiming>(entry, send, {});
        auto second = sendCode<OtpTiming>(entry, send, {});
        EXPECT_TRUE(entry.resending());
        // The tasks start at once, without being awaited, so the count is already right here.
        // Without overlapping, the second call sends nothing and just finishes.
        EXPECT_EQ(sends, overlapping ? 2 : 1);
        // The screen moved on to another address meanwhile: the answer's wait belongs to the first one.
        entry.setCooldownKey(QStringLiteral("change:email"));
        answer.complete(sentWithWait(60));
        runTask(std::move(first));
        runTask(std::move(second));
        EXPECT_FALSE(entry.resending());
        // The entry now shows the new key, which has no cooldown of its own; the old send's wait
        // must not block it.
        EXPECT_FALSE(entry.deadline().has_value());
        // Read straight from the shared cooldowns, as the entry no longer looks at the old key.
        const auto kept = s.container.read(otpCooldownsProvider.notifier())->until(QStringLiteral("change:sms"));
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(*kept, s.clock.now() + 60s);
    }
}
