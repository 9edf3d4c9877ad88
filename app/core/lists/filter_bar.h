#pragma once
// The control strip above a list that edits its query: search, sort, the filters sheet and the chips of the
// filters in force. It never loads anything: every change is a new query handed to the owner.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/list_query.h"
#include "app/core/money/currency.h"

#include <QColor>
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class PagedListHandle;

// One selectable value: what the server gets and what the user sees.
struct FilterOption {
    QString value;
    QString label;
    QString icon;  // a glyph of the icon font; empty for none
    std::optional<QColor> color;
    bool operator==(const FilterOption&) const = default;
};

enum class FilterKind { choice, amountRange, dateRange };

// What a group of the filters sheet edits, as QML reads it (FilterGroupKind.Choice, ...).
namespace FilterGroupKind {
Q_NAMESPACE
enum Value { Choice, AmountRange, DateRange };
Q_ENUM_NS(Value)
}  // namespace FilterGroupKind

// A choice group's option as the sheet shows it.
struct FilterOptionView {
    Q_GADGET
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString icon MEMBER icon FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(bool hasColor MEMBER hasColor FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString value, label, icon;
    QColor color;
    bool hasColor = false;
    bool selected = false;
    bool operator==(const FilterOptionView&) const = default;
};

// A group of the filters sheet as it shows it: a choice group's options; an amount range's currency (its
// decimals and suffix, or the text asking for one), bounds and their labels; a date range's text.
struct FilterGroupView {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(FilterGroupKind::Value kind MEMBER kind FINAL)
    Q_PROPERTY(bool multi MEMBER multi FINAL)
    Q_PROPERTY(QList<FilterOptionView> options MEMBER options FINAL)
    Q_PROPERTY(bool hasCurrency MEMBER hasCurrency FINAL)
    Q_PROPERTY(int decimals MEMBER decimals FINAL)
    Q_PROPERTY(QString suffix MEMBER suffix FINAL)
    Q_PROPERTY(QString needsCurrencyText MEMBER needsCurrencyText FINAL)
    Q_PROPERTY(QString minLabel MEMBER minLabel FINAL)
    Q_PROPERTY(QString maxLabel MEMBER maxLabel FINAL)
    Q_PROPERTY(QString minText MEMBER minText FINAL)
    Q_PROPERTY(QString maxText MEMBER maxText FINAL)
    Q_PROPERTY(bool hasDates MEMBER hasDates FINAL)
    Q_PROPERTY(QString dateText MEMBER dateText FINAL)
public:
    QString key, label;
    FilterGroupKind::Value kind = FilterGroupKind::Choice;
    bool multi = false;
    QList<FilterOptionView> options;
    bool hasCurrency = false;
    int decimals = 0;
    QString suffix, needsCurrencyText, minLabel, maxLabel, minText, maxText;
    bool hasDates = false;
    QString dateText;
    bool operator==(const FilterGroupView&) const = default;
};

// One section of the filters sheet. For a range, `key` holds the lower bound and `toKey` the upper one.
struct FilterGroup {
    QString key;
    QString label;
    QList<FilterOption> options;
    bool multi = false;
    FilterKind kind = FilterKind::choice;
    std::optional<QString> toKey;
    std::optional<QString> currencyKey;  // an amount range's currency: the first value under this key

    QStringList keys() const;
    bool operator==(const FilterGroup&) const = default;
};

// How the bar's sheets open (the sort picker, the filters sheet): a seam for tests; the default is the kit's
// app sheet.
using ListSheetOpener = std::function<QCoro::Task<QVariant>(QObject* context, QUrl sheet, QVariantMap properties)>;
void setListSheetOpener(ListSheetOpener opener);
QCoro::Task<QVariant> openListSheet(QObject* context, QUrl sheet, QVariantMap properties);

// The currency an amount range's bounds are written in: the first value under its currency key when it names a
// known currency. Any other text counts as no currency.
std::optional<Currency> rangeCurrency(const std::optional<QStringList>& values);

class FilterBarModel : public L10nViewModel {
    Q_OBJECT
    Q_PROPERTY(bool showSearch READ showSearch NOTIFY changed FINAL)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY changed FINAL)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed FINAL)
    Q_PROPERTY(bool showButtons READ showButtons NOTIFY changed FINAL)
    Q_PROPERTY(bool showSortButton READ showSortButton NOTIFY changed FINAL)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY changed FINAL)
    Q_PROPERTY(bool showFiltersButton READ showFiltersButton NOTIFY changed FINAL)
    Q_PROPERTY(QString filtersLabel READ filtersLabel NOTIFY changed FINAL)
    Q_PROPERTY(bool filtersActive READ filtersActive NOTIFY changed FINAL)
    // [{label}] in the bar's order.
    Q_PROPERTY(QVariantList chips READ chipsView NOTIFY changed FINAL)
    Q_PROPERTY(QString clearLabel READ clearLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString removeTooltip READ removeTooltip NOTIFY changed FINAL)

public:
    struct Chip {
        QString label;
        ListQuery query;  // the query once this chip is removed
    };

    explicit FilterBarModel(QObject* parent = nullptr);

    void setSearch(bool show, QString hint);
    void setSorts(QList<FilterOption> sorts, std::optional<QString> defaultSort = std::nullopt);
    void setGroups(QList<FilterGroup> groups);
    void setQuery(const ListQuery& query);
    const ListQuery& query() const { return query_; }
    // Every new query goes here.
    void setOnChanged(std::function<void(const ListQuery&)> onChanged) { onChanged_ = std::move(onChanged); }
    // Shows the list's query and hands every new one to the list (which loads page 1 of it).
    void bindTo(PagedListHandle* list);

    std::optional<QString> currentSort() const;
    QList<Chip> chipList() const;
    const QList<FilterOption>& sorts() const { return sorts_; }
    const QList<FilterGroup>& groups() const { return groups_; }

    bool showSearch() const { return showSearch_; }
    QString searchHint() const { return searchHint_; }
    QString searchText() const { return query_.search(); }
    bool showButtons() const { return showSortButton() || showFiltersButton(); }
    bool showSortButton() const { return !sorts_.isEmpty(); }
    QString sortLabel() const;
    bool showFiltersButton() const { return !groups_.isEmpty(); }
    QString filtersLabel() const;
    bool filtersActive() const { return query_.hasFilters(); }
    QVariantList chipsView() const;
    QString clearLabel() const;
    QString removeTooltip() const;

    // The search field's report.
    Q_INVOKABLE void search(const QString& text);
    Q_INVOKABLE void removeChip(int index);
    // "Clear all": no filters; search and sort stay.
    Q_INVOKABLE void clearAll();
    Q_INVOKABLE void chooseSort(const QString& value);
    // The filters sheet's "Apply" or "Clear all": the filters become the map (key → list of values).
    Q_INVOKABLE void applyFilters(const QVariantMap& filters);
    // [{value, label, selected}] for the sort picker.
    Q_INVOKABLE QVariantList sortOptions() const;

    // Open the sort picker and the filters sheet; a choice reports its new query, a dismissal nothing.
    Q_INVOKABLE QCoro::QmlTask openSortPicker();
    Q_INVOKABLE QCoro::QmlTask openFilters();

    // The filters of a sheet's map in the groups' key order (keys outside the groups after them).
    ListQuery::Filters filtersOf(const QVariantMap& map) const;

signals:
    void changed();

private:
    QCoro::Task<void> pickSort();
    QCoro::Task<void> editFilters();
    void report(const ListQuery& next);
    std::optional<QString> rangeLabel(const FilterGroup& group) const;
    QString shownBound(const FilterGroup& group, const QString& bound) const;

    bool showSearch_ = false;
    QString searchHint_;
    QList<FilterOption> sorts_;
    std::optional<QString> defaultSort_;
    QList<FilterGroup> groups_;
    ListQuery query_;
    std::function<void(const ListQuery&)> onChanged_;
    QPointer<PagedListHandle> list_;
};

// The filters sheet's selection while it is open; nothing reaches the query until "Apply" or "Clear all".
class FiltersSheetModel : public L10nViewModel {
    Q_OBJECT
    Q_PROPERTY(QList<FilterGroupView> groups READ groupsView NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString applyLabel READ applyLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString clearLabel READ clearLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString removeTooltip READ removeTooltip NOTIFY changed FINAL)

public:
    FiltersSheetModel(QList<FilterGroup> groups, const ListQuery::Filters& filters, QObject* parent = nullptr);

    // The values chosen under a key (empty when none).
    QStringList selected(const QString& key) const { return selected_.value(key); }
    // The key's values replaced by the value alone, or emptied when it is none or empty.
    void set(const QString& key, const std::optional<QString>& value);
    // The first value under the key; none when the key is none or has no value.
    std::optional<QString> one(const std::optional<QString>& key) const;
    // Every key of every group, empty sets included, without the amount keys of ranges that have no currency.
    ListQuery::Filters cleaned() const;
    QString amountText(const QString& key) const { return amounts_.value(key); }

    QList<FilterGroupView> groupsView() const;
    QString title() const;
    QString applyLabel() const;
    QString clearLabel() const;
    QString removeTooltip() const;

    // A choice chip of the group turned on or off.
    Q_INVOKABLE void toggle(int group, const QString& value, bool on);
    // An amount field's new text (upper: the toKey field): the bound becomes its decimal text, or empty when the
    // text is not an amount. Gives the field's normalised text.
    Q_INVOKABLE QString editAmount(int group, bool upper, const QString& text);
    // The date-range button: pick a range and store its ends as ISO dates.
    Q_INVOKABLE QCoro::QmlTask pickDates(int group);
    Q_INVOKABLE void clearDates(int group);
    // What "Apply" closes with: the cleaned selection as key → list of values.
    Q_INVOKABLE QVariantMap applied() const;

    const QList<FilterGroup>& groups() const { return groups_; }

signals:
    void changed();

private:
    QCoro::Task<void> runPickDates(int group);
    std::optional<Currency> currencyOf(const FilterGroup& group) const;

    QList<FilterGroup> groups_;
    QHash<QString, QStringList> selected_;  // each list is a set in the order values were added
    QHash<QString, QString> amounts_;       // the amount fields' texts
};
