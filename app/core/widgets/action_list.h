#pragma once
// What a screen offers to do, as one list its view model keeps: its menus, context menus and menu sheets are drawn
// from it (ActionMenu, or a sheet's own rows), so a label, an icon, a shortcut or a disabled state is decided once,
// in C++. A choice from any of them comes back as `triggered(id)`.
#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct UiAction {
    QString id;
    QString label;
    QString icon;      // an icon-font character, "" for none
    QString shortcut;  // a key sequence ("Ctrl+E", "Delete"), "" for none
    bool enabled = true;
    bool destructive = false;
    QString value;             // a state a settings row shows at its end ("On"), "" for none
    bool startsGroup = false;  // a menu draws a divider above it

    friend bool operator==(const UiAction&, const UiAction&) = default;
};

class ActionList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        LabelRole,
        IconRole,
        ShortcutRole,
        ShortcutTextRole,  // the shortcut as the platform writes it, for menus
        EnabledRole,
        DestructiveRole,
        ValueRole,
        StartsGroupRole
    };

    explicit ActionList(QObject* parent = nullptr);

    // Changed rows are updated in place; a list of other ids (or another order) is a reset.
    void setActions(QList<UiAction> actions);
    const QList<UiAction>& actions() const { return actions_; }
    int count() const { return int(actions_.size()); }

    // Reports `triggered` for an enabled action of the list; false for any other id.
    Q_INVOKABLE bool trigger(const QString& id);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void triggered(const QString& id);
    void countChanged();

private:
    QList<UiAction> actions_;
};
