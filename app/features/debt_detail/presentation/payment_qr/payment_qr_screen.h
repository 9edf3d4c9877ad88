#pragma once
// The creditor's full-page payment code: the code as the sheet made it, a countdown every second and a status
// check every two; the screen brightness raised while it shows and given back once the code is used and when the
// page goes, however it goes.
#include "app/core/debts/domain/payment_qr_models.h"
#include "app/core/l10n/l10n_view_model.h"
#include "framework/async/completer.h"
#include "framework/platform/app_timer.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class BrightnessControl;

// The status to show: a waiting code whose time ran out reads expired.
PaymentQrStatus shownPaymentQrStatus(const PaymentQrCode& code, fw::Instant now);
// "mm:ss" in a left-to-right isolate: whole minutes padded to at least two digits (65 minutes stay 65), seconds
// to two. Not digit-shaped: the sentence around it is.
QString paymentQrTimeLeft(fw::Instant::Duration left);

// Raises once; a restore waits for a raise still running, so a quick close cannot leave the screen raised.
class BrightnessHold {
public:
    explicit BrightnessHold(std::shared_ptr<BrightnessControl> control);
    void raise();
    void restore();

private:
    std::shared_ptr<BrightnessControl> control_;
    std::optional<fw::Completer<bool>> raised_;
};

class PaymentQrScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY changed FINAL)
    Q_PROPERTY(double amount READ amount NOTIFY changed FINAL)
    Q_PROPERTY(QString currency READ currency NOTIFY changed FINAL)
    Q_PROPERTY(QString discountLine READ discountLine NOTIFY changed FINAL)
    Q_PROPERTY(QString waiting READ waiting NOTIFY changed FINAL)
    Q_PROPERTY(QString payerName READ payerName NOTIFY changed FINAL)
    Q_PROPERTY(bool payerBusiness READ payerBusiness NOTIFY changed FINAL)
    Q_PROPERTY(QString debtTitle READ debtTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString url READ url NOTIFY changed FINAL)
    // The sentence of the time left, and the same cut for the view: the text before and after the time and the
    // time's characters, each drawn in a cell of one width (Qt 6.4 cannot ask a font for tabular figures).
    Q_PROPERTY(QString timeLeft READ timeLeft NOTIFY changed FINAL)
    Q_PROPERTY(QString timeBefore READ timeBefore NOTIFY changed FINAL)
    Q_PROPERTY(QStringList timeCells READ timeCells NOTIFY changed FINAL)
    Q_PROPERTY(QString timeAfter READ timeAfter NOTIFY changed FINAL)
    Q_PROPERTY(bool hasReceipt READ hasReceipt NOTIFY changed FINAL)
public:
    enum Status { Waiting, Used, Expired };
    Q_ENUM(Status)

    explicit PaymentQrScreenModel(QObject* parent = nullptr);
    ~PaymentQrScreenModel() override;

    Status status() const;
    double amount() const;
    QString currency() const;
    QString discountLine() const;
    QString waiting() const;
    QString payerName() const;
    bool payerBusiness() const;
    QString debtTitle() const;
    QString url() const { return url_; }
    QString timeLeft() const;
    QString timeBefore() const;
    QStringList timeCells() const;
    QString timeAfter() const;
    bool hasReceipt() const;
    bool checking() const { return checking_; }
    std::optional<PaymentQrCode> code() const { return code_; }
    bool timersRunning() const { return countdown_.isActive() || poll_.isActive(); }

    // The code the page was opened with (once; later calls change nothing).
    void open(const PaymentQrCode& code);
    // Back one route (Close, Done, Make a new QR).
    Q_INVOKABLE void back();
    Q_INVOKABLE void openReceipt();
    // One status request unless one runs or the code no longer waits.
    void check();

signals:
    void changed();

protected:
    void onPageSet() override;
    void onContainerReady() override;

private:
    QCoro::Task<void> checkTask();
    void tick();
    void start();
    void stop();

    std::optional<PaymentQrCode> code_;
    QString url_;
    fw::AppTimer countdown_;
    fw::AppTimer poll_;
    bool checking_ = false;
    bool started_ = false;
    std::unique_ptr<BrightnessHold> brightness_;
};
