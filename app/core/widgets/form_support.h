#pragma once
// The one way a form sends a write: FormSubmit (held by every form's view model) with the form's fields as
// FieldStates, validated together through a FormValidation.
#include "app/core/network/api_exception.h"
#include "app/core/utils/validators.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <initializer_list>
#include <optional>

class AppLocalizations;

// One field of a form: its text, its validator, and the error it shows. A server error passed by the host is the
// field's error (in place of the validator's) from the moment it is given until the user edits the text; the host
// passing the same text again does not bring it back, a different text does. While it shows, the field is invalid.
class FieldState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the form's view model")
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    // The message under the field, empty when none.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged FINAL)
    // The field's name above it and for screen readers (FormField), from the view model's catalog.
    Q_PROPERTY(QString label READ label NOTIFY labelChanged FINAL)
public:
    explicit FieldState(FieldValidator validator = {}, QObject* parent = nullptr);

    QString text() const { return text_; }
    // The host sets the text (a prefill, clearing the form); not a user edit.
    void setText(const QString& text);
    void setValidator(FieldValidator validator) { validator_ = std::move(validator); }
    QString label() const { return label_; }
    void setLabel(const QString& label) {
        if (label_ == label) return;
        label_ = label;
        emit labelChanged();
    }

    // The host's server error for this field (FormSubmit::fieldError), passed on every rebuild.
    void setServerError(const std::optional<QString>& error);

    std::optional<QString> error() const { return serverError_ ? serverError_ : validationError_; }
    QString errorText() const { return error().value_or(QString()); }
    bool hasError() const { return error().has_value(); }

    // Runs the validator (a shown server error wins and counts invalid); the field shows the outcome. True when
    // the field is valid.
    Q_INVOKABLE bool validate();
    // A user edit: a shown server error goes first, then the text changes and onChanged runs.
    Q_INVOKABLE void edit(const QString& text);
    // The field lost the keyboard focus.
    Q_INVOKABLE void focusLost() {
        if (validatesOnFocusLoss_) validate();
    }
    // A form that validates only when submitted turns this off.
    void setValidatesOnFocusLoss(bool on) { validatesOnFocusLoss_ = on; }
    // The form was reset: no message shows until the next validation or a new server error.
    void clearMessages() { setShown(std::nullopt, std::nullopt); }
    // Takes a shown server error away, as an edit of this field would; the same text passed again stays away.
    void dropServerError() {
        if (serverError_) setShown(std::nullopt, validationError_);
    }

    // Runs after each user edit, with the new text.
    std::function<void(const QString&)> onChanged;

signals:
    void textChanged();
    void errorChanged();
    void labelChanged();
    // A user edit (after onChanged).
    void edited();

private:
    void setShown(std::optional<QString> server, std::optional<QString> validation);

    QString text_;
    QString label_;
    FieldValidator validator_;
    std::optional<QString> givenServerError_;  // what the host passed last
    std::optional<QString> serverError_;       // what shows of it
    std::optional<QString> validationError_;   // the validator's message of the last validation
    bool validatesOnFocusLoss_ = true;
};

// For a form whose refusal names one field for the whole form (a wrong password told at the login): an edit of any
// of `fields` takes every field's server error away, so the corrected form can be sent again at once.
void dropServerErrorsOnAnyEdit(QObject* context, std::initializer_list<FieldState*> fields);

// A host's form: its fields, validated together.
class FormValidation {
public:
    FormValidation() = default;
    FormValidation(std::initializer_list<FieldState*> fields) {
        for (FieldState* f : fields) fields_.append(f);
    }
    void add(FieldState* field) { fields_.append(field); }
    // Validates every field, so each shows its message; true when all are valid (also without fields).
    bool validate();

private:
    QList<QPointer<FieldState>> fields_;
};

// The submission discipline of a form. `host` is the form's view model (its alive guard, its container for the
// haptics and its catalog for the texts); `form` its fields, none when it validates nothing.
class FormSubmit : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
public:
    explicit FormSubmit(QObject* host, FormValidation* form = nullptr);

    bool busy() const { return busy_; }
    // The last refusal, kept until the next submission starts.
    const std::optional<ApiException>& error() const { return error_; }
    // Drops the kept refusal (a switch of the form's mode, or the host showing it elsewhere).
    void clearError();

    // Ignored while busy. Validates the form (when asked; an invalid one plays a heavy haptic and goes no further),
    // then runs the action once. A refusal (ApiException) never reaches the caller: "ACCOUNT_SUSPENDED" opens the
    // suspended-account sheet, any other is kept; both play a heavy haptic. Any other error ends busy and reaches
    // the caller. Nothing changes after the host is gone.
    QCoro::Task<void> submit(std::function<QCoro::Task<void>()> action, bool validate = true);

    // The text under the form: none without a kept error or when it names one of the form's own fields with a
    // message (that message shows beside its field); otherwise the error's display text.
    std::optional<QString> generalError(const QStringList& ownFields) const;
    std::optional<QString> generalError(const QStringList& ownFields, const AppLocalizations& catalog) const;
    // The first message the kept error holds for the field.
    std::optional<QString> fieldError(const QString& name) const;

signals:
    // busy or the kept error changed: the host rebuilds.
    void changed();

private:
    QPointer<QObject> host_;
    FormValidation* form_;
    bool busy_ = false;
    std::optional<ApiException> error_;
};
