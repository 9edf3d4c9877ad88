#pragma once
// The payer's side of a payment code: opening "/pq/{token}" pays at once, with no question, and shows what was
// recorded or why nothing was. The attempt belongs to the page (a child of its context), so a relayout or a second
// view of the page shows the same outcome and never pays again.
#include "app/core/debts/domain/payment_qr_models.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>

class AppLocalizations;

// What a failed payment shows: one of the four refusals of a code as a plain message without retry, else the
// shared error state with "Try again".
struct PayFailureView {
    bool known = false;
    QString glyph;
    QString title;
    QString message;
    bool offline = false;
    bool operator==(const PayFailureView&) const = default;
};
PayFailureView payFailureView(std::exception_ptr error, const AppLocalizations& catalog);

// The paid view's texts.
struct PaidByQrContent {
    QString headline;
    QString discountLine;  // empty without a discount
    QString balanceLine;   // paid off, else what is left
    bool settled = false;
    QString to;  // "To {name}"
    QString toName;
    bool toBusiness = false;
    QString debtTitle;
    bool operator==(const PaidByQrContent&) const = default;
};
PaidByQrContent paidByQrContent(const PaidByQr& paid, const AppLocalizations& catalog, AppLanguage language);

// One page's payment: sent once, its answer kept while the page lives.
class PayByQrAttempt : public QObject {
    Q_OBJECT
public:
    PayByQrAttempt(QString token, QObject* page);
    // The page's attempt, made on first use.
    static PayByQrAttempt* of(QObject* page, const QString& token);

    const QString& token() const { return token_; }
    bool started() const { return started_; }
    const std::optional<PaidByQr>& result() const { return result_; }
    std::exception_ptr error() const { return error_; }
    bool seenMarked() const { return seenMarked_; }
    void setSeenMarked() { seenMarked_ = true; }

    // Clears the error and pays; ignored while a payment runs or once one went through.
    QCoro::Task<void> pay(fw::ProviderContainer* container);

signals:
    void changed();

private:
    QString token_;
    bool started_ = false;
    bool running_ = false;
    bool seenMarked_ = false;
    std::optional<PaidByQr> result_;
    std::exception_ptr error_;
};

class PayByQrScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Appearance appearance READ appearance NOTIFY changed FINAL)
    Q_PROPERTY(QString headline READ headline NOTIFY changed FINAL)
    Q_PROPERTY(QString discountLine READ discountLine NOTIFY changed FINAL)
    Q_PROPERTY(QString balanceLine READ balanceLine NOTIFY changed FINAL)
    Q_PROPERTY(bool settled READ settled NOTIFY changed FINAL)
    Q_PROPERTY(QString to READ to NOTIFY changed FINAL)
    Q_PROPERTY(QString toName READ toName NOTIFY changed FINAL)
    Q_PROPERTY(bool toBusiness READ toBusiness NOTIFY changed FINAL)
    Q_PROPERTY(QString debtTitle READ debtTitle NOTIFY changed FINAL)
    Q_PROPERTY(bool failureKnown READ failureKnown NOTIFY changed FINAL)
    Q_PROPERTY(QString failureGlyph READ failureGlyph NOTIFY changed FINAL)
    Q_PROPERTY(QString failureTitle READ failureTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY changed FINAL)
    Q_PROPERTY(bool failureOffline READ failureOffline NOTIFY changed FINAL)
public:
    enum Appearance { Paying, Paid, Failed };
    Q_ENUM(Appearance)

    explicit PayByQrScreenModel(QObject* parent = nullptr);

    Appearance appearance() const;
    QString headline() const { return content().headline; }
    QString discountLine() const { return content().discountLine; }
    QString balanceLine() const { return content().balanceLine; }
    bool settled() const { return content().settled; }
    QString to() const { return content().to; }
    QString toName() const { return content().toName; }
    bool toBusiness() const { return content().toBusiness; }
    QString debtTitle() const { return content().debtTitle; }
    bool failureKnown() const { return failure().known; }
    QString failureGlyph() const { return failure().glyph; }
    QString failureTitle() const { return failure().title; }
    QString failureMessage() const { return failure().message; }
    bool failureOffline() const { return failure().offline; }
    PayByQrAttempt* attempt() const { return attempt_; }

    // The payment of the owner (the page's context) for the token; opening pays unless it already did.
    void attachTo(QObject* owner, const QString& token);
    // "Try again" of the error state.
    Q_INVOKABLE void pay();
    Q_INVOKABLE void close();
    Q_INVOKABLE void openReceipt();
    Q_INVOKABLE void openDebt();
    Q_INVOKABLE void share();
    // The paid view has drawn its first frame: a payment that cleared the debt counts as its celebration.
    Q_INVOKABLE void paidViewShown(QQuickItem* view);
    // After that frame: marks a cleared debt as celebrated, once.
    void markCelebrated();

signals:
    void changed();

protected:
    void onPageSet() override;
    void onContainerReady() override;

private:
    QPointer<QObject> owner_;
    QString token_;
    PaidByQrContent content() const;
    PayFailureView failure() const;

    QPointer<PayByQrAttempt> attempt_;
};
