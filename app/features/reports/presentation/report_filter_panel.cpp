/*
 * Builds the filter choices each report offers and connects the filter panel to the stored filters
 * of the current report. The filters themselves live in the provider for the report type: each
 * edit reads them, makes a changed copy and writes it back through set. The watch started in
 * follow then passes the new query to the filter bar and emits changed, so the panel shows what
 * the provider holds. The custom range and the people come from pickers that suspend, so those two
 * paths check after the wait that the panel still exists and still shows the same report.
 */
#include "app/features/reports/presentation/report_filter_panel.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/records/debt_enums.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/date_pickers.h"
#include "app/features/reports/application/reports_providers.h"
#include "app/features/reports/presentation/report_styles.h"

#include "framework/async/settle.h"

#include <QPointer>

namespace {

FilterOption option(QString value, QString label, char32_t glyph = 0, std::optional<QColor> color = std::nullopt) {
    // Glyph 0 stands for no icon and gives an empty text.
    return FilterOption{std::move(value), std::move(label), glyph ? Icon::text(glyph) : QString(), std::move(color)};
}

FilterGroup choice(QString key, QString label, QList<FilterOption> options, bool multi = false) {
    FilterGroup group;
    group.key = std::move(key);
    group.label = std::move(label);
    group.options = std::move(options);
    group.multi = multi;
    return group;
}

// The installment type's icon is the reports' own installment glyph; the other two types' are the debt lists'.
char32_t typeGlyph(DebtType type) {
    switch (type) {
    case DebtType::oneTime: return Icon::HandCoinOutline;
    case DebtType::open: return Icon::BookAccountOutline;
    case DebtType::installment: return Icon::CalendarMonth;
    }
    return 0;
}
QString typeLabel(const AppLocalizations& l, DebtType type) {
    switch (type) {
    case DebtType::oneTime: return l.homeTexts().typeOneTime();
    case DebtType::open: return l.homeTexts().typeOpen();
    case DebtType::installment: return l.homeTexts().typeInstallment();
    }
    return {};
}
QColor typeColor(const ThemeData& theme, DebtType type) {
    switch (type) {
    case DebtType::oneTime: return theme.colors.oneTime.label;
    case DebtType::open: return theme.colors.open.label;
    case DebtType::installment: return theme.colors.installment.label;
    }
    return {};
}

// Adapts the shared date picker to the panel's range type in both directions. A picker closed
// without a range stays none, which the caller takes as no change.
QCoro::Task<std::optional<DateSpan>> systemRangePicker(QObject* context, std::optional<DateSpan> initial) {
    std::optional<DateRange> start;
    if (initial) start = DateRange{initial->first, initial->second};
    const auto range = co_await pickDateRange(context, start);
    if (!range) co_return std::nullopt;
    co_return DateSpan{range->start, range->end};
}

}  // namespace

// The group keys become request parameters through ReportFilters::toQuery, so a key that is
// reserved there would never be sent. Currency, role, amount and include_deleted are offered for
// every type, while the type and status groups depend on the report.
QList<FilterGroup> reportFilterGroups(const AppLocalizations& l, const ThemeData& theme, ReportType type) {
    const KivoraColors& k = theme.colors;
    QList<FilterGroup> groups{choice(QStringLiteral("currency"), l.wizardTexts().fieldCurrency(),
                                     {option(QStringLiteral("IQD"), l.homeTexts().currencyShortIqd()),
                                      option(QStringLiteral("USD"), l.homeTexts().currencyShortUsd())})};
    if (type != ReportType::installments) {
        QList<FilterOption> types;
        for (DebtType t : {DebtType::oneTime, DebtType::open, DebtType::installment})
            types.append(
                option(QString::fromLatin1(wireWordOf(t)), typeLabel(l, t), typeGlyph(t), typeColor(theme, t)));
        groups.append(choice(QStringLiteral("type"), l.homeTexts().fieldType(), types, true));
    }
    // The three reports of the dues section have no status group.
    if (type != ReportType::upcoming && type != ReportType::overdue && type != ReportType::installments) {
        groups.append(
            choice(QStringLiteral("status"), l.homeTexts().fieldStatus(),
                   {option(QStringLiteral("pending"), l.homeTexts().badgePending(), Icon::TimerSand, k.warning),
                    option(QStringLiteral("active"), l.reportsTexts().badgeActive()),
                    option(QStringLiteral("settled"), l.homeTexts().statusSettled()),
                    option(QStringLiteral("rejected"), l.homeTexts().badgeRejected()),
                    option(QStringLiteral("cancelled"), l.homeTexts().badgeCancelled())},
                   true));
    }
    groups.append(choice(
        QStringLiteral("role"), l.homeTexts().filterRole(),
        {option(QStringLiteral("lender"), l.reportsTexts().roleILent(), Icon::ArrowBottomLeftThick, k.positive),
         option(QStringLiteral("borrower"), l.reportsTexts().roleIBorrowed(), Icon::ArrowTopRightThick, k.negative)}));
    // One group that fills two keys, the lower bound under key and the upper under toKey. Its
    // currencyKey must match the key of the currency group above.
    FilterGroup amount;
    amount.key = QStringLiteral("amount_min");
    amount.toKey = QStringLiteral("amount_max");
    amount.label = l.receiptsTexts().fieldAmount();
    amount.kind = FilterKind::amountRange;
    amount.currencyKey = QStringLiteral("currency");
    groups.append(amount);
    // A single option works as a switch: choosing it stores "true", which toQuery sends as 1.
    groups.append(
        choice(QStringLiteral("include_deleted"), l.reportsTexts().reportIncludeDeleted(),
               {option(QStringLiteral("true"), l.reportsTexts().reportIncludeDeletedOn(), Icon::DeleteOutline)}));
    return groups;
}

QList<FilterOption> reportSortOptions(const AppLocalizations& l, ReportType type) {
    // Only byFriend can be sorted; rebuildBar gives the other types an empty sort list.
    if (type != ReportType::byFriend) return {};
    return {option(QStringLiteral("owed_to_me"), l.reportsTexts().reportSortOwedToMe()),
            option(QStringLiteral("i_owe"), l.reportsTexts().reportSortIOwe()),
            option(QStringLiteral("name"), l.reportsTexts().reportSortName())};
}

QString customRangeLabel(const DateSpan& span) {
    // Each date is isolated on its own, so its digits and hyphens keep their order inside
    // right-to-left text.
    return isolateLtr(isoDate(span.first)) + QStringLiteral(" – ") + isolateLtr(isoDate(span.second));
}

ReportFilterPanelModel::ReportFilterPanelModel(QObject* parent)
    : L10nViewModel(parent),
      bar_(new FilterBarModel(this)),
      rangePicker_(&systemRangePicker),
      peoplePicker_([](QObject* context, QList<PublicUser> selected) {
          return pickReportPeople(context, true, std::move(selected));
      }) {
    bar_->setSearch(false, QString());
    // The bar reports a whole new query. Only that part is replaced, so the period, people and
    // other filters stay as they are.
    bar_->setOnChanged([this](const ListQuery& query) {
        if (type_) set(filters().copyWith({.query = query}));
    });
    // The labels are copied into the groups when these are built, so a change of texts needs a
    // rebuild and not just a signal.
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        rebuildBar();
        emit changed();
    });
}

// Replaces both default pickers at once. Either may suspend for as long as it likes, since the
// callers check their state again afterwards.
void ReportFilterPanelModel::setPickers(RangePicker range, PeoplePicker people) {
    rangePicker_ = std::move(range);
    peoplePicker_ = std::move(people);
}

QString ReportFilterPanelModel::report() const { return type_ ? type_->api() : QString(); }

void ReportFilterPanelModel::setReport(const QString& word) {
    // An unknown word gives none, which leaves the panel without a report: the pills become empty
    // and edits are ignored.
    const auto next = ReportType::fromApi(word);
    // Setting the same report again must not restart the watch or rebuild the bar.
    if (next == type_) return;
    type_ = next;
    follow();
}

void ReportFilterPanelModel::onContainerReady() { follow(); }

void ReportFilterPanelModel::follow() {
    // The report and the container can arrive in either order, so setReport and onContainerReady
    // both come here and the watch starts once both are present.
    if (container() && type_)
        watch("filters", reportFiltersProvider(*type_), [this] {
            // Keeps the bar in step also when the filters were changed elsewhere than in the bar.
            bar_->setQuery(filters().query);
            emit changed();
        });
    rebuildBar();
    emit changed();
}

void ReportFilterPanelModel::rebuildBar() {
    if (!type_) return;
    bar_->setGroups(reportFilterGroups(l10n(), ThemeController::instance().current(), *type_));
    // This default must agree with the sort in ReportFilters::initial and the fallback in toQuery,
    // or the bar would show another order than the one requested.
    if (*type_ == ReportType::byFriend) bar_->setSorts(reportSortOptions(l10n(), *type_), QStringLiteral("owed_to_me"));
    else bar_->setSorts({});
    // Set last, once the bar has the groups and sorts of this report.
    bar_->setQuery(filters().query);
}

// Gives usable values at every stage: plain defaults without a report, the type's initial filters
// without a container, and the provider's state once both exist.
ReportFilters ReportFilterPanelModel::filters() const {
    if (!type_) return ReportFilters();
    if (!container()) return ReportFilters::initial(*type_);
    return read(reportFiltersProvider(*type_));
}

void ReportFilterPanelModel::set(const ReportFilters& next) {
    // Before a report and a container are set there is nowhere to store the filters, so the edit
    // is dropped.
    if (!type_ || !container()) return;
    read(reportFiltersProvider(*type_).notifier())->set(next);
}

bool ReportFilterPanelModel::showPeriod() const { return type_ && type_->hasPeriod(); }

QList<ReportPeriodPill> ReportFilterPanelModel::pills() const {
    QList<ReportPeriodPill> out;
    if (!type_) return out;
    // Read once, so that all pills are drawn from the same state.
    const ReportFilters f = filters();
    for (PeriodPreset preset : type_->presets()) {
        const bool custom = preset == PeriodPreset::custom;
        QString label = presetLabel(l10n(), preset);
        // The custom pill shows its dates only while it is the chosen one; otherwise it keeps its
        // plain label. If an end is missing, span gives the current month and the pill shows that.
        if (custom && f.period == PeriodPreset::custom)
            if (const auto s = f.span(*type_, baghdadToday())) label = shaped(customRangeLabel(*s));
        out.append(ReportPeriodPill{presetName(preset), label, f.period == preset, custom,
                                    custom ? Icon::text(Icon::Calendar) : QString()});
    }
    return out;
}

bool ReportFilterPanelModel::showGrouping() const { return type_ == ReportType::payments; }

// Each value is the word that grouping returns and chooseGrouping accepts, so the chosen entry can
// be matched by text.
QVariantList ReportFilterPanelModel::groupings() const {
    const AppLocalizations& l = l10n();
    const std::pair<PaymentsGrouping, QString> all[] = {{PaymentsGrouping::day, l.reportsTexts().reportGroupDay()},
                                                        {PaymentsGrouping::week, l.frameTexts().reportGroupWeek()},
                                                        {PaymentsGrouping::month, l.frameTexts().reportGroupMonth()}};
    QVariantList out;
    for (const auto& [grouping, label] : all)
        out.append(QVariantMap{{QStringLiteral("value"), groupingName(grouping)},
                               {QStringLiteral("label"), label},
                               {QStringLiteral("glyph"), QString()}});
    return out;
}

QString ReportFilterPanelModel::grouping() const { return groupingName(filters().grouping); }

// Matches toQuery, which sends a single friend for a statement and ignores the people list.
bool ReportFilterPanelModel::showPeople() const { return type_ && *type_ != ReportType::statement; }

QString ReportFilterPanelModel::peopleLabel() const {
    // No people means no restriction, as toQuery then sends no friends parameter.
    return filters().people.isEmpty() ? l10n().reportsTexts().reportPeopleAll() : l10n().reportsTexts().reportPeople();
}

QList<ReportPersonRow> ReportFilterPanelModel::peopleRows() const {
    QList<ReportPersonRow> out;
    for (const PublicUser& p : filters().people) out.append(ReportPersonRow::of(p));
    return out;
}

QString ReportFilterPanelModel::removeTooltip() const { return l10n().frameTexts().filterRemove(); }
bool ReportFilterPanelModel::showSchedules() const { return type_ == ReportType::installments; }
bool ReportFilterPanelModel::schedules() const { return filters().schedules; }
QString ReportFilterPanelModel::schedulesLabel() const { return l10n().reportsTexts().reportSchedules(); }

QCoro::QmlTask ReportFilterPanelModel::choosePreset(const QString& name) {
    return fw::settle(runChoosePreset(name), "[kivora.reports] period choice");
}

// Takes the name by value: a reference could outlive the caller's string once a coroutine is
// suspended.
QCoro::Task<void> ReportFilterPanelModel::runChoosePreset(QString name) {
    const auto preset = presetFromName(name);
    // Refuses a known preset that this report does not offer, such as "next7Days" for payments.
    if (!type_ || !preset || !type_->presets().contains(*preset)) co_return;
    // A plain preset needs no question. As no range goes with it, copyWith also clears the old
    // custom dates.
    if (*preset != PeriodPreset::custom) {
        set(filters().copyWith({.period = *preset}));
        co_return;
    }
    // The custom pill always asks, also when it is the chosen one.
    QPointer<ReportFilterPanelModel> self = this;
    // Copied before the wait, because setReport may switch the panel to another report while the
    // picker is open.
    const ReportType type = *type_;
    // The picker starts from the range now in force: with lastMonth chosen, it opens on the first
    // and last day of that month.
    const auto range = co_await rangePicker_(this, filters().span(type, baghdadToday()));
    // The pointer is tested first, since the later tests read through it. A range chosen for one
    // report is not applied to another.
    if (!self || !range || self->type_ != type) co_return;
    // The filters are read again here, so edits made during the wait survive. Preset and dates go
    // in together, because the preset alone would clear the dates.
    self->set(self->filters().copyWith({.period = PeriodPreset::custom, .custom = *range}));
}

void ReportFilterPanelModel::chooseGrouping(const QString& name) {
    const auto grouping = groupingFromName(name);
    // An unknown word leaves the grouping unchanged.
    if (!type_ || !grouping) return;
    set(filters().copyWith({.grouping = *grouping}));
}

void ReportFilterPanelModel::setSchedules(bool on) {
    if (!type_) return;
    set(filters().copyWith({.schedules = on}));
}

QCoro::QmlTask ReportFilterPanelModel::pickPeople() {
    return fw::settle(runPickPeople(), "[kivora.reports] people choice");
}

QCoro::Task<void> ReportFilterPanelModel::runPickPeople() {
    if (!type_) co_return;
    QPointer<ReportFilterPanelModel> self = this;
    const ReportType type = *type_;
    // The picker gets the current people as its starting choice, so closing it with true replaces
    // the whole list and does not add to it.
    const auto people = co_await peoplePicker_(this, filters().people);
    // An empty list passes this test and removes the restriction to people; only none, a picker
    // left without an answer, changes nothing.
    if (!self || !people || self->type_ != type) co_return;
    self->set(self->filters().copyWith({.people = *people}));
}

void ReportFilterPanelModel::removePerson(double userId) {
    if (!type_) return;
    QList<PublicUser> people = filters().people;
    // Works on a copy of the list and compares ids as doubles, the form in which the rows carry
    // them. An id that is not present leaves the list as it was.
    people.removeIf([userId](const PublicUser& p) { return double(p.id) == userId; });
    set(filters().copyWith({.people = people}));
}
