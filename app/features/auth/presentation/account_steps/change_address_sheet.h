#pragma once
// The sheet that corrects a mistyped contact on the verification gate: a new e-mail address or phone number, a code
// sent to it (its deadline under "change:email" or "change:sms"), and the sheet closing with the address. Nothing
// changes on the account until the code is confirmed; dismissing the sheet changes nothing at all.
//   ChangeAddressSheet { channel: "email" }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/account_type.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

class ChangeAddressSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "email" or "sms".
    Q_PROPERTY(QString channel READ channelText WRITE setChannel NOTIFY changed FINAL)
    Q_PROPERTY(bool byEmail READ byEmail NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(FieldState* address READ address CONSTANT FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    explicit ChangeAddressSheetModel(QObject* parent = nullptr);

    OtpChannel channel() const { return channel_; }
    QString channelText() const { return channel_.wire(); }
    void setChannel(const QString& channel);
    bool byEmail() const { return channel_ == OtpChannel::email; }
    QString title() const;
    FieldState* address() { return &address_; }
    bool busy() const { return form_.busy(); }
    QString generalError() const;

    Q_INVOKABLE QCoro::QmlTask submit();

signals:
    void changed();
    // The code went out: the sheet closes with the address.
    void sent(const QString& address);

private:
    QCoro::Task<void> runSubmit();
    void formChanged();

    OtpChannel channel_ = OtpChannel::email;
    FieldState address_;
    FormValidation validation_;
    FormSubmit form_;
};
