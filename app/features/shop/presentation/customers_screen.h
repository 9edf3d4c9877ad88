#pragma once
// "/friends/customers": the shop-mode user's customers, searchable, by highest balance (narrowed to one currency
// by the USD and IQD chips) or by oldest activity; each row opens the customer. The app bar opens the poster.
//   CustomersScreen { model: CustomersScreenModel {} }
#include "app/core/debts/qml/widgets/balance_line.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/features/shop/application/shop_providers.h"

#include <QCoro/QCoroQmlTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct ThemeData;

// One customer of the list, display-ready: a row's `customer`.
struct CustomerRowView {
    Q_GADGET
    QML_VALUE_TYPE(customerRow)
    Q_PROPERTY(double userId MEMBER userId FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString username MEMBER username FINAL)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl FINAL)
    Q_PROPERTY(bool isBusiness MEMBER isBusiness FINAL)
    Q_PROPERTY(bool isDeleted MEMBER isDeleted FINAL)
    Q_PROPERTY(int deletionDaysLeft MEMBER deletionDaysLeft FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    // BalanceLines' rows (balanceLinesView) in the active language and theme.
    Q_PROPERTY(QList<BalanceLineView> lines MEMBER lines FINAL)
    Q_PROPERTY(bool hasBalances MEMBER hasBalances FINAL)
public:
    double userId = 0;
    QString name;
    QString username;
    QString avatarUrl;
    bool isBusiness = false;
    bool isDeleted = false;
    int deletionDaysLeft = -1;
    QString subtitle;  // "Last activity: {date}" of the UTC+3 day
    QList<BalanceLineView> lines;
    bool hasBalances = false;
    bool operator==(const CustomerRowView&) const = default;
};

CustomerRowView customerRowOf(const AppLocalizations& l10n, const ThemeData& theme, const Customer& c,
                              const std::function<QString(const QString&)>& shape);

// The chip shown chosen: the "currency" filter, else the display currency (IQD signed out), though not sent.
QString chosenCustomerCurrency(const ListQuery& query, std::optional<Currency> displayCurrency);

class CustomersScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Rows: `customer` (a customerRow).
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY changed FINAL)
    Q_PROPERTY(FilterBarModel* filterBar READ filterBar CONSTANT FINAL)
    Q_PROPERTY(bool showChips READ showChips NOTIFY changed FINAL)
    Q_PROPERTY(QString chosenCurrency READ chosenCurrency NOTIFY changed FINAL)
    Q_PROPERTY(bool searching READ searching NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString posterTooltip READ posterTooltip NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyBody READ emptyBody NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyAction READ emptyAction NOTIFY changed FINAL)
public:
    enum Role { CustomerRole = Qt::UserRole + 1 };

    explicit CustomersScreenModel(QObject* parent = nullptr);

    PagedListHandle* list() const { return list_; }
    FilterBarModel* filterBar() const { return bar_; }
    ListQuery query() const { return list_ ? list_->query() : ListQuery(); }
    // Only while sorted by balance.
    bool showChips() const;
    QString chosenCurrency() const;
    bool searching() const { return !query().search().trimmed().isEmpty(); }
    QString title() const;
    QString posterTooltip() const;
    QString emptyTitle() const;
    QString emptyBody() const;
    QString emptyAction() const;

    // The "currency" filter set to exactly this code (selected or not).
    Q_INVOKABLE void chooseCurrency(const QString& code);
    Q_INVOKABLE void open(int index);
    Q_INVOKABLE void newDebt();
    Q_INVOKABLE QCoro::QmlTask openPoster();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void setTexts();
    PagedListHandleOf<CustomersController>* list_ = nullptr;
    FilterBarModel* bar_ = nullptr;
    std::optional<Currency> displayCurrency_;
};

// The shop poster sheet through the shared sheet opener; ends when it closes.
QCoro::Task<void> showShopPosterSheet(QObject* context);
