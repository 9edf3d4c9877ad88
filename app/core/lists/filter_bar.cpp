/*
 * Drives the filter bar above a list and the sheet that edits its filters. FilterBarModel mirrors
 * a ListQuery and derives the sort label and the removable chips from it; a user action builds the
 * next query and hands it to report(), which passes it on without changing the mirrored one. The
 * filters sheet works on its own FiltersSheetModel, a draft copied from the current filters, so
 * dismissing the sheet changes nothing. On closing with a map of filters, the bar turns that map
 * back into a query in the order of its groups.
 */
#include "app/core/lists/filter_bar.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/money/amount_input.h"
#include "app/core/money/money.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/date_pickers.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

#include <QJSValue>

namespace {

const QmlFile kSortPickerSheet("Lists", "SortPickerSheet.qml");
const QmlFile kFiltersSheet("Lists", "FiltersSheet.qml");

// The replaceable opener lives in a function-local static, so it is built on first use and one
// instance serves the whole process.
ListSheetOpener& opener() {
    static ListSheetOpener o;
    return o;
}

// Maps the internal kind to the enum the QML side reads. Choice is also the result for a value the
// switch does not name.
FilterGroupKind::Value kindView(FilterKind kind) {
    switch (kind) {
    case FilterKind::amountRange: return FilterGroupKind::AmountRange;
    case FilterKind::dateRange: return FilterGroupKind::DateRange;
    case FilterKind::choice: break;
    }
    return FilterGroupKind::Choice;
}

// A missing filter and one with an empty list count as the same thing: no value.
std::optional<QString> first(const std::optional<QStringList>& values) {
    if (!values || values->isEmpty()) return std::nullopt;
    return values->first();
}

// A value handed back from QML may arrive wrapped in a QJSValue. The callers check for a string or
// a map by type id, and a wrapped value would fail that check and be taken for a dismissed sheet.
QVariant plain(QVariant value) {
    if (value.metaType() == QMetaType::fromType<QJSValue>()) return value.value<QJSValue>().toVariant();
    return value;
}

AppLanguage languageOf(const AppLocalizations& catalog) { return appLanguageOfLocale(catalog.localeName()); }

}  // namespace

// The lower bound comes first, then the upper one if the group has it. The currency key of an
// amount range is not included, so clearing a range leaves the chosen currency alone.
QStringList FilterGroup::keys() const {
    QStringList out{key};
    if (toKey) out << *toKey;
    return out;
}

void setListSheetOpener(ListSheetOpener o) { opener() = std::move(o); }

// Uses the installed opener when there is one and the app's own sheet otherwise; setting an empty
// opener brings the default back. A sheet closed without a result gives an invalid QVariant, which
// the callers read as "no change".
QCoro::Task<QVariant> openListSheet(QObject* context, QUrl sheet, QVariantMap properties) {
    if (opener()) co_return co_await opener()(context, std::move(sheet), std::move(properties));
    const std::optional<QVariant> value =
        co_await showAppSheet<QVariant>(context, std::move(sheet), std::move(properties));
    co_return value.value_or(QVariant());
}

// Null both when no currency is chosen and when the stored code is unknown, so callers have one
// case to handle instead of an exception.
std::optional<Currency> rangeCurrency(const std::optional<QStringList>& values) {
    const auto code = first(values);
    if (!code) return std::nullopt;
    try {
        return Currency::fromCode(*code);
    } catch (const MoneyFormatError&) { return std::nullopt; }
}

// --- FilterBarModel

FilterBarModel::FilterBarModel(QObject* parent) : L10nViewModel(parent) {
    // A language change is passed on as `changed`, so labels derived from the catalog are read
    // again.
    connect(this, &L10nViewModel::textsChanged, this, &FilterBarModel::changed);
}

void FilterBarModel::setSearch(bool show, QString hint) {
    showSearch_ = show;
    searchHint_ = std::move(hint);
    emit changed();
}

void FilterBarModel::setSorts(QList<FilterOption> sorts, std::optional<QString> defaultSort) {
    sorts_ = std::move(sorts);
    defaultSort_ = std::move(defaultSort);
    emit changed();
}

void FilterBarModel::setGroups(QList<FilterGroup> groups) {
    groups_ = std::move(groups);
    emit changed();
}

void FilterBarModel::setQuery(const ListQuery& query) {
    query_ = query;
    emit changed();
}

// Drops the connections to the previous list first; otherwise its query changes would still
// overwrite this bar's. Binding to null only unbinds and keeps the last query on show.
void FilterBarModel::bindTo(PagedListHandle* list) {
    if (list_) disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    if (!list) return;
    setQuery(list->query());
    connect(list, &PagedListHandle::queryChanged, this, [this] {
        if (list_) setQuery(list_->query());
    });
}

// query_ is deliberately not touched: the bar shows the new state once the bound list signals
// queryChanged or the owner calls setQuery(). The callback runs before the list is told, and the
// list's task is not waited for.
void FilterBarModel::report(const ListQuery& next) {
    if (onChanged_) onChanged_(next);
    if (list_) fw::detach(list_->setQuery(next), "[kivora.lists] query");
}

std::optional<QString> FilterBarModel::currentSort() const { return query_.sort() ? query_.sort() : defaultSort_; }

// Falls back to the plain sort title when no sort is set or the set one is not among the options.
QString FilterBarModel::sortLabel() const {
    const auto sort = currentSort();
    for (const FilterOption& o : sorts_)
        if (sort && o.value == *sort) return o.label;
    return l10n().frameTexts().sortTitle();
}

QString FilterBarModel::filtersLabel() const { return l10n().frameTexts().filtersTitle(); }
QString FilterBarModel::clearLabel() const { return l10n().frameTexts().filtersClear(); }
QString FilterBarModel::removeTooltip() const { return l10n().frameTexts().filterRemove(); }

// Every failure ends in the raw stored text, so a bound that cannot be read still shows on its
// chip. An amount needs the currency filter of its group before it can be formatted.
QString FilterBarModel::shownBound(const FilterGroup& group, const QString& bound) const {
    if (group.kind == FilterKind::dateRange) {
        try {
            return DateL10n::fullDate(parseIsoDate(bound));
        } catch (const IsoDateError&) { return bound; }
    }
    const auto currency = group.currencyKey ? rangeCurrency(query_.filter(*group.currencyKey)) : std::nullopt;
    if (!currency) return bound;
    const auto minor = Money::parseMinor(bound, *currency);
    if (!minor) return bound;
    return Money(*minor, *currency).display(languageOf(l10n()));
}

// One label covers both ends of a range, and one end alone gets its own wording. Null means the
// range is unset and has no chip.
std::optional<QString> FilterBarModel::rangeLabel(const FilterGroup& group) const {
    const auto lower = first(query_.filter(group.key));
    const auto upper = group.toKey ? first(query_.filter(*group.toKey)) : std::nullopt;
    if (!lower && !upper) return std::nullopt;
    QString text;
    if (lower && upper) text = l10n().frameTexts().rangeBetween(shownBound(group, *lower), shownBound(group, *upper));
    else if (lower) text = l10n().frameTexts().rangeFrom(shownBound(group, *lower));
    else text = l10n().frameTexts().rangeTo(shownBound(group, *upper));
    return l10n().frameTexts().filterChip(group.label, text);
}

// Ranges come first, one chip each, then one chip for each chosen value. Each chip carries the
// complete query that holds after its removal. With filters from, to and status, the date chip's
// query keeps only status, since both ends go together.
QList<FilterBarModel::Chip> FilterBarModel::chipList() const {
    QList<Chip> out;
    for (const FilterGroup& g : groups_) {
        if (g.kind == FilterKind::choice) continue;
        const auto label = rangeLabel(g);
        if (!label) continue;
        ListQuery::Filters kept;
        const QStringList keys = g.keys();
        for (const auto& entry : query_.filters())
            if (!keys.contains(entry.first)) kept.push_back(entry);
        out.append({*label, query_.copyWith(std::nullopt, std::nullopt, std::move(kept))});
    }
    for (const FilterGroup& g : groups_) {
        if (g.kind != FilterKind::choice) continue;
        for (const QString& value : query_.filter(g.key).value_or(QStringList())) {
            // A chosen value that matches no option keeps its raw value as label, so it can still
            // be seen and removed.
            QString label = value;
            for (const FilterOption& o : g.options)
                if (o.value == value) {
                    label = o.label;
                    break;
                }
            out.append({label, query_.withoutFilterValue(g.key, value)});
        }
    }
    return out;
}

QVariantList FilterBarModel::chipsView() const {
    QVariantList out;
    for (const Chip& c : chipList()) out.append(QVariantMap{{QStringLiteral("label"), c.label}});
    return out;
}

void FilterBarModel::search(const QString& text) { report(query_.copyWith(text)); }

// The index counts in the order of chipsView(), which is built from the same list. The chips are
// computed again here, so an index from an older, longer row may be out of range and is ignored.
void FilterBarModel::removeChip(int index) {
    const auto chips = chipList();
    if (index < 0 || index >= chips.size()) return;
    report(chips.at(index).query);
}

void FilterBarModel::clearAll() { report(query_.clearFilters()); }

void FilterBarModel::chooseSort(const QString& value) { report(query_.copyWith(std::nullopt, value)); }

// A QVariantMap iterates in key order, so the order of the groups has to be restored. For groups
// status and from/to the map gives from, status, to, and the result is status, from, to. `placed`
// keeps a key shared by two groups from appearing twice; keys of no group follow at the end.
ListQuery::Filters FilterBarModel::filtersOf(const QVariantMap& map) const {
    ListQuery::Filters out;
    QSet<QString> placed;
    for (const FilterGroup& g : groups_)
        for (const QString& key : g.keys())
            if (map.contains(key) && !placed.contains(key)) {
                out.emplace_back(key, map.value(key).toStringList());
                placed.insert(key);
            }
    for (auto it = map.begin(); it != map.end(); ++it)
        if (!placed.contains(it.key())) out.emplace_back(it.key(), it.value().toStringList());
    return out;
}

void FilterBarModel::applyFilters(const QVariantMap& filters) {
    report(query_.copyWith(std::nullopt, std::nullopt, filtersOf(filters)));
}

QVariantList FilterBarModel::sortOptions() const {
    QVariantList out;
    const auto sort = currentSort();
    for (const FilterOption& o : sorts_)
        out.append(QVariantMap{{QStringLiteral("value"), o.value},
                               {QStringLiteral("label"), o.label},
                               {QStringLiteral("selected"), sort && *sort == o.value}});
    return out;
}

QCoro::QmlTask FilterBarModel::openSortPicker() { return fw::settle(pickSort(), "[kivora.lists] sort picker"); }
QCoro::QmlTask FilterBarModel::openFilters() { return fw::settle(editFilters(), "[kivora.lists] filters sheet"); }

QCoro::Task<void> FilterBarModel::pickSort() {
    // The model may be destroyed while the sheet is open. After the co_await only `self` may be
    // used, and only once it is known not to be null.
    QPointer<FilterBarModel> self(this);
    const QVariant chosen = plain(co_await openListSheet(
        this, kSortPickerSheet,
        {{QStringLiteral("title"), l10n().frameTexts().sortTitle()}, {QStringLiteral("options"), sortOptions()}}));
    // A dismissed sheet gives an invalid value, whose type is not a string, so the sort stays as
    // it was.
    if (!self || chosen.typeId() != QMetaType::QString) co_return;
    self->chooseSort(chosen.toString());
}

QCoro::Task<void> FilterBarModel::editFilters() {
    QPointer<FilterBarModel> self(this);
    // The draft is a child of this model and goes with it if the bar is destroyed first, hence the
    // QPointer.
    QPointer<FiltersSheetModel> sheet = new FiltersSheetModel(groups_, query_.filters(), this);
    const QVariant closed = plain(
        co_await openListSheet(this, kFiltersSheet, {{QStringLiteral("model"), QVariant::fromValue<QObject*>(sheet)}}));
    // Released before the early return below, so a dismissed sheet does not leave its draft behind
    // until the bar is destroyed. An empty map is still a valid result and is applied; only an
    // invalid or different value counts as dismissal.
    if (sheet) sheet->deleteLater();
    if (!self || !closed.isValid() || closed.typeId() != QMetaType::QVariantMap) co_return;
    self->applyFilters(closed.toMap());
}

// --- FiltersSheetModel

FiltersSheetModel::FiltersSheetModel(QList<FilterGroup> groups, const ListQuery::Filters& filters, QObject* parent)
    : L10nViewModel(parent), groups_(std::move(groups)) {
    connect(this, &L10nViewModel::textsChanged, this, &FiltersSheetModel::changed);
    // A temporary query serves only to look the filters up by key. Every key of every group gets
    // an entry, empty when nothing was chosen.
    const ListQuery opened(QString(), std::nullopt, filters);
    for (const FilterGroup& g : groups_)
        for (const QString& key : g.keys()) selected_.insert(key, opened.filter(key).value_or(QStringList()));
    // A second pass, because an amount's currency is itself read from selected_ and may belong to
    // a group that comes later in the list. Without a currency the editor text starts empty.
    for (const FilterGroup& g : groups_) {
        if (g.kind != FilterKind::amountRange) continue;
        const auto currency = currencyOf(g);
        for (const QString& key : g.keys()) {
            const auto value = one(key);
            amounts_.insert(key, value && currency ? AmountInput::format(*value, *currency) : QString());
        }
    }
}

// Null and the empty text both clear the filter; the key itself stays with an empty list.
void FiltersSheetModel::set(const QString& key, const std::optional<QString>& value) {
    selected_.insert(key, value && !value->isEmpty() ? QStringList{*value} : QStringList());
    emit changed();
}

std::optional<QString> FiltersSheetModel::one(const std::optional<QString>& key) const {
    if (!key) return std::nullopt;
    const QStringList values = selected_.value(*key);
    if (values.isEmpty()) return std::nullopt;
    return values.first();
}

std::optional<Currency> FiltersSheetModel::currencyOf(const FilterGroup& group) const {
    if (!group.currencyKey) return std::nullopt;
    return rangeCurrency(selected_.value(*group.currencyKey));
}

// Bounds of an amount range without a valid currency are left out, since the number alone does not
// say which money it means. Other keys appear in group order even when empty, and a key shared by
// groups appears once.
ListQuery::Filters FiltersSheetModel::cleaned() const {
    QSet<QString> dropped;
    for (const FilterGroup& g : groups_)
        if (g.kind == FilterKind::amountRange && !currencyOf(g))
            for (const QString& key : g.keys()) dropped.insert(key);
    ListQuery::Filters out;
    QSet<QString> placed;
    for (const FilterGroup& g : groups_)
        for (const QString& key : g.keys()) {
            if (dropped.contains(key) || placed.contains(key)) continue;
            out.emplace_back(key, selected_.value(key));
            placed.insert(key);
        }
    return out;
}

// The map sorts by key and loses the order of cleaned(); FilterBarModel::filtersOf() restores it
// when such a map is applied.
QVariantMap FiltersSheetModel::applied() const {
    QVariantMap out;
    for (const auto& [key, values] : cleaned()) out.insert(key, values);
    return out;
}

void FiltersSheetModel::toggle(int group, const QString& value, bool on) {
    if (group < 0 || group >= groups_.size()) return;
    const FilterGroup& g = groups_.at(group);
    QStringList values = selected_.value(g.key);
    // In a single-choice group the old value goes first: with a chosen, switching b on gives only
    // b, while a multi group would hold a and b. Switching off in a single-choice group leaves
    // nothing chosen.
    if (!g.multi) values.clear();
    if (on) {
        if (!values.contains(value)) values.append(value);
    } else {
        values.removeAll(value);
    }
    selected_.insert(g.key, values);
    emit changed();
}

// Returns the text the editor should show. The formatted text goes to amounts_ and the plain
// decimal to selected_, so grouping for display never reaches the query. Text that does not parse
// stays visible but leaves the bound empty. Without a currency or an upper key nothing is stored.
QString FiltersSheetModel::editAmount(int group, bool upper, const QString& text) {
    if (group < 0 || group >= groups_.size()) return text;
    const FilterGroup& g = groups_.at(group);
    const QString key = upper ? g.toKey.value_or(QString()) : g.key;
    const auto currency = currencyOf(g);
    if (key.isEmpty() || !currency) return text;
    const QString shown = AmountInput::format(text, *currency);
    amounts_.insert(key, shown);
    const auto minor = AmountInput::parse(text, *currency);
    // No change signal: the sheet's editors would be built again under the typing hand.
    selected_.insert(key, minor ? QStringList{Money(*minor, *currency).toDecimalString()} : QStringList());
    return shown;
}

QCoro::QmlTask FiltersSheetModel::pickDates(int group) {
    return fw::settle(runPickDates(group), "[kivora.lists] date range");
}

QCoro::Task<void> FiltersSheetModel::runPickDates(int group) {
    if (group < 0 || group >= groups_.size()) co_return;
    // A copy, kept in the coroutine, so that it does not depend on groups_ while the picker is
    // open.
    const FilterGroup g = groups_.at(group);
    std::optional<DateRange> initial;
    const auto from = one(g.key);
    const auto to = one(g.toKey);
    // The picker gets a starting range only when both ends are set; one end alone opens it without
    // a range.
    if (from && to) {
        try {
            initial = DateRange{parseIsoDate(*from), parseIsoDate(*to)};
        } catch (const IsoDateError&) {
            initial.reset();  // a malformed stored date opens the picker without a range
        }
    }
    QPointer<FiltersSheetModel> self(this);
    const auto picked = co_await pickDateRange(this, initial);
    // A cancelled picker leaves the earlier dates in place.
    if (!self || !picked) co_return;
    self->selected_.insert(g.key, {isoDate(picked->start)});
    if (g.toKey) self->selected_.insert(*g.toKey, {isoDate(picked->end)});
    emit self->changed();
}

// Empties both ends together, so no half range remains from the cleared one.
void FiltersSheetModel::clearDates(int group) {
    if (group < 0 || group >= groups_.size()) return;
    const FilterGroup& g = groups_.at(group);
    for (const QString& key : g.keys()) selected_.insert(key, {});
    emit changed();
}

QString FiltersSheetModel::title() const { return l10n().frameTexts().filtersTitle(); }
QString FiltersSheetModel::applyLabel() const { return l10n().frameTexts().filtersApply(); }
QString FiltersSheetModel::clearLabel() const { return l10n().frameTexts().filtersClear(); }
QString FiltersSheetModel::removeTooltip() const { return l10n().frameTexts().filterRemove(); }

// Builds all rows anew from the draft on each call and fills only the fields that belong to the
// group's kind.
QList<FilterGroupView> FiltersSheetModel::groupsView() const {
    QList<FilterGroupView> out;
    const AppLanguage language = languageOf(l10n());
    for (const FilterGroup& g : groups_) {
        FilterGroupView v;
        v.key = g.key;
        v.label = g.label;
        v.kind = kindView(g.kind);
        v.multi = g.multi;
        if (g.kind == FilterKind::choice) {
            const QStringList chosen = selected_.value(g.key);
            for (const FilterOption& o : g.options)
                v.options.append({o.value, o.label, o.icon, o.color.value_or(QColor()), o.color.has_value(),
                                  chosen.contains(o.value)});
        } else if (g.kind == FilterKind::amountRange) {
            const auto currency = currencyOf(g);
            v.hasCurrency = currency.has_value();
            v.needsCurrencyText = l10n().frameTexts().amountRangeNeedsCurrency();
            v.minLabel = l10n().frameTexts().rangeMin();
            v.maxLabel = l10n().frameTexts().rangeMax();
            // Taken from amounts_ and not from selected_, so the rows repeat what was typed, even
            // when it does not parse.
            v.minText = amounts_.value(g.key);
            v.maxText = g.toKey ? amounts_.value(*g.toKey) : QString();
            if (currency) {
                v.decimals = currency->decimals();
                v.suffix = *currency == Currency::usd    ? QStringLiteral("$")
                           : language == AppLanguage::en ? QStringLiteral("IQD")
                                                         : QStringLiteral("د.ع");
            }
        } else {
            const auto from = one(g.key);
            const auto to = one(g.toKey);
            // A stored date that cannot be parsed is shown as it is.
            auto shown = [](const QString& iso) {
                try {
                    return DateL10n::fullDate(parseIsoDate(iso));
                } catch (const IsoDateError&) { return iso; }
            };
            QStringList parts;
            if (from) parts << shown(*from);
            if (to) parts << shown(*to);
            v.hasDates = !parts.isEmpty();
            // With one end set, join() gives that date alone, without a dash.
            v.dateText = parts.isEmpty() ? l10n().frameTexts().rangeAnyTime() : parts.join(u" – ");
        }
        out.append(v);
    }
    return out;
}
