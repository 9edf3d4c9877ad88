#pragma once
// A small list model over rows of named values, for the shell's fixed tables (tabs, top-bar actions, account
// menu, search results). Setting rows of the same length reports only the rows that changed, so delegates and
// their focus survive a badge or language change.
#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the shell's view models")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
public:
    explicit RowListModel(QList<QByteArray> roles = {}, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(rows_.size()); }
    QVariantMap row(int i) const { return rows_.value(i); }
    // The index of the first row whose `role` is `value`, -1 when none.
    Q_INVOKABLE int indexOf(const QString& role, const QVariant& value) const;
    void setRows(QList<QVariantMap> rows);

signals:
    void countChanged();

private:
    QList<QByteArray> roles_;
    QList<QVariantMap> rows_;
};
