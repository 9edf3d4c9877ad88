/*
 * Presents outbox items to a list view, one row per item and one role per text or fact the tile
 * needs. Both setters store their input and call refilter(), which rebuilds the visible list from
 * the full one, so they may be called in either order. Texts are not stored: data() builds them
 * from the item and the catalog at each read.
 */
#include "app/core/outbox/application/outbox_items_model.h"

#include "app/core/l10n/count_text.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/numerals.h"

#include "app/core/utils/bidi.h"

OutboxItemsModel::OutboxItemsModel(std::shared_ptr<const AppLocalizations> l10n, QObject* parent)
    : QAbstractListModel(parent), l10n_(std::move(l10n)) {}

void OutboxItemsModel::setDebtIds(std::optional<QSet<QString>> debtIds) {
    debtIds_ = std::move(debtIds);
    refilter();
}

void OutboxItemsModel::setItems(QList<OutboxItem> items) {
    all_ = std::move(items);
    refilter();
}

void OutboxItemsModel::refilter() {
    // Taken before the reset, so countChanged goes out only when the number differs: one item
    // replaced by another resets the rows but not the count. The signal follows endResetModel() so
    // that its handlers see the new list.
    const int before = count();
    beginResetModel();
    shown_ = filterOutboxItems(all_, debtIds_);
    endResetModel();
    if (count() != before) emit countChanged();
}

// The list is flat: a valid parent is itself a row, and rows have no children.
int OutboxItemsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant OutboxItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const OutboxItem& item = shown_[index.row()];
    const auto amount = outboxTileAmount(item.display);
    switch (role) {
    case IdRole: return item.id;
    case LineRole: return outboxLine(*l10n_, item);
    case HasAmountRole: return amount.has_value();
    case AmountTextRole: return amount ? amount->display(outboxMoneyLanguage(*l10n_)) : QString();
    case IsRefusedRole: return item.status == OutboxStatus::refused;
    // An item that still waits gives no error text, even if it holds a message.
    case ErrorTextRole: return item.status == OutboxStatus::refused ? outboxErrorText(*l10n_, item) : QString();
    case DebtTypeRole: return item.display.debtType ? storedName(*item.display.debtType) : QString();
    case NameRole: return item.display.name;
    case WaitingHintRole: return l10n_->frameTexts().outboxWaitingHint(isolate(item.display.name));
    // A double holds whole numbers exactly up to 2^53. Since 0 also stands for no amount,
    // HasAmountRole tells the two apart.
    case AmountMinorRole: return amount ? double(amount->amount) : 0.0;
    case AmountCurrencyRole: return amount ? amount->currency.code() : QString();
    }
    return {};
}

QHash<int, QByteArray> OutboxItemsModel::roleNames() const {
    return {{IdRole, "itemId"},
            {LineRole, "line"},
            {AmountTextRole, "amountText"},
            {HasAmountRole, "hasAmount"},
            {IsRefusedRole, "isRefused"},
            {ErrorTextRole, "errorText"},
            {DebtTypeRole, "debtType"},
            {NameRole, "name"},
            {WaitingHintRole, "waitingHint"},
            {AmountMinorRole, "amountMinor"},
            {AmountCurrencyRole, "amountCurrency"}};
}

QString OutboxItemsModel::countText() const { return displayDigits(countBadgeText(count())); }
