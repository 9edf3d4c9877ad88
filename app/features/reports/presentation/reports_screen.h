#pragma once
// The list of the eight reports in their three sections; a row opens its report on top of the list.
//   ReportsScreen { model: ReportsScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One report of the list.
struct ReportListRow {
    Q_GADGET
    QML_VALUE_TYPE(reportListRow)
    Q_PROPERTY(QString word MEMBER word FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString hint MEMBER hint FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
public:
    QString word, title, hint, glyph;
    bool operator==(const ReportListRow&) const = default;
};

// One section of the list with its reports in type order.
struct ReportListSection {
    Q_GADGET
    QML_VALUE_TYPE(reportListSection)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QList<ReportListRow> rows MEMBER rows FINAL)
public:
    QString title;
    QList<ReportListRow> rows;
    bool operator==(const ReportListSection&) const = default;
};

class ReportsScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QList<ReportListSection> sections READ sections NOTIFY textsChanged FINAL)
public:
    explicit ReportsScreenModel(QObject* parent = nullptr);

    QString title() const;
    QList<ReportListSection> sections() const;

    Q_INVOKABLE void open(const QString& word);
};
