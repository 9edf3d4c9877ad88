#include "app/features/reports/presentation/report_rows.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/l10n/settings_labels.h"

namespace {

QString kindName(ReportRow::Kind kind) {
    switch (kind) {
    case ReportRow::Kind::gap: return QStringLiteral("gap");
    case ReportRow::Kind::currencyTitle: return QStringLiteral("currencyTitle");
    case ReportRow::Kind::line: return QStringLiteral("line");
    }
    return {};
}

}  // namespace

QList<ReportRow> reportViewRows(const reports::ReportData& data, PaymentsGrouping grouping, const AppLocalizations& l10n) {
    Q_UNUSED(grouping);
    QList<ReportRow> out;
    const bool titled = data.currencies.size() >= 2;
    for (qsizetype i = 0; i < data.currencies.size(); ++i) {
        const reports::ReportBlock& block = data.currencies.at(i);
        if (i > 0) out.append(ReportRow{ReportRow::Kind::gap, {}, 24});
        const QString currency = currencyLabel(l10n, reports::currencyOf(block));
        if (titled) out.append(ReportRow{ReportRow::Kind::currencyTitle, currency, 0});
        // Stand-in until the block views land: one line naming the block.
        out.append(ReportRow{ReportRow::Kind::line, currency, 0});
    }
    return out;
}

ReportRowsModel::ReportRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void ReportRowsModel::setRows(QList<ReportRow> rows) {
    const qsizetype common = std::min(rows_.size(), rows.size());
    // Changed rows in place: a range of dataChanged for each run of differing rows.
    qsizetype runStart = -1;
    for (qsizetype i = 0; i <= common; ++i) {
        const bool differs = i < common && !(rows_.at(i) == rows.at(i));
        if (differs) {
            rows_[i] = rows.at(i);
            if (runStart < 0) runStart = i;
        } else if (runStart >= 0) {
            emit dataChanged(index(int(runStart)), index(int(i - 1)));
            runStart = -1;
        }
    }
    if (rows.size() > rows_.size()) {
        beginInsertRows({}, int(rows_.size()), int(rows.size() - 1));
        for (qsizetype i = rows_.size(); i < rows.size(); ++i) rows_.append(rows.at(i));
        endInsertRows();
    } else if (rows.size() < rows_.size()) {
        beginRemoveRows({}, int(rows.size()), int(rows_.size() - 1));
        rows_.resize(rows.size());
        endRemoveRows();
    }
}

int ReportRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant ReportRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const ReportRow& row = rows_.at(index.row());
    switch (role) {
    case KindRole: return kindName(row.kind);
    case TextRole: return row.text;
    case HeightRole: return row.height;
    default: return {};
    }
}

QHash<int, QByteArray> ReportRowsModel::roleNames() const {
    return {{KindRole, "kind"}, {TextRole, "text"}, {HeightRole, "gapHeight"}};
}
