/*
 * Carries a form's write from field checks to the refusal shown. FormSubmit::submit validates
 * through FormValidation, turns busy on, awaits the action, then keeps an ApiException or rethrows
 * another error once busy is off. A FieldState holds a server and a validator message, changed
 * together in setShown so errorChanged fires once per real change. The changed signal is the
 * host's cue to pass fieldError into setServerError and show generalError.
 */
#include "app/core/widgets/form_support.h"

#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/widgets/account_suspended_sheet.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"

FieldState::FieldState(FieldValidator validator, QObject* parent) : QObject(parent), validator_(std::move(validator)) {}

void FieldState::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    emit textChanged();
}

void FieldState::setShown(std::optional<QString> server, std::optional<QString> validation) {
    // Compared before the moves below, which empty or alter the parameters.
    const bool changed = server != serverError_ || validation != validationError_;
    serverError_ = std::move(server);
    validationError_ = std::move(validation);
    if (changed) emit errorChanged();
}

void FieldState::setServerError(const std::optional<QString>& error) {
    // Compares with the last text given, not the one showing: after "taken" is given and edited
    // away, "taken" again stays hidden. A nullopt in between resets this, so the same text can
    // show again.
    if (error == givenServerError_) return;
    givenServerError_ = error;
    setShown(error, validationError_);
}

bool FieldState::validate() {
    // The validator does not run here, so its earlier message is kept beneath the server error.
    if (serverError_) return false;
    setShown(std::nullopt, validator_ ? validator_(text_) : std::nullopt);
    return !validationError_;
}

void FieldState::edit(const QString& text) {
    if (serverError_) setShown(std::nullopt, validationError_);
    setText(text);
    if (onChanged) onChanged(text_);
    emit edited();
}

void dropServerErrorsOnAnyEdit(QObject* context, std::initializer_list<FieldState*> fields) {
    // The lambdas need their own list, as the initializer_list's array ends with the call;
    // QPointer lets them skip deleted fields.
    const QList<QPointer<FieldState>> all(fields.begin(), fields.end());
    for (FieldState* field : fields)
        QObject::connect(field, &FieldState::edited, context, [all] {
            for (const auto& f : all)
                if (f) f->dropServerError();
        });
}

bool FormValidation::validate() {
    bool valid = true;
    for (const auto& field : fields_)
        if (field && !field->validate()) valid = false;
    return valid;
}

// `form` is held as a raw pointer and must outlive this object.
FormSubmit::FormSubmit(QObject* host, FormValidation* form) : QObject(nullptr), host_(host), form_(form) {}

QCoro::Task<void> FormSubmit::submit(std::function<QCoro::Task<void>()> action, bool validate) {
    if (busy_) co_return;
    if (validate && form_ && !form_->validate()) {
        playHaptic(host_, fw::HapticKind::heavy);
        co_return;
    }
    // Set before the await, so a second submit meanwhile returns at once.
    busy_ = true;
    error_.reset();
    emit changed();

    // This object lives inside its host: once the host is gone, neither may be touched.
    QPointer<QObject> host = host_;
    // Both guards are locals in the coroutine frame, readable even after this object's members are
    // gone.
    QPointer<FormSubmit> self(this);
    std::optional<ApiException> refusal;
    std::exception_ptr other;
    try {
        // `action` is a by-value parameter, so a lambda's captures live through the await.
        co_await action();
    } catch (const ApiException& e) { refusal = e; } catch (...) {
        other = std::current_exception();
    }
    if (!host || !self) {
        if (other) std::rethrow_exception(other);
        co_return;
    }
    if (refusal) {
        playHaptic(host, fw::HapticKind::heavy);
        if (refusal->code() == kAccountSuspended)
            fw::detach(showAccountSuspendedSheet(host, *refusal), "[kivora.form] suspended-account sheet");
        else error_ = std::move(refusal);
    }
    busy_ = false;
    emit changed();
    // Rethrown last, so the caller's handler finds busy already cleared.
    if (other) std::rethrow_exception(other);
}

void FormSubmit::clearError() {
    if (!error_) return;
    error_.reset();
    emit changed();
}

std::optional<QString> FormSubmit::generalError(const QStringList& ownFields) const {
    if (!error_) return std::nullopt;
    return generalError(ownFields, *catalogFor(host_));
}

// One own field with a message is enough to give none, even if the refusal also names other
// fields.
std::optional<QString> FormSubmit::generalError(const QStringList& ownFields, const AppLocalizations& catalog) const {
    if (!error_) return std::nullopt;
    // An own field's entry without a message would leave the refusal unseen: it shows here instead.
    for (const auto& [name, messages] : error_->errors())
        if (ownFields.contains(name) && !messages.isEmpty()) return std::nullopt;
    return error_->displayMessage(catalog);
}

std::optional<QString> FormSubmit::fieldError(const QString& name) const {
    if (!error_) return std::nullopt;
    return error_->fieldError(name);
}
