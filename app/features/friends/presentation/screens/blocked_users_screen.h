#pragma once
// "/profile/blocked": everyone the viewer blocked, in the server's order, each with Unblock.
//   BlockedUsersScreen { model: BlockedUsersScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/features/friends/application/friends_providers.h"
#include "app/features/friends/presentation/screens/person_row.h"

#include <QCoro/QCoroQmlTask>
#include <QtQml/qqmlregistration.h>

class BlockedUsersScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Rows: `person` (a personRow; its subtitle "Blocked on {date}" when the block has a date).
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString emptyBody READ emptyBody NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString unblockLabel READ unblockLabel NOTIFY textsChanged FINAL)
public:
    enum Role { PersonRole = Qt::UserRole + 1 };

    explicit BlockedUsersScreenModel(QObject* parent = nullptr);

    PagedListHandle* list() const { return list_; }
    QString title() const;
    QString hint() const;
    QString emptyTitle() const;
    QString emptyBody() const;
    QString unblockLabel() const;

    // Asks, unblocks, drops the rows of that person and toasts; no busy state (a second tap asks again).
    Q_INVOKABLE QCoro::QmlTask unblock(double userId);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> unblockTask(qint64 userId);
    PagedListHandleOf<BlockedUsersController>* list_ = nullptr;
};
