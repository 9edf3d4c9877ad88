// The submission discipline of forms with a fake host and action, and the field state that carries the server's
// field errors.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/widgets/form_support.h"
#include "framework/async/completer.h"
#include "framework/platform/haptics.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/run_task.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Runs FormSubmit with actions that succeed, are refused, break or wait on a gate, and checks what
// happens to the outcome. Validation comes first and can stop the action; a refusal is then kept
// for display, a suspended account opens a sheet instead, and other exceptions go to the caller.
// Form wires the host, field, validation and recorded haptics together, while refusal() builds the
// server's errors. The last test follows a server error through edits of the field itself.
ApiException refusal(FieldErrors errors, std::optional<QString> message = QStringLiteral("Refused"), int status = 422,
                     QString code = QStringLiteral("VALIDATION_ERROR"), std::optional<std::chrono::seconds> retry = {},
                     nlohmann::ordered_json meta = nlohmann::ordered_json::object()) {
    return ApiException(status, code, message, std::move(errors), std::move(meta), retry);
}

// A form view model with one required "login" field.
struct Form {
    // Shared with the container's override below, so the test reads the haptics that the
    // submission plays. It must be declared before the container, whose initializer uses it.
    std::shared_ptr<fw::RecordingHaptics> haptics = std::make_shared<fw::RecordingHaptics>();
    fw::ProviderContainer container{{fw::hapticsProvider.overrideWithValue(std::shared_ptr<fw::Haptics>(haptics))}};
    L10nViewModel* host = new L10nViewModel();
    FieldState login{Validators::required(lookupAppLocalizations(u"en"))};
    FormValidation validation{&login};
    // A raw pointer, like the host, so that a test can destroy both in the middle of a submission.
    FormSubmit* submit = new FormSubmit(host, &validation);
    int runs = 0;

    Form() { host->setContainer(&container); }
    ~Form() {
        // The submission was built on the host, so it goes first. After a test has deleted and
        // nulled both, these deletes do nothing.
        delete submit;
        delete host;
    }
    // An action that fails with the error (or succeeds without one).
    std::function<QCoro::Task<void>()> action(std::optional<ApiException> error = std::nullopt) {
        // A coroutine lambda reads its captures from the closure, not from its own frame, so the
        // closure must live until the task ends. A temporary inside runTask(...) does, as it lasts
        // to the end of the whole expression.
        return [this, error]() -> QCoro::Task<void> {
            ++runs;
            if (error) throw *error;
            // This makes the lambda a coroutine even when it throws, so the error travels through
            // the task.
            co_return;
        };
    }
    // Naming "login" as a field with its own place for errors keeps its messages out of the
    // general text.
    std::optional<QString> general() const { return submit->generalError({QStringLiteral("login")}); }
};

}  // namespace

TEST(FormSubmit, ASecondSubmitWhileBusyRunsNothing) {
    Form f;
    f.login.edit(QStringLiteral("sara@example.com"));
    // Holds the first submission open so the second one meets a busy form.
    fw::Completer<bool> gate;
    auto slow = [&]() -> QCoro::Task<void> {
        ++f.runs;
        co_await gate.wait();
    };
    auto first = f.submit->submit(slow);
    EXPECT_TRUE(f.submit->busy());
    auto second = f.submit->submit(slow);
    // The refused call returns a task that is already finished, so nothing waits on the gate for
    // it.
    EXPECT_TRUE(second.isReady());
    gate.complete(true);
    runTask(std::move(first));
    EXPECT_EQ(f.runs, 1);
    EXPECT_FALSE(f.submit->busy());
    EXPECT_TRUE(f.haptics->played.isEmpty());
}

TEST(FormSubmit, AnInvalidFormPlaysAHeavyHapticAndSendsNothing) {
    Form f;
    QSignalSpy changes(f.submit, &FormSubmit::changed);
    runTask(f.submit->submit(f.action()));
    EXPECT_EQ(f.runs, 0);
    EXPECT_FALSE(f.submit->busy());
    // The check fails before the busy state or the kept error moves, so no change is announced.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(f.login.errorText(), "This field is required.");
    EXPECT_EQ(f.haptics->played, QList<fw::HapticKind>{fw::HapticKind::heavy});
    // Without validation the same form sends.
    runTask(f.submit->submit(f.action(), false));
    EXPECT_EQ(f.runs, 1);
}

TEST(FormSubmit, RefusalsShowBesideTheirFieldOrUnderTheForm) {
    struct Case {
        const char* name;
        ApiException error;
        std::optional<QString> fieldError;
        std::optional<QString> general;
    };
    // The refusal's message goes under the form unless "login" has a message of its own. For 429
    // the text is built from Retry-After, 30 seconds in the first such row, and falls back to 60
    // without it.
    const Case cases[] = {
        {"own field", refusal({{"login", {"No account with this login."}}}), "No account with this login.",
         std::nullopt},
        {"foreign field only", refusal({{"via", {"Pick a channel."}}}), std::nullopt, "Refused"},
        {"no field errors", refusal({}), std::nullopt, "Refused"},
        // An own field's entry without a message must not leave the refusal unseen.
        {"own field, empty list", refusal({{"login", {}}}), std::nullopt, "Refused"},
        {"429 with Retry-After", refusal({}, std::nullopt, 429, "TOO_MANY_REQUESTS", std::chrono::seconds(30)),
         std::nullopt, "Too many attempts. Please wait 30 seconds."},
        {"429 without Retry-After", refusal({}, std::nullopt, 429, "TOO_MANY_REQUESTS"), std::nullopt,
         "Too many attempts. Please wait 60 seconds."},
        {"no connection", ApiException::networkError(), std::nullopt,
         "No internet connection. Check your connection and try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form per row keeps haptics and errors of earlier rows out of the counts.
        Form f;
        f.login.edit(QStringLiteral("sara"));
        runTask(f.submit->submit(f.action(c.error)));
        EXPECT_FALSE(f.submit->busy());
        EXPECT_EQ(f.submit->fieldError(QStringLiteral("login")), c.fieldError);
        EXPECT_EQ(f.general(), c.general);
        EXPECT_EQ(f.haptics->played, QList<fw::HapticKind>{fw::HapticKind::heavy});
        // Without a kept error here, the clearing checked below would prove nothing.
        ASSERT_TRUE(f.submit->error().has_value());
        // The next submission clears the kept error as it starts.
        runTask(f.submit->submit(f.action()));
        EXPECT_FALSE(f.submit->error().has_value());
        EXPECT_EQ(f.general(), std::nullopt);
    }
}

TEST(FormSubmit, ASuspendedAccountOpensTheSheetAndKeepsNothing) {
    Form f;
    fw::SheetHost host;
    // The root host is global and points at a local object, so it is reset at the end of the test.
    fw::setRootSheetHost(&host);
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    f.login.edit(QStringLiteral("sara"));
    runTask(f.submit->submit(
        f.action(refusal({}, QStringLiteral("Suspended."), 403, QStringLiteral("ACCOUNT_SUSPENDED")))));
    EXPECT_FALSE(f.submit->busy());
    EXPECT_FALSE(f.submit->error().has_value());
    EXPECT_EQ(f.general(), std::nullopt);
    EXPECT_EQ(f.haptics->played, QList<fw::HapticKind>{fw::HapticKind::heavy});
    // Lets queued work run before the openings are counted.
    drainEvents();
    ASSERT_EQ(opened.count(), 1);
    // Argument 1 of the signal is the sheet's address and argument 2 its properties.
    EXPECT_TRUE(opened[0][1].toUrl().toString().endsWith("AccountSuspendedSheet.qml"));
    EXPECT_EQ(opened[0][2].toMap().value("message").toString(), "Suspended.");
    fw::setRootSheetHost(nullptr);
}

TEST(FormSubmit, AHostClosedDuringTheActionGetsNothing) {
    Form f;
    f.login.edit(QStringLiteral("sara"));
    fw::Completer<bool> gate;
    auto refusedLater = [&]() -> QCoro::Task<void> {
        // The refusal comes only once the gate opens, by which time the host and the submission
        // are gone.
        co_await gate.wait();
        throw refusal({});
    };
    auto running = f.submit->submit(refusedLater);
    // The host goes with the submission it holds.
    delete f.submit;
    f.submit = nullptr;
    delete f.host;
    f.host = nullptr;
    gate.complete(true);
    // The task must still run to its end without throwing or touching the deleted objects; the
    // refusal is dropped, so no haptic plays.
    runTask(std::move(running));
    EXPECT_TRUE(f.haptics->played.isEmpty());
}

TEST(FormSubmit, AnErrorThatIsNotARefusalEndsBusyAndReachesTheCaller) {
    Form f;
    f.login.edit(QStringLiteral("sara"));
    auto broken = []() -> QCoro::Task<void> {
        throw std::runtime_error("disk full");
        // Not reached, but without it the lambda would be no coroutine and would throw as it is
        // called.
        co_return;
    };
    EXPECT_THROW(runTask(f.submit->submit(broken)), std::runtime_error);
    // Busy has to end on this path too, or the form would refuse every later submission.
    EXPECT_FALSE(f.submit->busy());
    EXPECT_FALSE(f.submit->error().has_value());
    EXPECT_TRUE(f.haptics->played.isEmpty());
}

TEST(FieldState, AServerErrorShowsUntilEditedAndComesBackOnlyWhenItChanges) {
    Form f;
    f.login.edit(QStringLiteral("sara"));
    int callbacks = 0;
    bool errorGoneAtCallback = false;
    f.login.onChanged = [&](const QString&) {
        ++callbacks;
        // Records what a listener sees during the callback: the old server error must already be
        // gone by then.
        errorGoneAtCallback = !f.login.hasError();
    };
    f.login.setServerError(QStringLiteral("No account with this login."));
    // Shown although the validator accepts the text, and the form does not pass.
    EXPECT_EQ(f.login.errorText(), "No account with this login.");
    runTask(f.submit->submit(f.action()));
    // A server error counts as invalid, so resubmitting the unchanged text does not reach the
    // action.
    EXPECT_EQ(f.runs, 0);

    f.login.edit(QStringLiteral("sara2"));
    EXPECT_FALSE(f.login.hasError());
    // Only the edit calls back; setting the server error does not.
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(errorGoneAtCallback);
    // The host's rebuild passes the same text again: it stays gone. A different one shows.
    f.login.setServerError(QStringLiteral("No account with this login."));
    // The field remembers the last server text after an edit hides it, so only a different text
    // shows again.
    EXPECT_FALSE(f.login.hasError());
    f.login.setServerError(QStringLiteral("This account is locked."));
    EXPECT_EQ(f.login.errorText(), "This account is locked.");
    f.login.edit(QStringLiteral("sara3"));
    runTask(f.submit->submit(f.action()));
    // The edit hid the second error as well, so this submission passes; the one blocked earlier
    // never counted.
    EXPECT_EQ(f.runs, 1);
}
