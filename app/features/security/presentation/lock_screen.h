#pragma once
// View models of the lock gate and the lock screen.
//   AppLockGate { active: ...; content }          (AppLockGateModel inside)
//   LockScreen { model: LockScreenModel { item: ... } }
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/security/application/app_lock.h"
#include "framework/platform/app_timer.h"
#include "framework/providers/view_model.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AppLifecycle;

// Follows the lock state and the app's lifecycle: covers while away, tells the lock when the app leaves and
// returns, and says which layer shows over the content.
class AppLockGateModel : public fw::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed FINAL)
    // The item whose window's frames cover changes wait for.
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed FINAL)
    Q_PROPERTY(bool lockEnabled READ lockEnabled NOTIFY changed FINAL)
    Q_PROPERTY(bool showLock READ showLock NOTIFY changed FINAL)
    Q_PROPERTY(bool showCover READ showCover NOTIFY changed FINAL)
    Q_PROPERTY(bool covered READ covered NOTIFY changed FINAL)
public:
    using fw::ViewModel::ViewModel;

    bool active() const { return active_; }
    void setActive(bool active);
    QQuickItem* item() const { return item_; }
    void setItem(QQuickItem* item);

    bool lockEnabled() const { return active_ && state_.enabled; }
    bool loading() const { return active_ && !state_.ready; }
    bool showLock() const { return lockEnabled() && state_.locked; }
    bool showCover() const { return loading() || (lockEnabled() && covered_ && !state_.locked); }
    bool covered() const { return covered_; }

    // The lifecycle reactions (public for tests that drive them without a window).
    void cover();
    void away();
    void back();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void setCovered(bool covered);
    void applyPending();

    bool active_ = false;
    QPointer<QQuickItem> item_;
    AppLockState state_;
    bool covered_ = false;
    std::optional<bool> pending_;
    std::shared_ptr<AppLifecycle> lifecycle_;
};

// The lock screen: entered digits, the wrong-PIN and wait messages with their 1 s countdown, the biometric key
// and its automatic prompt, and the forgot view.
class LockScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed FINAL)
    Q_PROPERTY(int entered READ entered NOTIFY changed FINAL)
    Q_PROPERTY(int pinLength READ pinLength NOTIFY changed FINAL)
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed FINAL)
    Q_PROPERTY(bool padEnabled READ padEnabled NOTIFY changed FINAL)
    Q_PROPERTY(bool forgotShown READ forgotShown NOTIFY changed FINAL)
    Q_PROPERTY(bool forgotCancellable READ forgotCancellable NOTIFY changed FINAL)
    Q_PROPERTY(bool biometricKey READ biometricKey NOTIFY changed FINAL)
    Q_PROPERTY(QString biometricGlyph READ biometricGlyph NOTIFY changed FINAL)
    Q_PROPERTY(QString dotsLabel READ dotsLabel NOTIFY changed FINAL)
public:
    using L10nViewModel::L10nViewModel;

    QQuickItem* item() const { return item_; }
    void setItem(QQuickItem* item);
    int entered() const { return int(digits_.size()); }
    int pinLength() const { return state_.pinLength; }
    QString message() const;
    bool hasMessage() const { return !message().isEmpty(); }
    bool busy() const { return busy_; }
    bool waiting() const { return waitLeft().has_value(); }
    // An unreadable record checks no PIN: the screen offers signing in again only.
    bool padEnabled() const { return !busy_ && !waiting() && !state_.unreadable; }
    bool forgotShown() const { return forgotShown_ || state_.unreadable; }
    bool forgotCancellable() const { return !state_.unreadable; }
    bool biometricKey() const { return state_.biometric && !state_.unreadable; }
    QString biometricGlyph() const;
    QString dotsLabel() const;

    // A pad key: one ASCII digit.
    Q_INVOKABLE void digit(const QString& d);
    Q_INVOKABLE void deleteDigit();
    Q_INVOKABLE void biometric();
    Q_INVOKABLE void showForgot();
    Q_INVOKABLE void hideForgot();
    Q_INVOKABLE void signOut();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    std::optional<std::chrono::microseconds> waitLeft() const;
    void startWaitTicker();
    void promptAfterNextFrame();
    QCoro::Task<void> submit();
    QCoro::Task<void> unlockWithBiometrics();
    QCoro::Task<void> forgot();

    QPointer<QQuickItem> item_;
    AppLockState state_;
    QString digits_;
    QString message_;
    bool busy_ = false;
    bool forgotShown_ = false;
    bool usesFace_ = false;
    fw::AppTimer ticker_;
};
