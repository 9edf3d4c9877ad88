#pragma once
// The debt detail's reads: the debt itself, its confirmed payments, and the paged lists of its tabs (entries,
// photos, history). Each reloads by data key through the data refresher.
#include "app/core/data/cached_detail.h"
#include "app/core/data/debt_entity_store.h"
#include "app/core/debts/data/debts_reader.h"
#include "app/core/lists/paged_controller.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

using ConfirmedPaymentsFamily = fw::AsyncFamily<QString, QList<Entry>>;
// The confirmed payments of a debt: page 1, 50 a page.
extern const ConfirmedPaymentsFamily confirmedPaymentsProvider;

// One debt: the snapshot "debt:<id>" when offline, else the debt cache's copy, else the fetch's error. Follows the
// debt cache: a newer copy put there (by a command or a list) shows at once, without a loading phase.
class DebtDetail : public CachedDetail<Debt> {
public:
    using CachedDetail::CachedDetail;

protected:
    QCoro::Task<Debt> build(fw::Ref& ref) override;
};

using DebtDetailFamily = fw::AsyncNotifierFamily<QString, DebtDetail>;
extern const DebtDetailFamily debtDetailProvider;

class DebtEntriesController : public PagedController<Entry> {
public:
    DebtEntriesController(QString debtId, DebtsRepositoryReader repo, std::shared_ptr<EntityStore> store)
        : debtId_(std::move(debtId)), repo_(std::move(repo)), store_(std::move(store)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    std::shared_ptr<EntityCache<Entry>> cache() const override;
    std::optional<PagedSnapshot<Entry>> snapshot() const override;

private:
    QString debtId_;
    DebtsRepositoryReader repo_;
    std::shared_ptr<EntityStore> store_;
};

class DebtPhotosController : public PagedController<Attachment> {
public:
    DebtPhotosController(QString debtId, DebtsRepositoryReader repo)
        : debtId_(std::move(debtId)), repo_(std::move(repo)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    int perPage() const override { return 50; }

private:
    QString debtId_;
    DebtsRepositoryReader repo_;
};

// A debt's history; the filter "kind" stays in the list's own query and goes out as "action".
class ActivityController : public PagedController<Activity> {
public:
    ActivityController(QString debtId, DebtsRepositoryReader repo)
        : debtId_(std::move(debtId)), repo_(std::move(repo)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;

private:
    QString debtId_;
    DebtsRepositoryReader repo_;
};

// Released when nobody watches them; one list per debt id.
extern const fw::NotifierFamily<QString, DebtEntriesController> debtEntriesProvider;
extern const fw::NotifierFamily<QString, DebtPhotosController> debtPhotosProvider;
extern const fw::NotifierFamily<QString, ActivityController> activityProvider;

// After expired photo addresses: the debt again, and its entries and photos lists where they exist.
void refreshDebtImages(fw::ProviderContainer& container, const QString& debtId);
