#pragma once
// The code step of a device removal: sends the code once the page was first drawn (also during a countdown; a
// refusal sets it), takes the six digits and confirms the removal, closing with true, or with false on a refusal
// it cannot show here. Opened only with a DeviceCodeRequest as the page's record.
//   DeviceCodeScreen { model: DeviceCodeScreenModel { page: screen.pageContext } }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/network/api_exception.h"
#include "app/core/records/device_models.h"
#include "app/core/records/phone_channel.h"
#include "app/core/widgets/code_entry.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class DeviceCodeScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString intro READ intro NOTIFY changed FINAL)
    Q_PROPERTY(QString headerGlyph READ headerGlyph NOTIFY changed FINAL)
    // The code, its error, its deadline and the phone channel ("whatsapp" or "sms" once a phone answer came).
    Q_PROPERTY(CodeEntryModel* entry READ entry CONSTANT FINAL)
    Q_PROPERTY(QString sendError READ sendErrorText NOTIFY changed FINAL)
    Q_PROPERTY(bool hasSendError READ hasSendError NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed FINAL)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed FINAL)
public:
    explicit DeviceCodeScreenModel(QObject* parent = nullptr);

    // Without a page (tests, fixtures): the removal and option to work with.
    void setRequest(DeviceCodeRequest request);
    const std::optional<DeviceCodeRequest>& request() const { return request_; }

    QString channel() const { return channel_; }
    QString destination() const { return destination_; }
    std::optional<PhoneChannel> phoneChannel() const { return entry_->channel(); }
    QString phoneChannelText() const { return entry_->channelText(); }
    CodeEntryModel* entry() const { return entry_; }
    QString intro() const;
    QString headerGlyph() const;
    QString code() const { return entry_->text(); }
    QString codeError() const { return entry_->error(); }
    QVariant resendDeadline() const { return entry_->resendDeadline(); }
    bool sending() const { return entry_->resending(); }
    const std::optional<ApiException>& sendError() const { return sendError_; }
    QString sendErrorText() const;
    bool hasSendError() const { return sendError_.has_value(); }
    QString generalError() const;
    bool busy() const { return submit_.busy(); }
    QString confirmLabel() const;
    bool canConfirm() const { return !sendError_; }

    // After the first frame: the first code goes out, whatever the countdown says.
    Q_INVOKABLE void start();
    // A user edit: a shown code error goes.
    Q_INVOKABLE void editCode(const QString& code);
    Q_INVOKABLE QCoro::QmlTask confirm();
    // Without a channel word the plain resend; "whatsapp" or "sms" asks for that phone channel.
    Q_INVOKABLE QCoro::QmlTask send(const QString& via = QString());

signals:
    void changed();
    // The page is done: true removed, false refused (pages without a router, tests and fixtures, read this).
    void finished(bool removed);

protected:
    void onPageSet() override;
    void onContainerReady() override;

private:
    QCoro::Task<void> runSend(std::optional<PhoneChannel> via);
    QCoro::Task<void> runConfirm();
    QCoro::Task<void> removal(QString code);
    void finish(bool removed);

    std::optional<DeviceCodeRequest> request_;
    QString channel_ = QStringLiteral("email");
    QString destination_;
    CodeEntryModel* entry_;
    bool started_ = false;
    std::optional<ApiException> sendError_;
    FormSubmit submit_{this};
};
