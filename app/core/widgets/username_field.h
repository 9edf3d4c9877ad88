#pragma once
// The username input's logic: the typing filters, the availability check 450 ms after the last user edit (never
// for a text that breaks the rule), the last answer (the server's, or a local one for a prefill or a picked
// suggestion), the mark, the helper line and the suggestions. The text lives in the form's FieldState; this
// model installs the field's validator and change callback; the form's view model gives it the request that asks
// the server about a name.
//   UsernameField { model: screen.model.usernameField }
#include "app/core/lists/search_field.h"
#include "app/core/records/auth_models.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class L10nViewModel;

class UsernameFieldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the form's view model")
    Q_PROPERTY(FieldState* field READ field CONSTANT FINAL)
    Q_PROPERTY(Mark mark READ mark NOTIFY changed FINAL)
    Q_PROPERTY(bool checking READ checking NOTIFY changed FINAL)
    Q_PROPERTY(QString helperText READ helperText NOTIFY changed FINAL)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY changed FINAL)
    Q_PROPERTY(int maximumLength READ maximumLength CONSTANT FINAL)
public:
    enum class Mark { None, Checking, Available, Taken };
    Q_ENUM(Mark)

    static constexpr int kMaxLength = 30;
    static constexpr int kPauseMs = 450;

    using Check = std::function<QCoro::Task<UsernameAvailability>(QString username)>;

    // `host` gives the catalog, the container and the haptics; `field` holds the text (its current text counts
    // as available without a check when `initialAvailable` is set and it is not empty); `checker` asks the server.
    UsernameFieldModel(FieldState* field, bool initialAvailable, L10nViewModel* host, Check checker);

    // Every white-space character removed (Unicode, not only ASCII), then lower-cased, then cut to 30 code units.
    static QString filter(const QString& text);
    Q_INVOKABLE QString filtered(const QString& text) const { return filter(text); }

    FieldState* field() const { return field_; }
    Mark mark() const;
    bool checking() const { return checking_; }
    // The available answer's message (empty when it has none), else the standard helper text.
    QString helperText() const;
    // The taken answer's suggestions, in the server's order.
    QStringList suggestions() const;
    int maximumLength() const { return kMaxLength; }
    const std::optional<UsernameAvailability>& answer() const { return answer_; }

    // A chip: the suggestion becomes the text (no user edit) and counts as available without a request.
    Q_INVOKABLE void pick(const QString& suggestion);

    // The validation of the text after the filters (empty text read as empty).
    std::optional<QString> validate(const std::optional<QString>& text) const;

    // Asks the server about the text; the answer counts only while the field still holds it. Runs after the pause.
    QCoro::QmlTask check(const QString& text);

signals:
    void changed();

private:
    QCoro::Task<void> runCheck(QString text);
    void onEdited(const QString& text);
    void setChecking(bool on);

    QPointer<FieldState> field_;
    L10nViewModel* host_;
    Check check_;
    SearchDebouncer debouncer_;
    bool checking_ = false;
    std::optional<UsernameAvailability> answer_;
};
