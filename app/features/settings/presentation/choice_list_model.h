#pragma once
// The choices of one settings sheet as a list: each with its code, its label in the active language, an optional
// second line and icon glyph, and whether it is the current value.
#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct SettingsChoice {
    QString code;
    QString label;
    QString subtitle;
    QString glyph;
    bool selected = false;
    bool operator==(const SettingsChoice&) const = default;
};

class ChoiceListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by SettingsSheetsModel")
public:
    enum Role { CodeRole = Qt::UserRole + 1, LabelRole, SubtitleRole, IconRole, SelectedRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The same codes in the same order change rows in place (delegates keep their focus); others reset the list.
    void setChoices(QList<SettingsChoice> choices);
    const QList<SettingsChoice>& choices() const { return rows_; }

private:
    QList<SettingsChoice> rows_;
};
