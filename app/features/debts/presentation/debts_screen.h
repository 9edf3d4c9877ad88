#pragma once
// The debts tab ("/debts"): the paged debts list with its quick filters, filter bar and empty views, headed by
// the waiting items (their own cards model); links preset filters; on the desktop the selection, the table's header and
// the known copy of the open debt. The query and pages live in the debts list controller.
//   DebtsScreenModel { route: page.route; desktop: layout.desktop }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/outbox/application/outbox_items_model.h"
#include "app/core/outbox/application/outbox_list_state.h"
#include "app/core/records/debt_models.h"
#include "app/core/widgets/action_list.h"
#include "app/features/debts/domain/quick_filters.h"
#include "app/features/debts/presentation/debts_filters.h"

#include <QCoro/QCoroQmlTask>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class DebtsScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The page's route ({query: {...}}); every new value is a new set of inputs.
    Q_PROPERTY(QVariantMap route READ route WRITE setRoute NOTIFY routeChanged FINAL)
    Q_PROPERTY(bool desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY listChanged FINAL)
    Q_PROPERTY(FilterBarModel* filterBar READ filterBar CONSTANT FINAL)
    // The waiting-to-send section over every debt.
    Q_PROPERTY(OutboxItemsModel* outboxItems READ outboxItems NOTIFY outboxChanged FINAL)
    Q_PROPERTY(OutboxListState* outboxActions READ outboxActions NOTIFY outboxChanged FINAL)
    Q_PROPERTY(bool outboxShown READ outboxShown NOTIFY outboxShownChanged FINAL)
    Q_PROPERTY(bool searchVisible READ searchVisible NOTIFY changed FINAL)
    Q_PROPERTY(QString heading READ heading NOTIFY changed FINAL)
    Q_PROPERTY(QString searchTooltip READ searchTooltip NOTIFY changed FINAL)
    Q_PROPERTY(QString moreTooltip READ moreTooltip NOTIFY changed FINAL)
    // The More menu: "requests", the inbox of change requests.
    Q_PROPERTY(ActionList* moreActions READ moreActions CONSTANT FINAL)
    // [{label, glyph, bold, accent ("primary", "owed", "owe", "danger", "muted"), selected}] in the bar's order.
    Q_PROPERTY(QVariantList quickFilters READ quickFilters NOTIFY changed FINAL)
    Q_PROPERTY(QString waitingTitle READ waitingTitle NOTIFY changed FINAL)
    // The people the list is narrowed to (the friend filter's user ids); empty while it shows everyone's debts.
    Q_PROPERTY(QStringList listPeople READ listPeople NOTIFY changed FINAL)
    Q_PROPERTY(bool emptyNoMatch READ emptyNoMatch NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyGlyph READ emptyGlyph NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyBody READ emptyBody NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyAction READ emptyAction NOTIFY changed FINAL)
    // Desktop: the open debt ("" for none), and whether the loaded list holds it.
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QVariant knownDebt READ knownDebt NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString knownTitle READ knownTitle NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString knownReference READ knownReference NOTIFY selectionChanged FINAL)
    // [{label, flex, active, arrow}] in column order.
    Q_PROPERTY(QVariantList columns READ columns NOTIFY changed FINAL)
public:
    explicit DebtsScreenModel(QObject* parent = nullptr);
    ~DebtsScreenModel() override;

    QVariantMap route() const { return route_; }
    void setRoute(const QVariantMap& route);
    bool desktop() const { return desktop_; }
    void setDesktop(bool desktop);
    PagedListHandle* list() const { return list_; }
    FilterBarModel* filterBar() const { return filterBar_; }
    OutboxItemsModel* outboxItems() const { return outboxItems_; }
    OutboxListState* outboxActions() const { return outboxActions_; }
    bool outboxShown() const { return outboxItems_ && outboxItems_->count() > 0; }
    // Shown by the toggle, or kept in view by a search still applied.
    bool searchVisible() const { return searchVisible_ || !query().search().isEmpty(); }
    QString heading() const;
    QString searchTooltip() const;
    QString moreTooltip() const;
    // Labelled in the catalog of the moment it is read (a model made in QML knows its engine's only then).
    ActionList* moreActions() const;
    QVariantList quickFilters() const;
    QString waitingTitle() const;
    QStringList listPeople() const;
    bool emptyNoMatch() const { return debtsQueryNarrowed(query()); }
    QString emptyGlyph() const;
    QString emptyTitle() const;
    QString emptyBody() const;
    QString emptyAction() const;
    QString selectedId() const;
    QVariant knownDebt() const;
    QString knownTitle() const;
    QString knownReference() const;
    QVariantList columns() const;

    const DebtsLink& link() const { return link_; }
    ListQuery query() const;
    const QList<FilterGroup>& groups() const { return groups_; }

    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void chooseQuickFilter(int index);
    // The empty view's action: "Clear all" (no filters, no search) or "New debt".
    Q_INVOKABLE void emptyActionTriggered();
    Q_INVOKABLE void openRequests();
    // A card's tap: on the desktop the selection, else the debt's page with the debt handed along.
    Q_INVOKABLE void openDebt(const QString& debtId);
    Q_INVOKABLE void clearSelection();
    // The window narrowed below the master-detail layout: the debt open in the pane goes on as its own page.
    Q_INVOKABLE void keepSelectionOpen();
    Q_INVOKABLE void headerTap(int column);
    // Page 1 again and the pending actions; ends when both settled.
    Q_INVOKABLE QCoro::QmlTask refresh();
    // The pending actions again (the list view refreshes its own page 1 beside it).
    Q_INVOKABLE QCoro::QmlTask refreshPending();
    Q_INVOKABLE static bool tableMode(bool wide, double listWidth);

    // A new query from the filter bar (and on the desktop from everything): sanitised.
    void changeQuery(const ListQuery& next);
    // A new query as it is.
    void setQuery(const ListQuery& next);

signals:
    void routeChanged();
    void desktopChanged();
    void listChanged();
    void outboxChanged();
    void outboxShownChanged();
    void selectionChanged();
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runRefresh();
    QCoro::Task<void> runRefreshPending();
    void applyLinkFilters(bool reset);
    void updateGroups();
    void makeOutbox();
    void updateOutbox();
    std::optional<Debt> debtOf(const QString& id) const;

    QVariantMap route_;
    bool routeSeen_ = false;
    bool desktop_ = false;
    DebtsLink link_;
    PagedListHandle* list_ = nullptr;
    FilterBarModel* filterBar_;
    ActionList* moreActions_;
    OutboxItemsModel* outboxItems_ = nullptr;
    OutboxListState* outboxActions_ = nullptr;
    void showSearch();
    bool searchVisible_ = false;
    QList<FilterGroup> groups_;
};
