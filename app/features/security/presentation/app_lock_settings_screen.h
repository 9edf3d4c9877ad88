#pragma once
// The app-lock settings screen: turn the lock on or off, change the PIN, the biometric switch, and how soon the
// app locks after it is left (a sheet).
//   AppLockSettingsScreen { model: AppLockSettingsModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/security/application/app_lock.h"
#include "app/features/security/domain/pin_flow_mode.h"

#include <QCoro/QCoroQmlTask>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

// The label of a timeout in the given catalog.
QString timeoutLabel(const AppLocalizations& l10n, LockTimeout timeout);

class AppLockSettingsModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool lockEnabled READ lockEnabled NOTIFY changed FINAL)
    Q_PROPERTY(QString badgeGlyph READ badgeGlyph NOTIFY changed FINAL)
    Q_PROPERTY(bool biometricRow READ biometricRow NOTIFY changed FINAL)
    Q_PROPERTY(bool biometric READ biometric NOTIFY changed FINAL)
    Q_PROPERTY(QString timeoutText READ timeoutText NOTIFY changed FINAL)
    Q_PROPERTY(QString lockGlyph READ lockGlyph CONSTANT FINAL)
    Q_PROPERTY(QString changePinGlyph READ changePinGlyph CONSTANT FINAL)
    Q_PROPERTY(QString biometricGlyph READ biometricGlyph CONSTANT FINAL)
    Q_PROPERTY(QString timeoutGlyph READ timeoutGlyph CONSTANT FINAL)
public:
    using L10nViewModel::L10nViewModel;

    bool lockEnabled() const { return state_.enabled; }
    QString badgeGlyph() const;
    bool biometricRow() const { return biometricsAvailable_; }
    bool biometric() const { return state_.biometric; }
    QString timeoutText() const { return timeoutLabel(l10n(), timeout_); }
    QString lockGlyph() const;
    QString changePinGlyph() const;
    QString biometricGlyph() const;
    QString timeoutGlyph() const;

    Q_INVOKABLE void turnOn() { openFlow(PinFlowMode::setup); }
    Q_INVOKABLE void turnOff() { openFlow(PinFlowMode::disable); }
    Q_INVOKABLE void changePin() { openFlow(PinFlowMode::change); }
    Q_INVOKABLE void setBiometric(bool on);
    Q_INVOKABLE void toggleBiometric() { setBiometric(!state_.biometric); }
    Q_INVOKABLE void chooseTimeout();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void openFlow(PinFlowMode mode);
    void update();

    AppLockState state_;
    LockTimeout timeout_;
    bool biometricsAvailable_ = false;
};

// The "Lock after" sheet: one choice per timeout; choosing stores it, then the sheet closes.
class LockTimeoutSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList labels READ labels NOTIFY changed FINAL)
    Q_PROPERTY(int selected READ selected NOTIFY changed FINAL)
public:
    using L10nViewModel::L10nViewModel;
    QStringList labels() const;
    int selected() const;
    // Answers when the choice is stored (QML closes the sheet then, if it is still shown).
    Q_INVOKABLE QCoro::QmlTask choose(int index);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    LockTimeout timeout_;
};
