/*
 * Keeps a form's date with its texts and runs the picker for it. The setters announce real changes
 * only, and a change of language is passed on as changed so that dateText is read again. pick
 * waits for the sheet, stores the answer and then tells the form.
 */
#include "app/core/widgets/date_field.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/widgets/date_pickers.h"

#include <QPointer>

QDate dateFieldInitial(std::optional<QDate> date, QDate first, QDate last) {
    QDate d = date.value_or(first);
    if (first.isValid() && d < first) d = first;
    if (last.isValid() && d > last) d = last;
    return d;
}

DateFieldModel::DateFieldModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &DateFieldModel::changed);
}

void DateFieldModel::setLabel(const QString& label) {
    if (label == label_) return;
    label_ = label;
    emit changed();
}

void DateFieldModel::setDate(std::optional<QDate> date) {
    if (date == date_) return;
    date_ = date;
    emit changed();
}

void DateFieldModel::setRange(QDate first, QDate last) {
    // No signal here: the range is not shown, only read when the picker opens.
    first_ = first;
    last_ = last;
}

QString DateFieldModel::dateText() const { return date_ ? DateL10n::fullDate(*date_) : QString(); }

void DateFieldModel::setHelpText(const QString& text) {
    if (text == help_) return;
    help_ = text;
    emit changed();
}

void DateFieldModel::setErrorText(const QString& text) {
    if (text == error_) return;
    error_ = text;
    emit changed();
}

QCoro::QmlTask DateFieldModel::pick() { return run(); }

QCoro::Task<void> DateFieldModel::run() {
    // The model may be destroyed while the sheet is open, so its members are touched only after
    // this check.
    QPointer<DateFieldModel> alive = this;
    const auto picked = co_await pickDate(this, first_, label_, dateFieldInitial(date_, first_, last_), last_);
    if (!picked || !alive) co_return;
    setDate(*picked);
    // Called after setDate, so the callback reads the new date, even when the same day was picked
    // again.
    if (onPicked) onPicked(*picked);
}
