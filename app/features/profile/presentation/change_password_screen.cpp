/*
 * Backs a form that changes the account's password or sets a first one. Whether the session's user
 * has a password decides the title, the note, the fields in the form and what is sent. submit()
 * wraps runSubmit(), which validates the shown fields, sends them through submit_, stores the
 * returned user in the session and then emits done(). A refusal comes back through submit_'s
 * change signal, which copies the server's messages onto the fields before the page is told to
 * read again.
 */
#include "app/features/profile/presentation/change_password_screen.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/settle.h"

ChangePasswordScreenModel::ChangePasswordScreenModel(QObject* parent) : L10nViewModel(parent), submit_(this) {
    connect(this, &L10nViewModel::textsChanged, this, &ChangePasswordScreenModel::changed);
    connect(&submit_, &FormSubmit::changed, this, [this] {
        showServerErrors();
        emit changed();
    });
}

void ChangePasswordScreenModel::onContainerReady() {
    current_.setValidator(Validators::required(catalog()));
    password_.setValidator(Validators::newPassword(catalog()));
    // The lambda reads password_ each time the check runs, so the confirmation is compared with
    // the latest text and not with what stood there at setup.
    confirmation_.setValidator(Validators::matches(catalog(), [this] { return password_.text(); }));
    current_.setLabel(l10n().profileTexts().fieldCurrentPassword());
    password_.setLabel(l10n().accountsTexts().fieldNewPassword());
    confirmation_.setLabel(l10n().accountsTexts().fieldPasswordConfirm());
    emit changed();
}

bool ChangePasswordScreenModel::hasPassword() const {
    // Without a container the session can't be read, so the answer is the same as for no user: the
    // change form, not the first-password one.
    if (!container()) return true;
    const auto u = read(sessionProvider.notifier())->user();
    return !u || u->hasPassword;
}

bool ChangePasswordScreenModel::appleOnly() const {
    if (!container()) return false;
    const auto u = read(sessionProvider.notifier())->user();
    // An account linked to both Google and Apple gives false here and gets the general hint.
    return u && u->hasApple && !u->hasGoogle;
}

QString ChangePasswordScreenModel::title() const {
    return hasPassword() ? l10n().profileTexts().changePassword() : l10n().profileTexts().setPassword();
}

QString ChangePasswordScreenModel::note() const {
    if (hasPassword()) return l10n().profileTexts().changePasswordHint();
    return appleOnly() ? l10n().profileTexts().setPasswordHintApple() : l10n().profileTexts().setPasswordHint();
}

QString ChangePasswordScreenModel::noteGlyph() const { return Icon::text(hasPassword() ? Icon::Devices : Icon::Key); }

QStringList ChangePasswordScreenModel::ownFields() const {
    if (hasPassword()) return {QStringLiteral("current_password"), QStringLiteral("password")};
    return {QStringLiteral("password")};
}

void ChangePasswordScreenModel::showServerErrors() {
    // The current password takes an error only while its field shows, the same condition
    // ownFields() uses.
    current_.setServerError(hasPassword() ? submit_.fieldError(QStringLiteral("current_password")) : std::nullopt);
    password_.setServerError(submit_.fieldError(QStringLiteral("password")));
}

QString ChangePasswordScreenModel::generalError() const {
    return submit_.generalError(ownFields(), l10n()).value_or(QString());
}

QCoro::QmlTask ChangePasswordScreenModel::submit() {
    return fw::settle(runSubmit(), "[kivora.profile] change password");
}

QCoro::Task<void> ChangePasswordScreenModel::runSubmit() {
    if (!container() || submit_.busy()) co_return;
    // Read once, before any wait, so that the validated fields and the request agree. For an
    // account without a password it is false: two fields are checked and nullopt goes out as the
    // current password.
    const bool withCurrent = hasPassword();
    // The form is the fields shown.
    FormValidation form;
    if (withCurrent) form.add(&current_);
    form.add(&password_);
    form.add(&confirmation_);
    if (!form.validate()) {
        playHaptic(this, fw::HapticKind::heavy);
        co_return;
    }
    auto guard = aliveGuard();
    std::optional<QString> message;
    // Turns true only after the server accepted the change and the session took the new user, so
    // an exception on the way leaves it false and done() is not emitted.
    bool saved = false;
    co_await submit_.submit(
        [&]() -> QCoro::Task<void> {
            auto repo = read(profileRepositoryProvider);
            auto session = read(sessionProvider.notifier());
            // Sent exactly as typed.
            const auto answer = co_await repo->changePassword(
                withCurrent ? std::optional(current_.text()) : std::nullopt, password_.text(), confirmation_.text());
            session->updateUser(answer.data);
            message = answer.message;
            saved = true;
        },
        false);
    // The model may have been destroyed during the wait. Guard, flag and message live in this
    // coroutine's frame, so they can be tested before any member is touched.
    if (!guard || !saved) co_return;
    Toast::success(this, message.value_or(l10n().profileTexts().changesSaved()));
    emit done();
}
