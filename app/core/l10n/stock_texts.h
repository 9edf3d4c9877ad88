#pragma once
// Texts and dates of the stock components our own controls are built from (back button, text selection menu,
// text field counter, sheets, dialogs, menus, expandable tiles, pull to refresh, licences page, date pickers
// and the date field). Kurdish texts are the app's own; Arabic and English the usual texts of such components.
// Dates and numbers come from AppDates, so they follow the digit setting.
#include "app/core/l10n/date_l10n.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <memory>

// Final properties: qmlcachegen compiles the bindings that read them.
class StockTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString backButtonTooltip READ backButtonTooltip CONSTANT FINAL)
    Q_PROPERTY(QString openDrawerTooltip READ openDrawerTooltip CONSTANT FINAL)
    Q_PROPERTY(QString copyButtonLabel READ copyButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString cutButtonLabel READ cutButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString pasteButtonLabel READ pasteButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString selectAllButtonLabel READ selectAllButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString lookUpButtonLabel READ lookUpButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString searchWebButtonLabel READ searchWebButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString scanTextButtonLabel READ scanTextButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString deleteButtonTooltip READ deleteButtonTooltip CONSTANT FINAL)
    Q_PROPERTY(QString bottomSheetLabel READ bottomSheetLabel CONSTANT FINAL)
    Q_PROPERTY(QString dialogLabel READ dialogLabel CONSTANT FINAL)
    Q_PROPERTY(QString modalBarrierDismissLabel READ modalBarrierDismissLabel CONSTANT FINAL)
    Q_PROPERTY(QString popupMenuLabel READ popupMenuLabel CONSTANT FINAL)
    Q_PROPERTY(QString menuDismissLabel READ menuDismissLabel CONSTANT FINAL)
    Q_PROPERTY(QString expandedHint READ expandedHint CONSTANT FINAL)
    Q_PROPERTY(QString collapsedHint READ collapsedHint CONSTANT FINAL)
    Q_PROPERTY(QString expansionTileCollapsedTapHint READ expansionTileCollapsedTapHint CONSTANT FINAL)
    Q_PROPERTY(QString refreshIndicatorLabel READ refreshIndicatorLabel CONSTANT FINAL)
    Q_PROPERTY(QString licensesPageTitle READ licensesPageTitle CONSTANT FINAL)
    Q_PROPERTY(QString currentDateLabel READ currentDateLabel CONSTANT FINAL)
    Q_PROPERTY(QString selectedDateLabel READ selectedDateLabel CONSTANT FINAL)
    Q_PROPERTY(QString previousMonthTooltip READ previousMonthTooltip CONSTANT FINAL)
    Q_PROPERTY(QString nextMonthTooltip READ nextMonthTooltip CONSTANT FINAL)
    Q_PROPERTY(QString selectYearLabel READ selectYearLabel CONSTANT FINAL)
    Q_PROPERTY(QString calendarModeButtonLabel READ calendarModeButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString inputDateModeButtonLabel READ inputDateModeButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString dateInputLabel READ dateInputLabel CONSTANT FINAL)
    Q_PROPERTY(QString dateFormatHint READ dateFormatHint CONSTANT FINAL)
    Q_PROPERTY(QString invalidDateFormatLabel READ invalidDateFormatLabel CONSTANT FINAL)
    Q_PROPERTY(QString dateOutOfRangeLabel READ dateOutOfRangeLabel CONSTANT FINAL)
    Q_PROPERTY(QString dateRangePickerHelpText READ dateRangePickerHelpText CONSTANT FINAL)
    Q_PROPERTY(QString invalidDateRangeLabel READ invalidDateRangeLabel CONSTANT FINAL)
    Q_PROPERTY(QString okButtonLabel READ okButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString cancelButtonLabel READ cancelButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QString closeButtonLabel READ closeButtonLabel CONSTANT FINAL)
    Q_PROPERTY(QStringList narrowWeekdays READ narrowWeekdays CONSTANT FINAL)

public:
    // Built by the stock-text loader for the language of the plain catalog it is given.
    explicit StockTexts(std::shared_ptr<const AppLocalizations> plainCatalog, QObject* parent = nullptr);

    AppLanguage language() const { return dates_.language(); }
    const AppDates& dates() const { return dates_; }

    QString backButtonTooltip() const;
    QString openDrawerTooltip() const;
    QString copyButtonLabel() const;
    QString cutButtonLabel() const;
    QString pasteButtonLabel() const;
    QString selectAllButtonLabel() const;
    QString lookUpButtonLabel() const;
    QString searchWebButtonLabel() const;
    QString scanTextButtonLabel() const;
    QString deleteButtonTooltip() const;
    QString bottomSheetLabel() const;
    QString dialogLabel() const;
    QString modalBarrierDismissLabel() const;
    QString popupMenuLabel() const;
    QString menuDismissLabel() const;
    QString expandedHint() const;
    QString collapsedHint() const;
    QString expansionTileCollapsedTapHint() const;
    QString refreshIndicatorLabel() const;
    QString licensesPageTitle() const;
    QString currentDateLabel() const;
    QString selectedDateLabel() const;
    QString previousMonthTooltip() const;
    QString nextMonthTooltip() const;
    QString selectYearLabel() const;
    QString calendarModeButtonLabel() const;
    QString inputDateModeButtonLabel() const;
    QString dateInputLabel() const;
    QString dateFormatHint() const;
    QString invalidDateFormatLabel() const;
    QString dateOutOfRangeLabel() const;
    QString dateRangePickerHelpText() const;
    QString invalidDateRangeLabel() const;
    QString okButtonLabel() const;
    QString cancelButtonLabel() const;
    QString closeButtonLabel() const;

    // The text field counter: the number is put in through formatDecimal.
    Q_INVOKABLE QString remainingTextFieldCharacterCount(int remaining) const;
    // Hint on tapping the dimmed background of a sheet or dialog named `contentName`.
    Q_INVOKABLE QString modalBarrierDismissHint(const QString& contentName) const;
    Q_INVOKABLE QString licensesPackageDetailText(int licenseCount) const;
    // Read aloud for the two ends of a chosen range; `fullDate` is formatFullDate of the day.
    Q_INVOKABLE QString dateRangeStartLabel(const QString& fullDate) const;
    Q_INVOKABLE QString dateRangeEndLabel(const QString& fullDate) const;

    // The date behaviour the date pickers and the date field use.
    Q_INVOKABLE QString formatFullDate(QDate date) const { return dates_.formatFullDate(date); }
    Q_INVOKABLE QString formatShortDate(QDate date) const { return dates_.formatShortDate(date); }
    Q_INVOKABLE QString formatCompactDate(QDate date) const { return AppDates::formatCompactDate(date); }
    Q_INVOKABLE QString formatMonthYear(QDate date) const { return dates_.formatMonthYear(date); }
    Q_INVOKABLE QString formatYear(QDate date) const { return dates_.formatYear(date); }
    Q_INVOKABLE QString formatDecimal(int number) const { return dates_.formatDecimal(number); }
    Q_INVOKABLE QString weekday(int number) const { return dates_.weekday(number); }
    QStringList narrowWeekdays() const { return dates_.narrowWeekdays(); }
    // An invalid date when the text is not a date.
    Q_INVOKABLE QDate parseCompactDate(const QString& text) const {
        return AppDates::parseCompactDate(text).value_or(QDate());
    }

    struct Table;

private:
    const Table& table_;
    AppDates dates_;
};
