#pragma once
// The results of a report as one flat list of rows, built only while shown. The block views fill these rows;
// until they do, each block shows as one plain line under its currency title.
#include "app/features/reports/domain/report_data.h"
#include "app/features/reports/domain/report_types.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

struct ReportRow {
    enum class Kind { gap, currencyTitle, line };
    Kind kind = Kind::line;
    QString text;
    double height = 0;  // gaps only
    bool operator==(const ReportRow&) const = default;
};

// The rows of a report: a 24 gap from the second block on, the currency title when two or more blocks, then the
// block's own rows. `grouping` is that of the filters the answer was asked with.
QList<ReportRow> reportViewRows(const reports::ReportData& data, PaymentsGrouping grouping, const AppLocalizations& l10n);

class ReportRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a report screen's rows")
public:
    enum Role { KindRole = Qt::UserRole + 1, TextRole, HeightRole };
    explicit ReportRowsModel(QObject* parent = nullptr);

    // Rows that stay equal signal nothing; changed rows dataChanged, added or removed ones as ranges.
    void setRows(QList<ReportRow> rows);
    const QList<ReportRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ReportRow> rows_;
};
