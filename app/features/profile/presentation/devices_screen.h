#pragma once
// The signed-in devices: the list of mySessionsProvider (kept while it reloads), naming a device, and signing one
// or all other devices out through the code step. Everything shown comes from the provider.
//   DevicesScreen { model: DevicesScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/device_models.h"
#include "app/features/profile/presentation/profile_rows.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

class DevicesScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Appearance appearance READ appearance NOTIFY changed FINAL)
    Q_PROPERTY(QList<SessionCardRow> sessions READ sessions NOTIFY changed FINAL)
    Q_PROPERTY(bool showRemoveOthers READ showRemoveOthers NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
public:
    enum Appearance { Loading, Failed, Loaded };
    Q_ENUM(Appearance)
    explicit DevicesScreenModel(QObject* parent = nullptr);

    Appearance appearance() const;
    QList<SessionCardRow> sessionRows() const;
    QList<SessionCardRow> sessions() const { return sessionRows(); }
    bool showRemoveOthers() const;
    bool errorOffline() const;
    QString errorTitle() const;
    QString errorMessage() const;
    std::optional<DeviceList> list() const;

    // Pull to refresh: ends when the new answer arrived.
    Q_INVOKABLE QCoro::QmlTask refresh();
    Q_INVOKABLE void retry();
    // A card's id as QML holds it (sessionCardRow.sessionId).
    Q_INVOKABLE QCoro::QmlTask rename(double sessionId);
    Q_INVOKABLE QCoro::QmlTask signOut(double sessionId);
    Q_INVOKABLE QCoro::QmlTask signOutOthers();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runRefresh();
    QCoro::Task<void> runRename(qint64 sessionId);
    QCoro::Task<void> runSignOut(DeviceRemoval removal);
    std::optional<DeviceSession> session(qint64 id) const;
};
