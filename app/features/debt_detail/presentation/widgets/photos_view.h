#pragma once
// The debt's photos tab: the "Where" filter (the debt itself, or one of the entries loaded so far that has
// photos) over the debt's photos list, and the tiles' rows.
#include "app/core/images/qml/attachment_rows.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/records/debt_models.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <limits>

class PhotosViewModel;

// The loaded photos as rows of `columns` tiles, so a view makes only the rows near it. Each row gives its tiles,
// the first tile's place among the loaded photos, the columns and the owning photos model. The source is the
// photos list's row model, followed for its count and changes.
class PhotoRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by PhotosViewModel")
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged FINAL)
    Q_PROPERTY(int count READ rowCountNow NOTIFY countChanged FINAL)
public:
    enum Role { TilesRole = Qt::UserRole + 1, FirstIndexRole, ColumnsRole, OwnerRole };

    explicit PhotoRowsModel(PhotosViewModel* owner);

    void setSource(QAbstractItemModel* source);
    int columns() const { return columns_; }
    void setColumns(int columns);
    int rowCountNow() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void columnsChanged();
    void countChanged();

private:
    int rowsFor(int items) const { return (items + columns_ - 1) / columns_; }
    // Follows the source: rows added or taken at the end, and the kept rows from `from` to `to` told again.
    void sync(int from, int to = std::numeric_limits<int>::max());

    PhotosViewModel* owner_;
    QPointer<QAbstractItemModel> source_;
    QList<QMetaObject::Connection> links_;
    int columns_ = 1;
    int rows_ = 0;
};

// The one filter group "entry": "none" (on the debt), then each given entry with attachments, in order.
FilterGroup photosFilterGroup(const AppLocalizations& l10n, const QList<Entry>& entries, const QString& otherName);

class PhotosViewModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString debtId READ debtId WRITE setDebtId NOTIFY debtChanged FINAL)
    Q_PROPERTY(QString otherName READ otherName WRITE setOtherName NOTIFY debtChanged FINAL)
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY listChanged FINAL)
    Q_PROPERTY(FilterBarModel* filterBar READ filterBar CONSTANT FINAL)
    // The loaded photos as rows of tiles, for the page's list.
    Q_PROPERTY(PhotoRowsModel* rows READ rows CONSTANT FINAL)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY textsChanged FINAL)
public:
    enum Role { IdRole = Qt::UserRole + 1, UrlRole, ThumbnailUrlRole, ExpiresRole, NumberRole };

    explicit PhotosViewModel(QObject* parent = nullptr);

    QString debtId() const { return debtId_; }
    void setDebtId(const QString& id);
    QString otherName() const { return otherName_; }
    void setOtherName(const QString& name);
    PagedListHandle* list() const { return list_; }
    FilterBarModel* filterBar() const { return filterBar_; }
    PhotoRowsModel* rows() const { return rows_; }
    QString emptyText() const;

    // Every photo loaded so far, for the viewer.
    Q_INVOKABLE AttachmentList loaded() const;
    // Up to `count` loaded photos from `first` on.
    AttachmentList slice(int first, int count) const;
    // A tile's expiry report: page 1 again with the current query, keeping the tiles.
    Q_INVOKABLE void refresh();

signals:
    void debtChanged();
    void listChanged();

protected:
    void onContainerReady() override;

private:
    void start();
    void updateGroups();

    QString debtId_, otherName_, startedFor_;
    PagedListHandle* list_ = nullptr;
    FilterBarModel* filterBar_;
    PhotoRowsModel* rows_;
};
