#pragma once
// The card of a debt with an invited person: who is not on Kivora yet, what to do, and the actions the debt's
// permissions allow. Resending shares the invitation's text; renaming and deleting are the page's to run.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"

#include <QCoro/QCoroQmlTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class InvitationCardModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant debt READ debtValue WRITE setDebtValue NOTIFY changed FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString body READ body NOTIFY changed FINAL)
    Q_PROPERTY(bool canResend READ canResend NOTIFY changed FINAL)
    Q_PROPERTY(bool canRename READ canRename NOTIFY changed FINAL)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed FINAL)
public:
    explicit InvitationCardModel(QObject* parent = nullptr);

    QVariant debtValue() const;
    void setDebtValue(const QVariant& value);
    void setDebt(std::optional<Debt> debt);

    // Only for a debt whose other party is an invited person.
    bool shown() const;
    QString title() const;
    QString body() const;
    bool canResend() const;
    bool canRename() const;
    bool canDelete() const;

    Q_INVOKABLE QCoro::QmlTask resend();

signals:
    void changed();

private:
    QCoro::Task<void> resendTask();
    std::optional<Debt> debt_;
};
