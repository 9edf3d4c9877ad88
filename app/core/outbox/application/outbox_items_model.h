#pragma once
// The list model of the waiting-to-send section: the account's items (from the store's watch), kept by the
// section's debt ids, with every display decision made here.
#include "app/core/outbox/application/outbox_line.h"

#include <QAbstractListModel>
#include <memory>

class OutboxItemsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    // The header's count: up to "9+", in the chosen digits.
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged FINAL)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        LineRole,
        AmountTextRole,
        HasAmountRole,
        IsRefusedRole,
        ErrorTextRole,
        DebtTypeRole,  // the stored name, empty for an entry
        NameRole,
        WaitingHintRole,     // the waiting sheet's message
        AmountMinorRole,     // the tile's amount in minor units (0 without one), for the money text
        AmountCurrencyRole,  // its currency code, empty without one
    };

    explicit OutboxItemsModel(std::shared_ptr<const AppLocalizations> l10n, QObject* parent = nullptr);

    // Absent: no filter.
    void setDebtIds(std::optional<QSet<QString>> debtIds);
    void setItems(QList<OutboxItem> items);
    int count() const { return int(shown_.size()); }
    QString countText() const;
    const QList<OutboxItem>& shown() const { return shown_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void refilter();
    std::shared_ptr<const AppLocalizations> l10n_;
    std::optional<QSet<QString>> debtIds_;
    QList<OutboxItem> all_;
    QList<OutboxItem> shown_;
};
