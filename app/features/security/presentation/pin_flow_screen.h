#pragma once
// The PIN flow's view model: set up, change or remove the PIN, step by step.
//   PinFlowScreen { model: PinFlowModel { page: screen.pageContext } }
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/security/application/app_lock.h"
#include "app/features/security/domain/pin_flow_mode.h"

#include <QtQml/qqmlregistration.h>

class PinFlowModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "setup", "change" or "disable"; the page's record sets it.
    Q_PROPERTY(QString mode READ modeName WRITE setModeName NOTIFY changed FINAL)
    Q_PROPERTY(Step step READ step NOTIFY changed FINAL)
    Q_PROPERTY(int entered READ entered NOTIFY changed FINAL)
    Q_PROPERTY(int dotsTotal READ dotsTotal NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY changed FINAL)
    Q_PROPERTY(QString error READ error NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed FINAL)
    Q_PROPERTY(QString dotsLabel READ dotsLabel NOTIFY changed FINAL)
public:
    enum Step { Current, Choose, Confirm, Biometric };
    Q_ENUM(Step)
    using L10nViewModel::L10nViewModel;

    QString modeName() const;
    void setModeName(const QString& name);
    void setMode(PinFlowMode mode);
    PinFlowMode mode() const { return mode_; }

    Step step() const { return step_; }
    int entered() const { return int(digits_.size()); }
    int target() const;
    int dotsTotal() const;
    QString title() const;
    QString hint() const;
    QString error() const { return error_; }
    bool busy() const { return busy_; }
    bool canContinue() const { return step_ == Choose && digits_.size() >= 4 && !busy_; }
    QString dotsLabel() const;

    Q_INVOKABLE void digit(const QString& d);
    Q_INVOKABLE void deleteDigit();
    Q_INVOKABLE void next();
    // The biometric offer's answers.
    Q_INVOKABLE void useBiometrics(bool on);

signals:
    void changed();
    // The flow ended well; the page closes.
    void finished();

protected:
    // The routed page's record is the mode.
    void onPageSet() override;

private:
    QCoro::Task<void> checkCurrent();
    QCoro::Task<void> confirm();
    QCoro::Task<void> enable(bool biometric);
    // Runs a step that stores; a failure shows the generic error toast and keeps the page.
    QCoro::Task<void> store(std::function<QCoro::Task<void>()> work, QString done);
    void finish(const QString& message);
    void reset(PinFlowMode mode);

    PinFlowMode mode_ = PinFlowMode::setup;
    Step step_ = Choose;
    QString digits_;
    QString chosen_;
    QString error_;
    bool busy_ = false;
};
