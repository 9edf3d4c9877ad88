#pragma once
// The person behind a scanned or linked personal code: a skeleton, the expired view ("USER_NOT_FOUND"), the error
// view with retry, the person with the relationship button, or, for a friend, the friend actions. Shown in a sheet
// over the scanner (closing actions close it) or on the link page (nothing closes).
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "app/core/records/friend_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Opens the result for a person token in the app's sheet; completes when the sheet closes.
QCoro::Task<void> showQrResultSheet(QObject* context, QString token);

class QrResultContentState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool inSheet READ inSheet WRITE setInSheet NOTIFY inputsChanged FINAL)
    Q_PROPERTY(Appearance appearance READ appearance NOTIFY changed FINAL)
    // The shown UserProfile (the relationship button's answer once it gave one).
    Q_PROPERTY(QVariant profile READ profileValue NOTIFY changed FINAL)
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    Q_PROPERTY(QString usernameLine READ usernameLine NOTIFY changed FINAL)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed FINAL)
    Q_PROPERTY(bool business READ business NOTIFY changed FINAL)
    Q_PROPERTY(bool deleted READ deleted NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
public:
    enum class Appearance { Loading, Expired, Error, Person, Friend };
    Q_ENUM(Appearance)

    explicit QrResultContentState(QObject* parent = nullptr);

    QString token() const { return token_; }
    void setToken(const QString& token);
    bool inSheet() const { return inSheet_; }
    void setInSheet(bool inSheet);

    Appearance appearance() const;
    std::optional<UserProfile> shown() const;
    QVariant profileValue() const;
    QString name() const;
    QString usernameLine() const;
    QString avatarUrl() const;
    bool business() const;
    bool deleted() const;
    bool errorOffline() const;
    QString errorTitle() const;
    QString errorMessage() const;

    Q_INVOKABLE void retry();
    // The relationship button's model: its changes become the shown profile.
    Q_INVOKABLE void attach(QObject* button);
    // Closes the sheet; nothing on the link page.
    Q_INVOKABLE void close();
    Q_INVOKABLE void viewProfile();

    void relationshipChanged(const UserProfile& profile);

signals:
    void inputsChanged();
    void changed();
    void closeRequested();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    void follow();

    QString token_;
    bool inSheet_ = false;
    fw::AsyncValue<UserProfile> lookup_;
    std::optional<UserProfile> override_;
};

// A friend's actions: the balances, then by the open debts with them: loading, only "New debt with …", one debt
// (its card opens it, "Record payment" pays on it), or several (each card pays on its debt).
class FriendQrContentModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A UserProfile.
    Q_PROPERTY(QVariant profile READ profileValue WRITE setProfileValue NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed FINAL)
    Q_PROPERTY(bool business READ business NOTIFY changed FINAL)
    // A QList<CurrencyBalance>, empty until the friend's summary has some.
    Q_PROPERTY(QVariant balances READ balances NOTIFY changed FINAL)
    Q_PROPERTY(Debts debts READ debts NOTIFY changed FINAL)
    // One DebtRow per open debt.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed FINAL)
    Q_PROPERTY(QString newDebtLabel READ newDebtLabel NOTIFY changed FINAL)
public:
    enum class Debts { Loading, None, One, Several };
    Q_ENUM(Debts)

    explicit FriendQrContentModel(QObject* parent = nullptr);

    QVariant profileValue() const;
    void setProfileValue(const QVariant& value);
    void setProfile(const UserProfile& profile);

    QString name() const;
    QString avatarUrl() const;
    bool business() const;
    QVariant balances() const;
    Debts debts() const;
    QVariantList rows() const;
    QString newDebtLabel() const;
    const QList<Debt>& openDebtList() const { return open_; }

    Q_INVOKABLE void newDebt();
    Q_INVOKABLE void openDebt(int index);
    Q_INVOKABLE QCoro::QmlTask pay(int index);

signals:
    void inputsChanged();
    void changed();
    // Run before every navigation and after a recorded payment.
    void closeRequested();

protected:
    void onContainerReady() override;

private:
    void follow();
    void open(const Debt& debt);
    QCoro::Task<void> payTask(Debt debt);
    QCoro::Task<void> loadSummary(qint64 id);

    std::optional<UserProfile> profile_;
    fw::AsyncValue<QList<Debt>> debts_;
    QList<Debt> open_;
    QList<CurrencyBalance> balances_;
};
