/*
 * Exposes a list of actions to QML as a flat model and sends a choice back as a signal carrying
 * the action's id. The owner hands over a complete new list each time, and the model works out the
 * smallest notification that fits. Views read rows through data and report a choice through
 * trigger, which checks it against the current list.
 */
#include "app/core/widgets/action_list.h"

#include <QKeySequence>
#include <algorithm>

ActionList::ActionList(QObject* parent) : QAbstractListModel(parent) {}

// Ids are compared position by position. From [a, b] to [b, a] is a reset without countChanged;
// from [a, b] to [a, b] with a new label on b updates row 1 only, so views keep their other rows
// as they are.
void ActionList::setActions(QList<UiAction> actions) {
    const bool sameIds = actions.size() == actions_.size() &&
                         std::equal(actions.begin(), actions.end(), actions_.begin(),
                                    [](const UiAction& a, const UiAction& b) { return a.id == b.id; });
    if (!sameIds) {
        // Worked out before the move below replaces the old list; the signal waits until the reset
        // has ended, so listeners read the new count.
        const bool countChanges = actions.size() != actions_.size();
        beginResetModel();
        actions_ = std::move(actions);
        endResetModel();
        if (countChanges) emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i] == actions_[i]) continue;
        // The row is stored before the signal, since views answer it by calling data. No roles are
        // named, which tells them that any role may have changed.
        actions_[i] = actions[i];
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

bool ActionList::trigger(const QString& id) {
    const auto found = std::find_if(actions_.cbegin(), actions_.cend(), [&](const UiAction& a) { return a.id == id; });
    // The enabled state is checked again here, so a shortcut or a menu drawn earlier can't fire an
    // action that has since been disabled or removed.
    if (found == actions_.cend() || !found->enabled) return false;
    emit triggered(id);
    return true;
}

// A valid parent means a row is being asked for children, and a flat list has none.
int ActionList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(actions_.size()); }

QVariant ActionList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= actions_.size()) return {};
    const UiAction& a = actions_[index.row()];
    switch (role) {
    case IdRole: return a.id;
    case LabelRole: return a.label;
    case IconRole: return a.icon;
    case ShortcutRole: return a.shortcut;
    case ShortcutTextRole: return QKeySequence(a.shortcut).toString(QKeySequence::NativeText);
    case EnabledRole: return a.enabled;
    case DestructiveRole: return a.destructive;
    case ValueRole: return a.value;
    case StartsGroupRole: return a.startsGroup;
    }
    return {};
}

QHash<int, QByteArray> ActionList::roleNames() const {
    // Prefixed: a delegate's required properties take these names, and "enabled" or "icon" are a control's own.
    return {{IdRole, "actionId"},
            {LabelRole, "actionLabel"},
            {IconRole, "actionIcon"},
            {ShortcutRole, "actionShortcut"},
            {ShortcutTextRole, "actionShortcutText"},
            {EnabledRole, "actionEnabled"},
            {DestructiveRole, "actionDestructive"},
            {ValueRole, "actionValue"},
            {StartsGroupRole, "actionStartsGroup"}};
}
