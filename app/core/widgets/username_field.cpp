/*
 * Holds one optional answer about the name, from which the mark, the helper line, the suggestions
 * and the taken error are all derived. An edit drops that answer and restarts the pause; when the
 * pause ends, the check runs and stores a new answer if the text has not changed meanwhile.
 * Picking a suggestion skips the request and stores a local answer. Code that changes the answer
 * or the checking flag must emit `changed` afterwards, since the QML properties share that signal.
 */
#include "app/core/widgets/username_field.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/network/api_exception.h"
#include "app/core/utils/validators.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/form_support.h"
#include "framework/async/settle.h"

#include <chrono>

namespace {
// Fills in just the name and the flag, so a local answer brings no message of its own.
UsernameAvailability localAnswer(const QString& username) {
    UsernameAvailability a;
    a.username = username;
    a.available = true;
    return a;
}
}  // namespace

UsernameFieldModel::UsernameFieldModel(FieldState* field, bool initialAvailable, L10nViewModel* host, Check checker)
    : QObject(host),
      field_(field),
      host_(host),
      check_(std::move(checker)),
      debouncer_(std::chrono::milliseconds(kPauseMs)) {
    // Both callbacks capture this model as a bare pointer, so the field may call them only while
    // the model lives.
    field_->setValidator([this](const std::optional<QString>& text) { return validate(text); });
    field_->onChanged = [this](const QString& text) { onEdited(text); };
    connect(&debouncer_, &SearchDebouncer::reported, this, [this](const QString& text) { check(text); });
    if (initialAvailable && !field_->text().isEmpty()) answer_ = localAnswer(field_->text());
}

// The cut comes last because lower-casing can lengthen a text: U+0130 becomes two code units, so
// 30 of them would grow to 60 after an earlier cut.
QString UsernameFieldModel::filter(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace()) out.append(c);
    return out.toLower().left(kMaxLength);
}

UsernameFieldModel::Mark UsernameFieldModel::mark() const {
    if (checking_) return Mark::Checking;
    if (!answer_) return Mark::None;
    return answer_->available ? Mark::Available : Mark::Taken;
}

QString UsernameFieldModel::helperText() const {
    if (answer_ && answer_->available) return answer_->message.value_or(QString());
    return host_->l10n().accountsTexts().usernameHelper();
}

QStringList UsernameFieldModel::suggestions() const {
    return answer_ && !answer_->available ? answer_->suggestions : QStringList();
}

// The taken error applies only to the very name that was asked about. A taken answer without a
// message yields no error here, though mark() still reports Taken.
std::optional<QString> UsernameFieldModel::validate(const std::optional<QString>& text) const {
    const QString value = text.value_or(QString());
    if (value.isEmpty()) return host_->l10n().frameTexts().validationRequired();
    if (!Validators::isUsername(value)) return host_->l10n().accountsTexts().usernameHelper();
    if (answer_ && !answer_->available && answer_->username == value) return answer_->message;
    return std::nullopt;
}

void UsernameFieldModel::setChecking(bool on) {
    if (checking_ == on) return;
    checking_ = on;
    emit changed();
}

void UsernameFieldModel::onEdited(const QString& text) {
    // Drops the waiting check of the previous text; a request already sent runs on, and runCheck
    // compares texts before it stores the answer.
    debouncer_.cancel();
    const bool wasTaken = answer_ && !answer_->available;
    answer_.reset();
    checking_ = false;
    // The taken message showed as the field's error; it belonged to the text before this edit.
    if (wasTaken && field_) field_->clearMessages();
    emit changed();
    if (Validators::isUsername(text)) debouncer_.edited(text);
}

QCoro::QmlTask UsernameFieldModel::check(const QString& text) {
    return fw::settle(runCheck(text), "[kivora.auth] username check");
}

// Takes the text by value: the coroutine needs its own copy after the wait, when the caller's
// string may be gone.
QCoro::Task<void> UsernameFieldModel::runCheck(QString text) {
    QPointer<UsernameFieldModel> self(this);
    setChecking(true);
    std::optional<UsernameAvailability> answer;
    try {
        answer = co_await check_(text);
    } catch (const ApiException&) {
        // Offline or refused: no answer; the server decides on submit.
    }
    // The model or the field can be destroyed during the wait, so this test comes before any
    // member is used.
    if (!self || !field_) co_return;
    if (answer && field_->text() == text) {
        // Stored before validate(), because the validator reads the taken message from `answer_`.
        answer_ = std::move(answer);
        if (!answer_->available && answer_->message) field_->validate();
    }
    checking_ = false;
    emit changed();
}

void UsernameFieldModel::pick(const QString& suggestion) {
    playHaptic(host_, fw::HapticKind::selection);
    debouncer_.cancel();
    if (field_) {
        field_->clearMessages();
        field_->setText(suggestion);
    }
    checking_ = false;
    // Set after setText(), so nothing that call triggers can clear it.
    answer_ = localAnswer(suggestion);
    emit changed();
}
