#pragma once
// The controls above a report's result, rebuilt from the report's filters: the period pills, the payments
// grouping, the filter bar, the people chips and the schedules switch. Each change is one set of the filters.
//   ReportFilterPanel { model: ReportFilterPanelModel { report: "payments" } }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/filter_bar.h"
#include "app/features/reports/domain/report_filters.h"
#include "app/features/reports/presentation/people_picker.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct ThemeData;

// One pill of the period row.
struct ReportPeriodPill {
    Q_GADGET
    QML_VALUE_TYPE(reportPeriodPill)
    Q_PROPERTY(QString preset MEMBER preset FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(bool custom MEMBER custom FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
public:
    QString preset, label;
    bool selected = false;
    bool custom = false;
    QString glyph;
    bool operator==(const ReportPeriodPill&) const = default;
};

// The panel's groups and sorts for a type (the table of the filter bar).
QList<FilterGroup> reportFilterGroups(const AppLocalizations& l10n, const ThemeData& theme, ReportType type);
QList<FilterOption> reportSortOptions(const AppLocalizations& l10n, ReportType type);
// The custom pill's text while the period is custom: both ends, left-to-right isolated, " – " between.
QString customRangeLabel(const DateSpan& span);

class ReportFilterPanelModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A path word; an unknown one shows nothing.
    Q_PROPERTY(QString report READ report WRITE setReport NOTIFY changed FINAL)
    Q_PROPERTY(bool showPeriod READ showPeriod NOTIFY changed FINAL)
    // In the type's order.
    Q_PROPERTY(QList<ReportPeriodPill> pills READ pills NOTIFY changed FINAL)
    Q_PROPERTY(bool showGrouping READ showGrouping NOTIFY changed FINAL)
    // [{value, label, glyph}] for the segmented toggle.
    Q_PROPERTY(QVariantList groupings READ groupings NOTIFY changed FINAL)
    Q_PROPERTY(QString grouping READ grouping NOTIFY changed FINAL)
    Q_PROPERTY(FilterBarModel* filterBar READ filterBar CONSTANT FINAL)
    Q_PROPERTY(bool showPeople READ showPeople NOTIFY changed FINAL)
    Q_PROPERTY(QString peopleLabel READ peopleLabel NOTIFY changed FINAL)
    Q_PROPERTY(QList<ReportPersonRow> people READ peopleRows NOTIFY changed FINAL)
    Q_PROPERTY(QString removeTooltip READ removeTooltip NOTIFY changed FINAL)
    Q_PROPERTY(bool showSchedules READ showSchedules NOTIFY changed FINAL)
    Q_PROPERTY(bool schedules READ schedules NOTIFY changed FINAL)
    Q_PROPERTY(QString schedulesLabel READ schedulesLabel NOTIFY changed FINAL)
public:
    explicit ReportFilterPanelModel(QObject* parent = nullptr);

    QString report() const;
    void setReport(const QString& word);
    std::optional<ReportType> type() const { return type_; }
    ReportFilters filters() const;

    bool showPeriod() const;
    QList<ReportPeriodPill> pills() const;
    bool showGrouping() const;
    QVariantList groupings() const;
    QString grouping() const;
    FilterBarModel* filterBar() const { return bar_; }
    bool showPeople() const;
    QString peopleLabel() const;
    QList<ReportPersonRow> peopleRows() const;
    QString removeTooltip() const;
    bool showSchedules() const;
    bool schedules() const;
    QString schedulesLabel() const;

    // A preset pill: any but custom sets that period (dropping a custom range); custom opens the range picker.
    Q_INVOKABLE QCoro::QmlTask choosePreset(const QString& preset);
    Q_INVOKABLE void chooseGrouping(const QString& grouping);
    Q_INVOKABLE void setSchedules(bool on);
    // The "Everyone" / "Who?" chip.
    Q_INVOKABLE QCoro::QmlTask pickPeople();
    // A person chip's remove button: every person of that id goes.
    Q_INVOKABLE void removePerson(double userId);

    // Tests: what the range picker and the people picker answer.
    using RangePicker = std::function<QCoro::Task<std::optional<DateSpan>>(QObject*, std::optional<DateSpan>)>;
    using PeoplePicker = std::function<QCoro::Task<std::optional<QList<PublicUser>>>(QObject*, QList<PublicUser>)>;
    void setPickers(RangePicker range, PeoplePicker people);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void follow();
    void rebuildBar();
    void set(const ReportFilters& filters);
    QCoro::Task<void> runChoosePreset(QString name);
    QCoro::Task<void> runPickPeople();

    std::optional<ReportType> type_;
    FilterBarModel* bar_;
    RangePicker rangePicker_;
    PeoplePicker peoplePicker_;
};
