/*
 * Serves setting choices to a view and updates them in place where it can, so a moved selection
 * does not rebuild the whole list.
 */
#include "app/features/settings/presentation/choice_list_model.h"

#include <algorithm>

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const SettingsChoice& c = rows_[index.row()];
    switch (role) {
    case CodeRole: return c.code;
    case Qt::DisplayRole:
    case LabelRole: return c.label;
    case SubtitleRole: return c.subtitle;
    case IconRole: return c.glyph;
    case SelectedRole: return c.selected;
    default: return {};
    }
}

QHash<int, QByteArray> ChoiceListModel::roleNames() const {
    return {{CodeRole, "code"},
            {LabelRole, "label"},
            {SubtitleRole, "subtitle"},
            {IconRole, "glyph"},
            {SelectedRole, "selected"}};
}

void ChoiceListModel::setChoices(QList<SettingsChoice> choices) {
    // Rows count as the same when their codes match in the same order; labels and selection may
    // differ. The size test must come first, because this form of std::equal reads as many rows_
    // entries as choices has.
    const bool sameRows = choices.size() == rows_.size() &&
                          std::equal(choices.begin(), choices.end(), rows_.begin(),
                                     [](const SettingsChoice& a, const SettingsChoice& b) { return a.code == b.code; });
    if (!sameRows) {
        beginResetModel();
        rows_ = std::move(choices);
        endResetModel();
        return;
    }
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i] == choices[i]) continue;
        rows_[i] = choices[i];
        // Naming no roles marks every role of the row as changed.
        emit dataChanged(index(i), index(i));
    }
}
