#pragma once
// The activity screen at "/activity": every event on the user's debts, newest first, under a filter bar of
// kinds, a friend and dates; and the one-line activity tile the home screen shows too.
//   ActivityScreen { model: ActivityScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "framework/platform/instant.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

// What one tile shows, display-ready; a list row's `entry`.
struct ActivityTileTexts {
    Q_GADGET
    QML_VALUE_TYPE(activityTile)
    Q_PROPERTY(QString debtId MEMBER debtId FINAL)
    Q_PROPERTY(bool hasActor MEMBER hasActor FINAL)
    Q_PROPERTY(QString actorName MEMBER actorName FINAL)
    Q_PROPERTY(QString actorAvatar MEMBER actorAvatar FINAL)
    Q_PROPERTY(bool actorBusiness MEMBER actorBusiness FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(QString meta MEMBER meta FINAL)
    Q_PROPERTY(QString metaName MEMBER metaName FINAL)
    Q_PROPERTY(bool business MEMBER business FINAL)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName FINAL)
public:
    QString debtId;
    bool hasActor = false;
    QString actorName;
    QString actorAvatar;
    bool actorBusiness = false;
    // The server's sentence, its amounts masked when hidden, digit-shaped.
    QString description;
    // The debt's title and the other party's name, isolated, then the time, joined by " · ".
    QString meta;
    // The isolated name inside `meta`, after which the business mark goes.
    QString metaName;
    bool business = false;
    // What screen readers hear of the tile: the sentence, then `meta`.
    QString accessibleName;
    bool operator==(const ActivityTileTexts&) const = default;
};

using TextShaper = std::function<QString(const QString&)>;

// Today in UTC+3: the age (agoOf), else the UTC+3 date as a full date.
QString activityTimeText(const AppLocalizations& l10n, fw::Instant createdAt, fw::Instant now);
ActivityTileTexts activityTileTexts(const AppLocalizations& l10n, const GlobalActivity& item, bool hidden,
                                    fw::Instant now, const TextShaper& shape);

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
        DebtIdRole = Qt::UserRole + 1, HasActorRole, ActorNameRole, ActorAvatarRole, ActorBusinessRole,
        DescriptionRole, MetaRole, MetaNameRole, BusinessRole, AccessibleNameRole, EntryRole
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
