#pragma once
// Adding or changing the phone number or e-mail address behind a code: the address step sends a code to the new
// address, the code step confirms it; nothing changes on the account before that. One model for both routes.
//   ChangeContactScreen { model: ChangeContactScreenModel { page: screen.pageContext } }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/phone_channel.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

enum class ContactKind { phone, email };

// "/profile/email" gives email; every other pattern phone.
ContactKind contactKindOf(const QString& routePattern);
// The cooldown key shared with the verification screen's change-address sheet: "change:email" or "change:sms".
QString contactCooldownKey(ContactKind kind);
// What is sent: the trimmed address, or the number in international form.
QString contactAddress(ContactKind kind, const QString& text);

class ChangeContactScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY changed FINAL)
    Q_PROPERTY(bool byEmail READ byEmail NOTIFY changed FINAL)
    Q_PROPERTY(bool codeStep READ codeStep NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString heading READ heading NOTIFY changed FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed FINAL)
    Q_PROPERTY(QString badgeGlyph READ badgeGlyph NOTIFY changed FINAL)
    Q_PROPERTY(FieldState* address READ address CONSTANT FINAL)
    Q_PROPERTY(QString code READ code NOTIFY changed FINAL)
    Q_PROPERTY(QString codeError READ codeError NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
    Q_PROPERTY(QVariant resendDeadline READ resendDeadline NOTIFY changed FINAL)
    Q_PROPERTY(QString channel READ channelText NOTIFY changed FINAL)
    Q_PROPERTY(bool resending READ resending NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
public:
    explicit ChangeContactScreenModel(QObject* parent = nullptr);

    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    ContactKind kind() const { return kind_; }
    bool byEmail() const { return kind_ == ContactKind::email; }
    bool codeStep() const { return sentTo_.has_value(); }
    QString title() const;
    QString heading() const;
    QString subtitle() const;
    QString badgeGlyph() const;
    FieldState* address() { return &address_; }
    QString code() const { return code_; }
    QString codeError() const;
    QString generalError() const;
    QVariant resendDeadline() const;
    PhoneChannel channel() const { return channel_; }
    QString channelText() const { return byEmail() ? QString() : channel_.wire(); }
    bool resending() const { return resending_; }
    bool busy() const { return submit_.busy(); }
    std::optional<QString> sentTo() const { return sentTo_; }

    Q_INVOKABLE void editCode(const QString& code);
    // The bottom button: Send code in the address step, Verify in the code step.
    Q_INVOKABLE QCoro::QmlTask proceed();
    Q_INVOKABLE QCoro::QmlTask send();
    // Also run by the sixth digit; a second call while one runs is ignored.
    Q_INVOKABLE QCoro::QmlTask confirm();
    // Without a word the plain resend; "whatsapp" or "sms" asks for that channel.
    Q_INVOKABLE QCoro::QmlTask resend(const QString& via = QString());
    // "Typed it wrong? Change it": back to the address, its text kept.
    Q_INVOKABLE void changeAddress();

signals:
    void changed();
    // Saved: the page closes.
    void done();

protected:
    void onContainerReady() override;
    // The route's pattern ("/profile/phone", "/profile/email") gives the kind.
    void onPageSet() override;

private:
    std::optional<QString> currentContact() const;
    QString addressField() const;
    QCoro::Task<void> request(QString address, std::optional<PhoneChannel> via);
    QCoro::Task<void> runSend();
    QCoro::Task<void> runConfirm();
    QCoro::Task<void> runResend(std::optional<PhoneChannel> via);

    QString pattern_;
    ContactKind kind_ = ContactKind::phone;
    FieldState address_;
    QString code_;
    std::optional<QString> sentTo_;
    bool resending_ = false;
    PhoneChannel channel_ = PhoneChannel::whatsapp;
    FormValidation validation_;
    FormSubmit submit_;
};
