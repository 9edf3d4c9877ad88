#pragma once
// The rows of the loaded home page: which sections show, in which order and with which gap before them, for the
// compact page and for the desktop page. Every overdue due and every recent activity is a row of its own, so a
// long list is built only as far as it is scrolled.
#include "app/core/debts/domain/analytics_models.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "app/features/home/presentation/analytics_sections.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// A row's section, as QML reads it (HomeRowKind.GettingStarted, ...); the order is the rows' order on both pages.
namespace HomeRowKind {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    Header,
    Banners,
    GettingStarted,
    BalancesHeader,
    Carousel,
    SummaryRow,
    Waiting,
    OverdueHeader,
    OverdueItem,
    AnalyticsHeader,
    CurrencySwitch,
    AnalyticsCard,
    Grid,
    AnalyticsPlaceholder,
    ActivityHeader,
    ActivityItem,
    Plan,
};
Q_ENUM_NS(Value)
}  // namespace HomeRowKind

// The kind's word ("gettingStarted"): the row's object name ends with it.
QString nameOf(HomeRowKind::Value kind);

struct HomeRow {
    HomeRowKind::Value kind;
    // The item's index in its list (overdue, activity), the card kind of an analytics card, else 0.
    int index = 0;
    int gapBefore = 0;

    bool operator==(const HomeRow&) const = default;
    // Rows are ordered by kind, then index: the order of both pages.
    bool sameKey(const HomeRow& o) const { return kind == o.kind && index == o.index; }
    bool keyBefore(const HomeRow& o) const { return kind != o.kind ? kind < o.kind : index < o.index; }
};

// What both pages are built from.
struct HomeInputs {
    Dashboard dashboard;
    std::optional<DashboardAnalytics> analytics;
    bool analyticsLoading = false;
    Currency currency = Currency::iqd;
};

// The chosen currency if it is a card currency, else the first card currency; none without card currencies.
std::optional<Currency> analyticsCurrencyOf(const Dashboard& dashboard, Currency chosen);
// The analytics block of that currency, when the analytics have one.
std::optional<CurrencyAnalytics> currencyAnalyticsOf(const HomeInputs& inputs);

// The compact page: header, banners, getting started or balances, waiting, overdue, analytics or their
// placeholder, recent activity (three), plan.
QList<HomeRow> compactHomeRows(const HomeInputs& inputs, const QList<AnalyticsCardSpec>& cards);
// The desktop page: banners, getting started or the summary row, waiting, overdue, the card grid or its
// placeholder.
QList<HomeRow> desktopHomeRows(const HomeInputs& inputs);

// The rows of one page as a list model: kind, the kind's word, gap and the row's values, computed when the view
// asks. A new row list keeps the rows whose key stays (their values are announced changed) so the view keeps its
// place.
class HomePageModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { KindRole = Qt::UserRole + 1, KindNameRole, GapRole, RowDataRole };
    // The row's typed value (home_rows.h), or none for a section that reads only the screen's state.
    using DataOf = std::function<QVariant(const HomeRow&)>;

    explicit HomePageModel(QObject* parent = nullptr);

    void setDataOf(DataOf dataOf) { dataOf_ = std::move(dataOf); }
    void setRows(const QList<HomeRow>& rows);
    const QList<HomeRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<HomeRow> rows_;
    DataOf dataOf_;
};
