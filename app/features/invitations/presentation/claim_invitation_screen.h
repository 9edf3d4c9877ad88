#pragma once
// "/c/:code": who recorded a debt with the user, and "Link it", which claims the code and replaces this page
// with the claimed debt or transfer. The pending invitation is neither read nor changed here.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/inviter_preview.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroQmlTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ClaimInvitationScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The route's segment, normalised ("" when it is no code).
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY inputsChanged FINAL)
    Q_PROPERTY(Appearance appearance READ appearance NOTIFY changed FINAL)
    Q_PROPERTY(QString inviterName READ inviterName NOTIFY changed FINAL)
    Q_PROPERTY(QString inviterAvatarUrl READ inviterAvatarUrl NOTIFY changed FINAL)
    Q_PROPERTY(bool inviterBusiness READ inviterBusiness NOTIFY changed FINAL)
    Q_PROPERTY(QString body READ body NOTIFY changed FINAL)
    Q_PROPERTY(QString bodyName READ bodyName NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
public:
    enum class Appearance { Loading, Loaded, Invalid, Error };
    Q_ENUM(Appearance)

    explicit ClaimInvitationScreenState(QObject* parent = nullptr);

    QString code() const { return code_; }
    // Normalised here too, so the screen never asks for what is no code.
    void setCode(const QString& code);

    Appearance appearance() const;
    QString inviterName() const;
    QString inviterAvatarUrl() const;
    bool inviterBusiness() const;
    QString body() const;
    QString bodyName() const;
    bool busy() const { return busy_; }
    bool errorOffline() const;
    QString errorTitle() const;
    // The invalid view's message (the server's) and the error view's.
    QString errorMessage() const;

    // "Link it".
    Q_INVOKABLE QCoro::QmlTask claim();
    Q_INVOKABLE void retry();

signals:
    void inputsChanged();
    void changed();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    void follow();
    QCoro::Task<void> claimTask();

    QString code_;
    bool codeSet_ = false;
    fw::AsyncValue<InviterPreview> preview_;
    bool busy_ = false;
};
