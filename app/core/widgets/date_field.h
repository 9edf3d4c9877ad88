#pragma once
// A date the user picks rather than types: the field shows the date (or nothing), and a tap opens the date picker
// between the first and last dates, with the label as its heading.
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QDate>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The picker's first day: the date itself, else the first date, kept between first and last.
QDate dateFieldInitial(std::optional<QDate> date, QDate first, QDate last);

class DateFieldModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a form's model")
    Q_PROPERTY(QString label READ label NOTIFY changed FINAL)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed FINAL)
    Q_PROPERTY(QString helpText READ helpText NOTIFY changed FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
public:
    explicit DateFieldModel(QObject* parent = nullptr);

    QString label() const { return label_; }
    void setLabel(const QString& label);
    std::optional<QDate> date() const { return date_; }
    void setDate(std::optional<QDate> date);
    void setRange(QDate first, QDate last);
    QDate first() const { return first_; }
    QDate last() const { return last_; }
    QString dateText() const;
    QString helpText() const { return help_; }
    void setHelpText(const QString& text);
    QString errorText() const { return error_; }
    void setErrorText(const QString& text);

    // Opens the picker; a picked date becomes the date and reaches onPicked.
    Q_INVOKABLE QCoro::QmlTask pick();
    std::function<void(QDate)> onPicked;

signals:
    void changed();

private:
    QCoro::Task<void> run();

    QString label_;
    std::optional<QDate> date_;
    QDate first_, last_;
    QString help_;
    QString error_;
};
