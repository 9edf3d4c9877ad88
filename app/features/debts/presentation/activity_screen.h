#pragma once
// The activity screen at "/activity": every event on the user's debts, newest first, under a filter bar of
// kinds, a friend and dates (its tiles' texts are the kernel's, as the home shows them too).
//   ActivityScreen { model: ActivityScreenModel {} }
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "app/core/debts/qml/widgets/activity_tile.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "framework/platform/instant.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ActivityScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Rows: debtId, hasActor, actorName, actorAvatar, actorBusiness, description, meta, metaName, business, and
    // all of them as `entry` (an activityTile).
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY changed FINAL)
    Q_PROPERTY(FilterBarModel* filterBar READ filterBar CONSTANT FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyBody READ emptyBody NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyGlyph READ emptyGlyph CONSTANT FINAL)
    Q_PROPERTY(bool hidden READ hidden NOTIFY changed FINAL)
public:
    enum Role {
        DebtIdRole = Qt::UserRole + 1,
        HasActorRole,
        ActorNameRole,
        ActorAvatarRole,
        ActorBusinessRole,
        DescriptionRole,
        MetaRole,
        MetaNameRole,
        BusinessRole,
        AccessibleNameRole,
        EntryRole
    };

    explicit ActivityScreenModel(QObject* parent = nullptr);

    PagedListHandle* list() const { return list_; }
    FilterBarModel* filterBar() const { return bar_; }
    QString title() const;
    bool filtered() const;
    QString emptyTitle() const;
    QString emptyBody() const;
    static QString emptyGlyph();
    bool hidden() const { return hidden_; }

    // The filter groups: the five kinds, the loaded friends, the dates.
    QList<FilterGroup> groups() const;

    Q_INVOKABLE void openDebt(const QString& debtId);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void rowsChanged();
    void takeFriends();

    PagedListHandleOf<AllActivityController>* list_ = nullptr;
    FilterBarModel* bar_ = nullptr;
    QList<FilterOption> friends_;
    bool hidden_ = false;
};
