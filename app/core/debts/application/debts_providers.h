#pragma once
// The debt feature's application layer: the read providers that the home and list screens watch, and their paged
// lists. Reads reload by data key through the data refresher; the commands are in debt_actions.h.
#include "app/core/data/data_refresher.h"
#include "app/core/data/debt_entity_store.h"
#include "app/core/data/pending_action_count.h"
#include "app/core/debts/data/debts_reader.h"
#include "app/core/debts/domain/activity_models.h"
#include "app/core/debts/domain/analytics_models.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "app/core/lists/paged_controller.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

// ---- Read providers ---------------------------------------------------------------------------------------

// Kept while an account is signed in. The dashboard falls back to its snapshot "dashboard" when offline.
extern const fw::AsyncProvider<Dashboard> dashboardProvider;
extern const fw::AsyncProvider<DashboardAnalytics> dashboardAnalyticsProvider;
extern const fw::AsyncProvider<PendingActions> pendingActionsProvider;

using FriendSummaryFamily = fw::AsyncFamily<qint64, FriendSummary>;
using FriendDebtsFamily = fw::AsyncFamily<qint64, ApiResponse<QList<Debt>>>;
using InstallmentsFamily = fw::AsyncFamily<QString, QList<Installment>>;
using DebtTransferFamily = fw::AsyncFamily<QString, DebtTransfer>;

extern const FriendSummaryFamily friendSummaryProvider;
// Page 1 of a person's debts, 5 a page. The debts go into the debt cache first; a later change of one of them
// there loads the list again (its own put does not).
extern const FriendDebtsFamily friendDebtsProvider;
extern const InstallmentsFamily installmentsProvider;
// Reloaded by no data key: the facade invalidates it after accepting or rejecting the transfer.
extern const DebtTransferFamily debtTransferProvider;

// ---- History filter ---------------------------------------------------------------------------------------

enum class ActivityKind { created, payments, approvals, changes, photos };
inline constexpr ActivityKind kActivityKinds[] = {ActivityKind::created, ActivityKind::payments,
                                                  ActivityKind::approvals, ActivityKind::changes, ActivityKind::photos};
QString nameOf(ActivityKind kind);
// The server's action names of one kind.
QStringList actionsOf(ActivityKind kind);
// The union of the kinds' action sets (each name once, in first-seen order).
QStringList actionsFor(const QList<ActivityKind>& kinds);
// The query the history lists send: the filter "kind" replaced by "action" with the actions of its kinds; a query
// without "kind" (or with an empty one) unchanged.
ListQuery activityApiQuery(const ListQuery& query);

// ---- Paged lists ------------------------------------------------------------------------------------------

class DebtsListController : public PagedController<Debt> {
public:
    DebtsListController(DebtsRepositoryReader repo, std::shared_ptr<EntityStore> store)
        : repo_(std::move(repo)), store_(std::move(store)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    std::shared_ptr<EntityCache<Debt>> cache() const override;
    std::optional<PagedSnapshot<Debt>> snapshot() const override;

private:
    DebtsRepositoryReader repo_;
    std::shared_ptr<EntityStore> store_;
};

class AllActivityController : public PagedController<GlobalActivity> {
public:
    explicit AllActivityController(DebtsRepositoryReader repo) : repo_(std::move(repo)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    ListQuery initialQuery() const override { return ListQuery(QString(), QStringLiteral("newest")); }

private:
    DebtsRepositoryReader repo_;
};

// Released when nobody watches them.
extern const fw::NotifierProvider<DebtsListController> debtsListProvider;
extern const fw::NotifierProvider<AllActivityController> allActivityProvider;
