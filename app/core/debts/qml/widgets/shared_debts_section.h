#pragma once
// The block at the foot of another person's profile: the balances with that person, their first debts as cards
// and the way to the debts list filtered to them. Hidden when the person no longer exists, and for someone who
// is not a friend once it is known that the two share no debt.
//   SharedDebtsSectionModel { userId: person.id; name: person.name; isFriend: true }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/network/api_response.h"
#include "app/core/records/debt_models.h"
#include "framework/providers/async_value.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct SharedDebtsView {
    enum class Balances { cards, placeholder, none };
    enum class Debts { cards, empty, none };
    bool visible = false;
    qint64 total = 0;  // "See all" only above 0
    Balances balances = Balances::none;
    Debts debts = Debts::none;
    bool operator==(const SharedDebtsView&) const = default;
};
SharedDebtsView sharedDebtsView(const fw::AsyncValue<FriendSummary>& summary,
                                const fw::AsyncValue<ApiResponse<QList<Debt>>>& debts, bool isFriend);

class SharedDebtRows : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SharedDebtRows(std::function<QVariant(const Debt&, int)> data, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setRows(QList<Debt> rows);
    const QList<Debt>& rows() const { return rows_; }
    void refreshTexts();

private:
    std::function<QVariant(const Debt&, int)> data_;
    QList<Debt> rows_;
};

class SharedDebtsSectionModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A user id (a whole number; QML numbers hold every id exactly).
    Q_PROPERTY(double userId READ userIdValue WRITE setUserIdValue NOTIFY inputChanged FINAL)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool isFriend READ isFriend WRITE setIsFriend NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(bool showSeeAll READ showSeeAll NOTIFY changed FINAL)
    Q_PROPERTY(QString seeAllLabel READ seeAllLabel NOTIFY changed FINAL)
    // "cards", "placeholder" or "none".
    Q_PROPERTY(QString balances READ balances NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList balanceCards READ balanceCards NOTIFY changed FINAL)
    // "cards", "empty" or "none".
    Q_PROPERTY(QString debts READ debts NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed FINAL)
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT FINAL)
public:
    explicit SharedDebtsSectionModel(QObject* parent = nullptr);

    qint64 userId() const { return userId_; }
    void setUserId(qint64 id);
    double userIdValue() const { return double(userId_); }
    void setUserIdValue(double id) { setUserId(qint64(id)); }
    QString name() const { return name_; }
    void setName(const QString& name);
    bool isFriend() const { return isFriend_; }
    void setIsFriend(bool isFriend);

    bool shown() const { return view_.visible; }
    QString title() const;
    bool showSeeAll() const { return view_.total > 0; }
    QString seeAllLabel() const;
    QString balances() const;
    QVariantList balanceCards() const;
    QString debts() const;
    QString emptyText() const;
    QAbstractListModel* rows() const { return rows_; }
    const SharedDebtsView& view() const { return view_; }

    // "/debts?friend=<id>&name=<name>" on the debts tab.
    Q_INVOKABLE void seeAll();
    // "/debts/<id>" on top of the profile, with the debt handed along.
    Q_INVOKABLE void openDebt(int row);
    // The receive-by-QR sheet of the row's debt as the cache holds it; none for a debt it has not seen.
    Q_INVOKABLE void receiveByQr(int row);

signals:
    void inputChanged();
    void changed();

protected:
    void onContainerReady() override;

private:
    void follow();
    void update();

    qint64 userId_ = 0;
    QString name_;
    bool isFriend_ = false;
    SharedDebtsView view_;
    std::optional<FriendSummary> summary_;
    SharedDebtRows* rows_;
};
