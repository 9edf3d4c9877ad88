/*
 * Serves rows held as name-to-value maps to Qt views, where a name's position in the role list
 * fixes its role number. Only setRows replaces the rows, and it chooses between single-row updates
 * and a full reset by comparing lengths.
 */
#include "app/features/shell/presentation/row_list_model.h"

RowListModel::RowListModel(QList<QByteArray> roles, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roles)) {}

int RowListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    // With roles "tab" and "label", Qt::UserRole + 1 gives at = 1 and reads "label". Built-in
    // roles such as Qt::DisplayRole come out negative and get an invalid QVariant.
    const int at = role - Qt::UserRole;
    if (at < 0 || at >= roles_.size()) return {};
    return rows_.at(index.row()).value(QString::fromLatin1(roles_.at(at)));
}

QHash<int, QByteArray> RowListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < roles_.size(); ++i) names.insert(Qt::UserRole + i, roles_.at(i));
    return names;
}

int RowListModel::indexOf(const QString& role, const QVariant& value) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).value(role) == value) return i;
    return -1;
}

void RowListModel::setRows(QList<QVariantMap> rows) {
    if (rows.size() == rows_.size()) {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i) == rows_.at(i)) continue;
            rows_[i] = rows.at(i);
            emit dataChanged(index(i), index(i));
        }
        // The length did not change on this path, so countChanged stays silent.
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    emit countChanged();
}
