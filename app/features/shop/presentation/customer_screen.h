#pragma once
// "/friends/customers/:userId": one customer, the shown open account (chosen by currency), its waiting writes, and
// the counter's actions: quick add, receive payment (cash or QR), the statement and the account itself. The
// quick-add sheet lives here too.
//   CustomerScreen { model: CustomerScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "app/core/registry/app_registry.h"
#include "app/core/widgets/amount_field.h"
#include "app/core/widgets/form_support.h"
#include "app/features/shop/application/shop_providers.h"

#include <QCoro/QCoroQmlTask>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the screen derives from the customer, the chosen currency and the account's debt.
struct CustomerScreenState {
    std::optional<CustomerAccount> account;
    bool quickAdd = false;        // an account that takes charges, its debt at hand
    bool qrShown = false;         // the debt at hand allows receiving by QR
    bool accountActions = false;  // statement and the account's page
    bool operator==(const CustomerScreenState&) const = default;
};
CustomerScreenState customerScreenState(const std::optional<Customer>& customer, std::optional<Currency> chosen,
                                        const std::optional<Debt>& debt);

class CustomerScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double userId READ userId WRITE setUserId NOTIFY changed FINAL)
    Q_PROPERTY(Body body READ body NOTIFY changed FINAL)
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    Q_PROPERTY(QString username READ username NOTIFY changed FINAL)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed FINAL)
    Q_PROPERTY(bool isBusiness READ isBusiness NOTIFY changed FINAL)
    Q_PROPERTY(QString lastActivity READ lastActivity NOTIFY changed FINAL)
    // A QList<CurrencyBalance> for BalanceRows.
    Q_PROPERTY(QVariant balances READ balances NOTIFY changed FINAL)
    Q_PROPERTY(bool hasBalances READ hasBalances NOTIFY changed FINAL)
    // [{value, label, glyph}] of the account toggle, shown from two accounts; the shown account's code.
    Q_PROPERTY(QVariantList accountOptions READ accountOptions NOTIFY changed FINAL)
    Q_PROPERTY(QString shownCurrency READ shownCurrency NOTIFY changed FINAL)
    Q_PROPERTY(QStringList accountIds READ accountIds NOTIFY changed FINAL)
    Q_PROPERTY(QString shownAccountId READ shownAccountId NOTIFY changed FINAL)
    Q_PROPERTY(bool quickAddAllowed READ quickAddAllowed NOTIFY changed FINAL)
    Q_PROPERTY(bool qrShown READ qrShown NOTIFY changed FINAL)
    Q_PROPERTY(bool accountActions READ accountActions NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
public:
    enum class Body { Skeleton, Error, Page };
    Q_ENUM(Body)

    explicit CustomerScreenModel(QObject* parent = nullptr);

    double userId() const { return double(userId_); }
    void setUserId(double id);
    void setPassed(const Customer& customer);
    // The provider's value (kept while reloading and after a failure), else the passed one.
    std::optional<Customer> customer() const;
    const CustomerScreenState& state() const { return state_; }
    const std::optional<Debt>& debt() const { return debt_; }

    Body body() const;
    QString name() const;
    QString username() const;
    QString avatarUrl() const;
    bool isBusiness() const;
    QString lastActivity() const;
    QVariant balances() const;
    bool hasBalances() const;
    QVariantList accountOptions() const;
    QString shownCurrency() const;
    QStringList accountIds() const;
    QString shownAccountId() const { return state_.account ? state_.account->id : QString(); }
    bool quickAddAllowed() const { return state_.quickAdd; }
    bool qrShown() const { return state_.qrShown; }
    bool accountActions() const { return state_.accountActions; }
    QString errorTitle() const;
    QString errorMessage() const;

    Q_INVOKABLE void chooseAccount(const QString& code);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openAccount();
    // The receive-payment sheet: "qr" when the QR payment was chosen (QML opens its sheet), else "".
    Q_INVOKABLE QCoro::QmlTask receivePayment();
    Q_INVOKABLE QCoro::QmlTask quickAdd();

signals:
    void changed();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    void follow();
    void derive();
    void loadDebt();
    QCoro::Task<QVariant> runReceive();
    QCoro::Task<void> runQuickAdd();

    qint64 userId_ = 0;
    std::optional<Customer> passed_;
    fw::AsyncValue<Customer> value_ = fw::AsyncValue<Customer>::loading();
    std::optional<Currency> chosen_;
    std::optional<Debt> debt_;
    QString debtFor_;
    // The shown account's debt, followed while shown: a charge or payment made elsewhere shows here too.
    fw::Subscription debtWatch_;
    CustomerScreenState state_;
};

// Opens the quick-add sheet for the debt; ends when it closes.
QCoro::Task<void> showQuickAddSheet(QObject* context, Debt debt);

// "Add to account": an amount in the debt's currency and an optional note, recorded as a charge the user gave
// today (UTC+3) through the outbox.
class QuickAddSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showQuickAddSheet")
    Q_PROPERTY(QString hint READ hint NOTIFY changed FINAL)
    Q_PROPERTY(FieldState* amount READ amount CONSTANT FINAL)
    // The amount input's model (live format, chips).
    Q_PROPERTY(AmountFieldModel* amountField READ amountField CONSTANT FINAL)
    Q_PROPERTY(FieldState* note READ note CONSTANT FINAL)
    Q_PROPERTY(QString currencyCode READ currencyCode CONSTANT FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
public:
    QuickAddSheetModel(Debt debt, std::shared_ptr<const AppRegistry> registry, QObject* parent = nullptr);

    QString hint() const;
    FieldState* amount() const { return amount_; }
    AmountFieldModel* amountField() const { return amountField_; }
    FieldState* note() const { return note_; }
    QString currencyCode() const { return debt_.currency.code(); }
    QString generalError() const;
    bool busy() const { return submit_->busy(); }
    // Closed once saved; the toast by the outbox's answer.
    Q_INVOKABLE QCoro::QmlTask save();

    // The entry's parts: the parsed minor units, today in UTC+3, the note as typed (the outbox trims it).
    struct Charge {
        Money amount;
        QDate date;
        QString note;
        bool operator==(const Charge&) const = default;
    };
    std::optional<Charge> charge() const;

signals:
    void changed();
    void closeRequested();

private:
    QCoro::Task<void> runSave();
    Debt debt_;
    std::shared_ptr<const AppRegistry> registry_;
    FieldState* amount_ = nullptr;
    AmountFieldModel* amountField_ = nullptr;
    FieldState* note_ = nullptr;
    FormValidation form_;
    FormSubmit* submit_ = nullptr;
};
