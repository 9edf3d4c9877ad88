#pragma once
// Asking for one date or a range of dates: our own calendar dialogs (the toolkit has none), opened as app
// sheets. "Today" is the Baghdad calendar's, from the app clock, never the machine's zone.
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

struct DateRange {
    QDate start;
    QDate end;
    bool operator==(const DateRange&) const = default;
};

namespace DatePickerRules {
// Before the first date it is the first, after the last the last.
QDate clampInitial(QDate initial, QDate first, QDate last);
// baghdadToday of the app clock.
QDate today();
// 1 January of today's year − 5 to 1 January of today's year + 10, both selectable.
DateRange rangeWindow(QDate today);
bool selectable(QDate day, QDate first, QDate last);
// A starting range inside the window: each end clamped into it; a range wholly outside it (or reversed or
// invalid) starts with nothing selected.
std::optional<DateRange> clampRange(const std::optional<DateRange>& initial, const DateRange& window);
}  // namespace DatePickerRules

// Taps on the range calendar: the first starts, the second ends, a second one earlier than the start starts again.
class DateRangeSelection {
public:
    DateRangeSelection() = default;
    explicit DateRangeSelection(std::optional<DateRange> initial);

    void tap(QDate day);
    const std::optional<QDate>& start() const { return start_; }
    const std::optional<QDate>& end() const { return end_; }
    // Both ends chosen: the range to confirm.
    std::optional<DateRange> range() const;

private:
    std::optional<QDate> start_;
    std::optional<QDate> end_;
};

// The calendar dialog's state, for one date or a range.
class DatePickerModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool rangeMode READ rangeMode WRITE setRangeMode NOTIFY changed FINAL)
    // The bounds and starting dates as ISO dates (QML's own date type carries a zone); empty for none. The
    // single date's starting choice is clamped; a range's ends come from initialStart/initialEnd.
    Q_PROPERTY(QString first READ firstText WRITE setFirstText NOTIFY changed FINAL)
    Q_PROPERTY(QString last READ lastText WRITE setLastText NOTIFY changed FINAL)
    Q_PROPERTY(QString initial READ initialText WRITE setInitialText NOTIFY changed FINAL)
    Q_PROPERTY(QString initialStart READ initialStartText WRITE setInitialStartText NOTIFY changed FINAL)
    Q_PROPERTY(QString initialEnd READ initialEndText WRITE setInitialEndText NOTIFY changed FINAL)
    Q_PROPERTY(QString helpText READ helpText WRITE setHelpText NOTIFY changed FINAL)
    Q_PROPERTY(int month READ month NOTIFY changed FINAL)  // 0-based, as MonthGrid takes it
    Q_PROPERTY(int year READ year NOTIFY changed FINAL)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed FINAL)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed FINAL)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed FINAL)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed FINAL)
    Q_PROPERTY(QStringList weekdayLetters READ weekdayLetters NOTIFY changed FINAL)
    Q_PROPERTY(QString previousTooltip READ previousTooltip NOTIFY changed FINAL)
    Q_PROPERTY(QString nextTooltip READ nextTooltip NOTIFY changed FINAL)
    Q_PROPERTY(QString selectCaption READ selectCaption NOTIFY changed FINAL)
    Q_PROPERTY(QString cancelCaption READ cancelCaption NOTIFY changed FINAL)
    // Goes up with every change: bindings that ask the invokables below read it so they are asked again.
    Q_PROPERTY(int revision READ revision NOTIFY changed FINAL)

public:
    explicit DatePickerModel(QObject* parent = nullptr);

    bool rangeMode() const { return rangeMode_; }
    void setRangeMode(bool on);
    QDate first() const { return first_; }
    void setFirst(QDate d);
    QDate last() const { return last_; }
    void setLast(QDate d);
    QDate initial() const { return initial_; }
    void setInitial(QDate d);
    QDate initialStart() const { return initialStart_; }
    void setInitialStart(QDate d);
    QDate initialEnd() const { return initialEnd_; }
    void setInitialEnd(QDate d);
    QString helpText() const { return help_; }
    QString firstText() const;
    void setFirstText(const QString& iso);
    QString lastText() const;
    void setLastText(const QString& iso);
    QString initialText() const;
    void setInitialText(const QString& iso);
    QString initialStartText() const;
    void setInitialStartText(const QString& iso);
    QString initialEndText() const;
    void setInitialEndText(const QString& iso);
    void setHelpText(const QString& text);

    int revision() const { return revision_; }
    QDate today() const { return today_; }
    int month() const { return shownMonth_.month() - 1; }
    int year() const { return shownMonth_.year(); }
    QString monthTitle() const;
    QString headerText() const;
    bool canGoBack() const;
    bool canGoForward() const;
    bool canConfirm() const;
    QStringList weekdayLetters() const;
    QString previousTooltip() const;
    QString nextTooltip() const;
    QString selectCaption() const;
    QString cancelCaption() const;

    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void nextMonth();
    Q_INVOKABLE void tap(QDate day);
    Q_INVOKABLE bool isEnabled(QDate day) const;
    Q_INVOKABLE bool isSelected(QDate day) const;  // the chosen date, or an end of the range
    Q_INVOKABLE bool isInRange(QDate day) const;   // strictly between the range's ends
    Q_INVOKABLE bool isToday(QDate day) const { return day == today_; }
    Q_INVOKABLE QString dayText(QDate day) const;
    Q_INVOKABLE QString dayLabel(QDate day) const;
    // What the dialog closes with: a date, or a map with "start" and "end"; invalid while nothing is chosen.
    Q_INVOKABLE QVariant result() const;

    std::optional<QDate> selectedDate() const { return selected_; }
    const DateRangeSelection& selection() const { return range_; }

signals:
    void changed();

private:
    void reset();

    bool rangeMode_ = false;
    QDate first_, last_, initial_, initialStart_, initialEnd_;
    QString help_;
    int revision_ = 0;
    QDate today_;
    QDate shownMonth_;  // day 1 of the month on screen
    std::optional<QDate> selected_;
    DateRangeSelection range_;
};

// How a date dialog opens: a seam for tests; the default is the kit's app sheet.
using DateSheetOpener = std::function<QCoro::Task<QVariant>(QObject* context, QUrl sheet, QVariantMap properties)>;
void setDateSheetOpener(DateSheetOpener opener);

// One date between first and last; none when cancelled or dismissed.
QCoro::Task<std::optional<QDate>> pickDate(QObject* context, QDate first, std::optional<QString> help, QDate initial,
                                           QDate last);
// A range inside the window around today; none when cancelled or dismissed.
QCoro::Task<std::optional<DateRange>> pickDateRange(QObject* context, std::optional<DateRange> initial);
