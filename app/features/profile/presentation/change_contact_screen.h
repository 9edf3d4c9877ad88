#pragma once
// Adding or changing the phone number or e-mail address behind a code: the address step sends a code to the new
// address, the code step confirms it; nothing changes on the account before that. One model for both routes.
//   ChangeContactScreen { model: ChangeContactScreenModel { page: screen.pageContext } }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/auth_models.h"
#include "app/core/records/phone_channel.h"
#include "app/core/widgets/code_entry.h"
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
    // The code step's code, its error, its deadline and the phone channel it went by.
    Q_PROPERTY(CodeEntryModel* entry READ entry CONSTANT FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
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
    CodeEntryModel* entry() const { return entry_; }
    QString code() const { return entry_->text(); }
    QString codeError() const;
    QString generalError() const;
    QVariant resendDeadline() const { return entry_->resendDeadline(); }
    PhoneChannel channel() const { return entry_->channel().value_or(PhoneChannel::whatsapp); }
    QString channelText() const { return entry_->channelText(); }
    bool resending() const { return entry_->resending(); }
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
    // The code's request to an address, by the channel asked for (none: the server's choice).
    QCoro::Task<ApiResponse<OtpTiming>> requestCode(const QString& address, std::optional<PhoneChannel> via);
    void codeSent(const ApiResponse<OtpTiming>& answer, std::optional<PhoneChannel> via);
    QCoro::Task<void> runSend();
    QCoro::Task<void> runConfirm();
    QCoro::Task<void> runResend(std::optional<PhoneChannel> via);

    QString pattern_;
    ContactKind kind_ = ContactKind::phone;
    FieldState address_;
    std::optional<QString> sentTo_;
    FormValidation validation_;
    FormSubmit submit_;
    CodeEntryModel* entry_;
};
