/*
 * Runs the date sheet for a single day or a range, from the opening call to the checked answer.
 * The pick functions pack their arguments as ISO text, wait for the sheet and parse what comes
 * back; a dismissed sheet or unreadable answer becomes an empty result. DatePickerModel holds the
 * sheet's state: changing an input rebuilds that state through reset, while taps and month steps
 * alter it in place. The rules above it are plain date arithmetic, and an invalid QDate stands for
 * a missing bound or value throughout.
 */
#include "app/core/widgets/date_pickers.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/stock_texts.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"

#include <QJSValue>
#include <algorithm>

namespace {

const QmlFile kDatePickerSheet("Widgets", "DatePickerSheet.qml");

DateSheetOpener& opener() {
    static DateSheetOpener o;
    return o;
}

QCoro::Task<QVariant> openDateSheet(QObject* context, QUrl sheet, QVariantMap properties) {
    // An installed opener replaces the real sheet entirely, and its answer goes through the same
    // parsing.
    if (opener()) co_return co_await opener()(context, std::move(sheet), std::move(properties));
    const std::optional<QVariant> value =
        co_await showAppSheet<QVariant>(context, std::move(sheet), std::move(properties));
    // A dismissed sheet becomes an invalid QVariant, which dateOf and toMap later turn into no
    // date.
    co_return value.value_or(QVariant());
}

QDate monthStart(QDate d) { return QDate(d.year(), d.month(), 1); }

// A dialog's answer crosses QML: a date arrives as ISO text (a QML Date would carry the machine's zone).
QDate dateOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() != QMetaType::QString) return {};
    try {
        return parseIsoDate(value.toString());
    } catch (const IsoDateError&) { return {}; }
}

QVariant plain(QVariant value) {
    // A value built in JavaScript can arrive wrapped in a QJSValue; unwrapping it lets the type
    // checks in dateOf and the toMap call see the string or map inside.
    if (value.metaType() == QMetaType::fromType<QJSValue>()) return value.value<QJSValue>().toVariant();
    return value;
}

}  // namespace

// --- rules

QDate DatePickerRules::clampInitial(QDate initial, QDate first, QDate last) {
    // Without an initial date the first bound is returned, which may itself be invalid when there
    // is no bound.
    if (!initial.isValid()) return first;
    if (first.isValid() && initial < first) return first;
    if (last.isValid() && initial > last) return last;
    return initial;
}

QDate DatePickerRules::today() { return baghdadToday(); }

DateRange DatePickerRules::rangeWindow(QDate today) {
    // Both ends can be picked: with today in 2030 the window runs from 1 January 2025 to 1 January
    // 2040.
    return {QDate(today.year() - 5, 1, 1), QDate(today.year() + 10, 1, 1)};
}

bool DatePickerRules::selectable(QDate day, QDate first, QDate last) {
    return day.isValid() && (!first.isValid() || day >= first) && (!last.isValid() || day <= last);
}

std::optional<DateRange> DatePickerRules::clampRange(const std::optional<DateRange>& initial, const DateRange& window) {
    if (!initial || !initial->start.isValid() || !initial->end.isValid() || initial->end < initial->start)
        return std::nullopt;
    // A range wholly outside the window is dropped. Clamping it would put its start after its end.
    if (initial->end < window.start || initial->start > window.end) return std::nullopt;
    // Partly outside, it is cut: a range that begins a month before the window and ends inside it
    // now begins on the window's first day.
    return DateRange{std::max(initial->start, window.start), std::min(initial->end, window.end)};
}

// --- DateRangeSelection

DateRangeSelection::DateRangeSelection(std::optional<DateRange> initial) {
    if (!initial) return;
    start_ = initial->start;
    end_ = initial->end;
}

void DateRangeSelection::tap(QDate day) {
    if (!day.isValid()) return;
    // A tap starts a new range when none is open or the day lies before the start. Tapping the
    // 10th then the 15th gives 10 to 15; a tap on the 20th then starts over at 20. With only the
    // 10th set, the 7th becomes the start, and a second tap on the 10th makes a one-day range.
    if (!start_ || end_ || day < *start_) {
        start_ = day;
        end_.reset();
        return;
    }
    end_ = day;
}

std::optional<DateRange> DateRangeSelection::range() const {
    if (!start_ || !end_) return std::nullopt;
    return DateRange{*start_, *end_};
}

// --- DatePickerModel

DatePickerModel::DatePickerModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &DatePickerModel::changed);
    // Connected before any outside listener can be, so revision_ has already risen when their
    // direct connections run.
    connect(this, &DatePickerModel::changed, this, [this] { ++revision_; });
    reset();
}

// Rebuilds everything from the inputs, dropping the user's taps and month. The input setters each
// call it, so they may arrive in any order and the last one leaves a consistent state.
void DatePickerModel::reset() {
    today_ = DatePickerRules::today();
    if (rangeMode_) {
        const DateRange window = DatePickerRules::rangeWindow(today_);
        // In range mode the window overwrites the bounds, whatever setFirst or setLast stored.
        first_ = window.start;
        last_ = window.end;
        std::optional<DateRange> initial;
        // Half a range counts as none: both ends must be valid to preselect anything.
        if (initialStart_.isValid() && initialEnd_.isValid()) initial = DateRange{initialStart_, initialEnd_};
        range_ = DateRangeSelection(DatePickerRules::clampRange(initial, window));
        selected_.reset();
        shownMonth_ = monthStart(range_.start().value_or(DatePickerRules::clampInitial(today_, first_, last_)));
    } else {
        const QDate start = DatePickerRules::clampInitial(initial_.isValid() ? initial_ : today_, first_, last_);
        // Without an initial date today decides only the month shown. Nothing is selected, so
        // canConfirm stays false until a tap.
        selected_ = initial_.isValid() ? std::optional<QDate>(start) : std::nullopt;
        shownMonth_ = monthStart(start.isValid() ? start : today_);
    }
    emit changed();
}

void DatePickerModel::setRangeMode(bool on) {
    if (on == rangeMode_) return;
    rangeMode_ = on;
    reset();
}
void DatePickerModel::setFirst(QDate d) {
    if (d == first_) return;
    first_ = d;
    reset();
}
void DatePickerModel::setLast(QDate d) {
    if (d == last_) return;
    last_ = d;
    reset();
}
void DatePickerModel::setInitial(QDate d) {
    if (d == initial_) return;
    initial_ = d;
    reset();
}
void DatePickerModel::setInitialStart(QDate d) {
    if (d == initialStart_) return;
    initialStart_ = d;
    reset();
}
void DatePickerModel::setInitialEnd(QDate d) {
    if (d == initialEnd_) return;
    initialEnd_ = d;
    reset();
}
namespace {
QString isoOrEmpty(QDate d) { return d.isValid() ? isoDate(d) : QString(); }
// Empty or malformed text gives an invalid date, which as a bound means no limit on that side.
QDate fromIso(const QString& iso) {
    if (iso.isEmpty()) return {};
    try {
        return parseIsoDate(iso);
    } catch (const IsoDateError&) { return {}; }
}
}  // namespace

QString DatePickerModel::firstText() const { return isoOrEmpty(first_); }
void DatePickerModel::setFirstText(const QString& iso) { setFirst(fromIso(iso)); }
QString DatePickerModel::lastText() const { return isoOrEmpty(last_); }
void DatePickerModel::setLastText(const QString& iso) { setLast(fromIso(iso)); }
QString DatePickerModel::initialText() const { return isoOrEmpty(initial_); }
void DatePickerModel::setInitialText(const QString& iso) { setInitial(fromIso(iso)); }
QString DatePickerModel::initialStartText() const { return isoOrEmpty(initialStart_); }
void DatePickerModel::setInitialStartText(const QString& iso) { setInitialStart(fromIso(iso)); }
QString DatePickerModel::initialEndText() const { return isoOrEmpty(initialEnd_); }
void DatePickerModel::setInitialEndText(const QString& iso) { setInitialEnd(fromIso(iso)); }

void DatePickerModel::setHelpText(const QString& text) {
    if (text == help_) return;
    help_ = text;
    emit changed();
}

namespace {
// The stock texts of the model's language; made from its plain catalog (the digit facade never reaches them).
StockTexts stockOf(const AppLocalizations& catalog) { return StockTexts(lookupAppLocalizations(catalog.localeName())); }
}  // namespace

QString DatePickerModel::monthTitle() const { return stockOf(l10n()).formatMonthYear(shownMonth_); }

QString DatePickerModel::headerText() const {
    // A caller's heading wins over the stock one for either mode.
    if (!help_.isEmpty()) return help_;
    return rangeMode_ ? stockOf(l10n()).dateRangePickerHelpText() : stockOf(l10n()).selectedDateLabel();
}

bool DatePickerModel::canGoBack() const { return !first_.isValid() || shownMonth_ > monthStart(first_); }
// Months are compared by their first days. With the last date on 15 March, the shown 1 March is
// earlier than that date but equal to its month start, so April stays out of reach.
bool DatePickerModel::canGoForward() const { return !last_.isValid() || shownMonth_ < monthStart(last_); }

bool DatePickerModel::canConfirm() const { return rangeMode_ ? range_.range().has_value() : selected_.has_value(); }

QStringList DatePickerModel::weekdayLetters() const { return stockOf(l10n()).narrowWeekdays(); }
QString DatePickerModel::previousTooltip() const { return stockOf(l10n()).previousMonthTooltip(); }
QString DatePickerModel::nextTooltip() const { return stockOf(l10n()).nextMonthTooltip(); }
QString DatePickerModel::selectCaption() const { return l10n().frameTexts().pickerSelect(); }
QString DatePickerModel::cancelCaption() const { return l10n().frameTexts().pickerCancel(); }

void DatePickerModel::previousMonth() {
    if (!canGoBack()) return;
    // shownMonth_ is kept on day 1, so stepping never has to shorten a day such as the 31st.
    shownMonth_ = shownMonth_.addMonths(-1);
    emit changed();
}

void DatePickerModel::nextMonth() {
    if (!canGoForward()) return;
    shownMonth_ = shownMonth_.addMonths(1);
    emit changed();
}

void DatePickerModel::tap(QDate day) {
    // Days outside the bounds are ignored here, so a tap cannot put one into the result.
    if (!isEnabled(day)) return;
    if (rangeMode_) range_.tap(day);
    else selected_ = day;
    emit changed();
}

bool DatePickerModel::isEnabled(QDate day) const { return DatePickerRules::selectable(day, first_, last_); }

bool DatePickerModel::isSelected(QDate day) const {
    // An empty selection equals no day, so nothing is marked before the first tap.
    if (!rangeMode_) return selected_ == day;
    return range_.start() == day || range_.end() == day;
}

bool DatePickerModel::isInRange(QDate day) const {
    const auto r = range_.range();
    // The ends are left out because isSelected marks them. A range of one day, or of two
    // neighbouring days, therefore has nothing in between.
    return rangeMode_ && r && day > r->start && day < r->end;
}

QString DatePickerModel::dayText(QDate day) const { return stockOf(l10n()).formatDecimal(day.day()); }
QString DatePickerModel::dayLabel(QDate day) const { return stockOf(l10n()).formatFullDate(day); }

QVariant DatePickerModel::result() const {
    if (rangeMode_) {
        const auto r = range_.range();
        if (!r) return {};
        // The keys and the ISO text must match what pickDateRange reads; in single mode a bare ISO
        // string goes back to pickDate.
        return QVariantMap{{QStringLiteral("start"), isoDate(r->start)}, {QStringLiteral("end"), isoDate(r->end)}};
    }
    if (!selected_) return {};
    return isoDate(*selected_);
}

// --- openers

void setDateSheetOpener(DateSheetOpener o) { opener() = std::move(o); }

QCoro::Task<std::optional<QDate>> pickDate(QObject* context, QDate first, std::optional<QString> help, QDate initial,
                                           QDate last) {
    // The initial date is clamped before it is sent, so with a valid initial or first date the
    // sheet opens with a day already selected.
    QVariantMap properties{{QStringLiteral("rangeMode"), false},
                           {QStringLiteral("first"), isoOrEmpty(first)},
                           {QStringLiteral("last"), isoOrEmpty(last)},
                           {QStringLiteral("initial"), isoOrEmpty(DatePickerRules::clampInitial(initial, first, last))},
                           {QStringLiteral("helpText"), help.value_or(QString())}};
    const QDate date = dateOf(plain(co_await openDateSheet(context, kDatePickerSheet, std::move(properties))));
    if (!date.isValid()) co_return std::nullopt;
    co_return date;
}

QCoro::Task<std::optional<DateRange>> pickDateRange(QObject* context, std::optional<DateRange> initial) {
    QVariantMap properties{{QStringLiteral("rangeMode"), true}};
    // Without an initial range the two properties are left out. Bounds are never sent, as the
    // model sets its own window in range mode.
    if (initial) {
        properties.insert(QStringLiteral("initialStart"), isoOrEmpty(initial->start));
        properties.insert(QStringLiteral("initialEnd"), isoOrEmpty(initial->end));
    }
    // toMap gives an empty map for anything that is not a map, so a dismissed sheet yields two
    // invalid dates and ends in nullopt below.
    const QVariantMap map = plain(co_await openDateSheet(context, kDatePickerSheet, std::move(properties))).toMap();
    const QDate start = dateOf(map.value(QStringLiteral("start")));
    const QDate end = dateOf(map.value(QStringLiteral("end")));
    if (!start.isValid() || !end.isValid()) co_return std::nullopt;
    co_return DateRange{start, end};
}
