#pragma once
// The debt's photos tab: the "Where" filter (the debt itself, or one of the entries loaded so far that has
// photos) over the debt's photos list, and the tiles' rows.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/records/debt_models.h"
#include "app/core/images/qml/attachment_rows.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// The one filter group "entry": "none" (on the debt), then each given entry with attachments, in order.
FilterGroup photosFilterGroup(const AppLocalizations& l10n, const QList<Entry>& entries, const QString& otherName);

class PhotosViewModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString debtId READ debtId WRITE setDebtId NOTIFY debtChanged FINAL)
    Q_PROPERTY(QString otherName READ otherName WRITE setOtherName NOTIFY debtChanged FINAL)
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY listChanged FINAL)
    Q_PROPERTY(FilterBarModel* filterBar READ filterBar CONSTANT FINAL)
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
    QString emptyText() const;

    // Every photo loaded so far, for the viewer.
    Q_INVOKABLE AttachmentList loaded() const;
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
};
