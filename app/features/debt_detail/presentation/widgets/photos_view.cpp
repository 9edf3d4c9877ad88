/*
 * Shows a debt's photos as rows of tiles, with a filter by entry. PhotosViewModel owns the paged
 * list of single photos and the filter; PhotoRowsModel holds no photos, only a row count derived
 * from the list's model, and asks its owner for a slice when a row's tiles are read. Changes in
 * the list arrive as model signals, which sync() turns into row changes. start() makes the list
 * once both the container and a debt id are there, and it detaches the rows before it deletes an
 * old list.
 */
#include "app/features/debt_detail/presentation/widgets/photos_view.h"

#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"
#include "app/features/debt_detail/presentation/widgets/entry_widgets.h"
#include "framework/async/detach.h"

#include <algorithm>

using PhotosHandle = PagedListHandleOf<DebtPhotosController>;

FilterGroup photosFilterGroup(const AppLocalizations& l10n, const QList<Entry>& entries, const QString& otherName) {
    FilterGroup g;
    g.key = QStringLiteral("entry");
    g.label = l10n.receiptsTexts().photosWhere();
    g.options.append({QStringLiteral("none"), l10n.receiptsTexts().photosOnDebt(), {}, std::nullopt});
    for (const Entry& e : entries) {
        if (e.attachments.isEmpty()) continue;
        // The date tells apart entries with the same sentence. It is isolated left to right so
        // that its parts keep their order inside right-to-left text.
        g.options.append(
            {e.id,
             entrySentence(l10n, e, otherName) + partSeparator() + displayDigits(isolateLtr(isoDate(e.occurredAt))),
             {},
             std::nullopt});
    }
    return g;
}

PhotoRowsModel::PhotoRowsModel(PhotosViewModel* owner) : QAbstractListModel(owner), owner_(owner) {}

void PhotoRowsModel::setSource(QAbstractItemModel* source) {
    if (source == source_) return;
    // The old links are cut first, so that a signal from the former source cannot change rows that
    // now belong to another.
    for (const auto& link : links_) disconnect(link);
    links_.clear();
    beginResetModel();
    source_ = source;
    rows_ = source ? rowsFor(source->rowCount()) : 0;
    endResetModel();
    emit countChanged();
    if (!source) return;
    // Photos added or taken shift the tiles from their row on; changed photos change only their rows.
    const auto shifted = [this](const QModelIndex&, int first, int) { sync(first / columns_); };
    // Moves, resets and layout changes can put any photo in another place, so the rows are told
    // again from the first.
    const auto all = [this] { sync(0); };
    links_ = {
        connect(source, &QAbstractItemModel::rowsInserted, this, shifted),
        connect(source, &QAbstractItemModel::rowsRemoved, this, shifted),
        connect(source, &QAbstractItemModel::rowsMoved, this, all),
        connect(source, &QAbstractItemModel::modelReset, this, all),
        connect(source, &QAbstractItemModel::layoutChanged, this, all),
        connect(source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
            // Both ends are photo places and become rows: with 3 columns, changed photos 4 to 6
            // touch rows 1 to 2.
            sync(from.row() / columns_, to.row() / columns_);
        })};
}

void PhotoRowsModel::setColumns(int columns) {
    // columns_ is a divisor in rowsFor() and in the links above, so it must not drop below 1.
    columns = std::max(1, columns);
    if (columns == columns_) return;
    // Another width moves tiles between rows throughout the list, so a reset replaces single row
    // changes.
    beginResetModel();
    columns_ = columns;
    rows_ = source_ ? rowsFor(source_->rowCount()) : 0;
    endResetModel();
    emit columnsChanged();
    emit countChanged();
}

void PhotoRowsModel::sync(int from, int to) {
    // With 3 columns, taking photo 4 out of 7 calls this with from = 1. Six photos need 2 rows
    // instead of 3, so row 2 is removed, last becomes 1, and row 1 is told again because its tiles
    // moved up. Row 0 is left alone.
    const int wanted = source_ ? rowsFor(source_->rowCount()) : 0;
    const int before = rows_;
    if (wanted > rows_) {
        beginInsertRows({}, rows_, wanted - 1);
        rows_ = wanted;
        endInsertRows();
    } else if (wanted < rows_) {
        beginRemoveRows({}, wanted, rows_ - 1);
        rows_ = wanted;
        endRemoveRows();
    }
    // Rows added are read afresh; of the rows kept, only those the change reaches are told.
    const int last = std::min(std::min(before, wanted) - 1, to);
    // Nothing is told when the change starts beyond the kept rows, as when a photo is appended
    // after a full last row.
    if (from <= last) emit dataChanged(index(from), index(last), {TilesRole});
    if (wanted != before) emit countChanged();
}

int PhotoRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant PhotoRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    // Turns the row into a photo place: at 3 columns, row 2 starts at photo 6.
    const int first = index.row() * columns_;
    switch (role) {
    case FirstIndexRole: return first;
    case ColumnsRole: return columns_;
    case OwnerRole: return QVariant::fromValue<QObject*>(owner_);
    case TilesRole: return QVariant::fromValue(owner_->slice(first, columns_));
    default: return {};
    }
}

QHash<int, QByteArray> PhotoRowsModel::roleNames() const {
    return {{TilesRole, "tiles"}, {FirstIndexRole, "firstIndex"}, {ColumnsRole, "columns"}, {OwnerRole, "owner"}};
}

PhotosViewModel::PhotosViewModel(QObject* parent)
    : L10nViewModel(parent), filterBar_(new FilterBarModel(this)), rows_(new PhotoRowsModel(this)) {
    // The option labels are translated text, so a change of language has to build the group again.
    connect(this, &L10nViewModel::textsChanged, this, &PhotosViewModel::updateGroups);
}

void PhotosViewModel::setDebtId(const QString& id) {
    if (id == debtId_) return;
    debtId_ = id;
    emit debtChanged();
    start();
}

void PhotosViewModel::setOtherName(const QString& name) {
    if (name == otherName_) return;
    otherName_ = name;
    emit debtChanged();
    updateGroups();
}

QString PhotosViewModel::emptyText() const { return l10n().receiptsTexts().photosEmpty(); }

void PhotosViewModel::onContainerReady() {
    filterBar_->setContainer(container());
    start();
}

void PhotosViewModel::start() {
    fw::ProviderContainer* c = container();
    // Runs from both setDebtId() and onContainerReady(), whichever comes last. startedFor_ keeps a
    // second call for the same debt from making another list.
    if (!c || debtId_.isEmpty() || startedFor_ == debtId_) return;
    startedFor_ = debtId_;
    // The rows must go while the old list still exists: a view reading tiles after the delete
    // would reach through slice() to a list that is gone.
    rows_->setSource(nullptr);
    delete list_;
    static const QHash<int, QByteArray> roles{
        {IdRole, "photoId"}, {UrlRole, "url"}, {ThumbnailUrlRole, "thumbnailUrl"}, {ExpiresRole, "urlsExpireAt"}};
    list_ = makePagedListHandle(*c, debtPhotosProvider(debtId_), roles,
                                PhotosHandle::Model::RoleData([](const Attachment& a, int role) -> QVariant {
                                    const AttachmentRow row = AttachmentRow::of(a);
                                    switch (role) {
                                    case IdRole: return row.id;
                                    case UrlRole: return row.url;
                                    case ThumbnailUrlRole: return row.thumbnailUrl;
                                    case ExpiresRole: return row.urlsExpireAt;
                                    default: return {};
                                    }
                                }),
                                this);
    filterBar_->bindTo(list_);
    // This has to wait until list_ holds the new handle, because the reset makes views read tiles,
    // and slice() takes them from list_.
    rows_->setSource(list_->model());
    // The filter's options follow the entries as they load.
    watch("entries", debtEntriesProvider(debtId_), [this] { updateGroups(); });
    // Sets the options from the entries loaded by now, so that the filter is filled before their
    // next change.
    updateGroups();
    emit listChanged();
}

void PhotosViewModel::updateGroups() {
    fw::ProviderContainer* c = container();
    // Stays empty without a container or a debt id; the filter then offers just the debt itself.
    QList<Entry> entries;
    if (c && !debtId_.isEmpty())
        for (const auto& e : c->read(debtEntriesProvider(debtId_)).items) entries.append(*e);
    filterBar_->setGroups({photosFilterGroup(l10n(), entries, otherName_)});
}

AttachmentList PhotosViewModel::loaded() const {
    AttachmentList out;
    // The cast relies on start() being the one place that sets list_, from the photos provider. A
    // new kind of list there would break it.
    if (auto* handle = static_cast<PhotosHandle*>(list_))
        for (const auto& a : handle->state().items) out.items.append(*a);
    return out;
}

AttachmentList PhotosViewModel::slice(int first, int count) const {
    AttachmentList out;
    if (auto* handle = static_cast<PhotosHandle*>(list_)) {
        const auto& items = handle->state().items;
        // The end is cut to what is loaded: first = 6 and count = 3 with 7 photos stop at min(9,
        // 7) = 7 and give one photo. A negative first gives none.
        for (qsizetype i = first; i >= 0 && i < std::min<qsizetype>(first + count, items.size()); ++i)
            out.items.append(*items[i]);
    }
    return out;
}

void PhotosViewModel::refresh() {
    // The task runs detached because the caller gets no result to wait for. Before start() has
    // made a list there is nothing to refresh.
    if (list_) fw::detach(list_->refreshTask(), "[kivora.photos] refresh");
}
