#pragma once
// The debt feature's application layer: the read providers that screens watch, the paged lists, and the one
// facade through which every debt command goes. Reads reload by data key through the data refresher; commands
// store the record the server returns in the entity store before they announce DebtChanged.
#include "app/core/data/cached_detail.h"
#include "app/core/data/data_refresher.h"
#include "app/core/lists/paged_controller.h"
#include "app/features/debts/application/debt_entity_store.h"
#include "app/features/debts/application/new_entry.h"
#include "app/features/debts/data/change_requests_repository.h"
#include "app/features/debts/data/debts_repository.h"
#include "app/features/debts/data/receipts_repository.h"
#include "app/features/debts/domain/activity_models.h"
#include "app/features/debts/domain/analytics_models.h"
#include "app/features/debts/domain/dashboard_models.h"
#include "app/features/debts/domain/payment_qr_models.h"
#include "app/features/debts/domain/receipt_models.h"
#include "app/features/debts/domain/wizard_state.h"
#include "app/features/friends/data/friends_repository.h"
#include "app/features/invitations/data/invitations_repository.h"
#include "app/features/outbox/application/outbox_actions.h"
#include "app/features/outbox/data/outbox_files.h"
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
// The number of waiting items (also of the last good pending actions while they reload or after a failed
// reload); 0 while none are known.
extern const fw::Provider<int> pendingActionCountProvider;

using FriendSummaryFamily = fw::AsyncFamily<qint64, FriendSummary>;
using FriendDebtsFamily = fw::AsyncFamily<qint64, ApiResponse<QList<Debt>>>;
using InstallmentsFamily = fw::AsyncFamily<QString, QList<Installment>>;
using ReceiptFamily = fw::AsyncFamily<QString, Receipt>;
using DebtTransferFamily = fw::AsyncFamily<QString, DebtTransfer>;
using ConfirmedPaymentsFamily = fw::AsyncFamily<QString, QList<Entry>>;

extern const FriendSummaryFamily friendSummaryProvider;
// Page 1 of a person's debts, 5 a page. The debts go into the debt cache first; a later change of one of them
// there loads the list again (its own put does not).
extern const FriendDebtsFamily friendDebtsProvider;
extern const InstallmentsFamily installmentsProvider;
extern const ReceiptFamily receiptProvider;
// Reloaded by no data key: the facade invalidates it after accepting or rejecting the transfer.
extern const DebtTransferFamily debtTransferProvider;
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

// One change request as the server has it, following the change-request cache.
class ChangeRequestDetail : public CachedDetail<ChangeRequest> {
public:
    using CachedDetail::CachedDetail;

protected:
    QCoro::Task<ChangeRequest> build(fw::Ref& ref) override;
};

using DebtDetailFamily = fw::AsyncNotifierFamily<QString, DebtDetail>;
using ChangeRequestDetailFamily = fw::AsyncNotifierFamily<QString, ChangeRequestDetail>;
extern const DebtDetailFamily debtDetailProvider;
extern const ChangeRequestDetailFamily changeRequestDetailProvider;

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

// Where a list reads its repository: at each page, so a page always goes to the current account's client.
using DebtsRepositoryReader = std::function<std::shared_ptr<DebtsRepository>()>;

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
    DebtPhotosController(QString debtId, DebtsRepositoryReader repo) : debtId_(std::move(debtId)), repo_(std::move(repo)) {}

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
    ActivityController(QString debtId, DebtsRepositoryReader repo) : debtId_(std::move(debtId)), repo_(std::move(repo)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;

private:
    QString debtId_;
    DebtsRepositoryReader repo_;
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

class ChangeRequestsController : public PagedController<ChangeRequest> {
public:
    ChangeRequestsController(QString direction, std::function<std::shared_ptr<ChangeRequestsRepository>()> repo,
                             std::shared_ptr<EntityStore> store)
        : direction_(std::move(direction)), repo_(std::move(repo)), store_(std::move(store)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    std::shared_ptr<EntityCache<ChangeRequest>> cache() const override;

private:
    QString direction_;
    std::function<std::shared_ptr<ChangeRequestsRepository>()> repo_;
    std::shared_ptr<EntityStore> store_;
};

class WizardFriendsController : public PagedController<Friend> {
public:
    WizardFriendsController(std::function<std::shared_ptr<FriendsRepository>()> repo, std::shared_ptr<EntityStore> store)
        : repo_(std::move(repo)), store_(std::move(store)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    std::shared_ptr<EntityCache<Friend>> cache() const override;
    std::optional<PagedSnapshot<Friend>> snapshot() const override;
    ListQuery initialQuery() const override { return ListQuery(QString(), QStringLiteral("recent")); }

private:
    std::function<std::shared_ptr<FriendsRepository>()> repo_;
    std::shared_ptr<EntityStore> store_;
};

// Released when nobody watches them; the families keep one list per debt id or direction.
extern const fw::NotifierProvider<DebtsListController> debtsListProvider;
extern const fw::NotifierFamily<QString, DebtEntriesController> debtEntriesProvider;
extern const fw::NotifierFamily<QString, DebtPhotosController> debtPhotosProvider;
extern const fw::NotifierFamily<QString, ActivityController> activityProvider;
extern const fw::NotifierProvider<AllActivityController> allActivityProvider;
// "incoming" or "outgoing".
extern const fw::NotifierFamily<QString, ChangeRequestsController> changeRequestsProvider;
extern const fw::NotifierProvider<WizardFriendsController> wizardFriendsProvider;

// ---- Commands ---------------------------------------------------------------------------------------------

// Every debt command. Each stores the record the server returns (debts, entries and change requests) before it
// announces DebtChanged; a refusal meaning the debt moved on (changed, read-only, not found, amount too high,
// change failed) announces DebtChanged before the same error reaches the caller. Shows nothing.
class DebtActions {
public:
    explicit DebtActions(fw::ProviderContainer& container) : container_(&container) {}

    // Announces DebtChanged with the ids.
    void refreshAll(std::optional<QString> debtId = std::nullopt, std::optional<QString> changeId = std::nullopt);
    // After expired photo addresses: the debt again, and its entries and photos lists where they exist.
    void refreshImages(const QString& debtId);

    // Through the outbox; a debt for an invited person is sent at once and never queued.
    QCoro::Task<Outboxed> create(NewDebt debt, QString otherPartyName, QList<OutboxPhotoInput> photos = {});
    QCoro::Task<Debt> editDebt(Debt debt, NewDebt newDebt);
    QCoro::Task<Outboxed> record(Debt debt, NewEntry entry, QList<OutboxPhotoInput> photos = {});
    QCoro::Task<Entry> editEntry(Entry entry, NewEntry newEntry, QString debtId);
    QCoro::Task<ApiResponse<Entry>> confirm(Entry entry, QString debtId);
    QCoro::Task<Entry> rejectEntry(Entry entry, QString debtId, QString reason);
    QCoro::Task<Entry> withdraw(Entry entry, QString debtId);
    QCoro::Task<ChangeRequest> requestChange(QString debtId, nlohmann::ordered_json changeBody);
    QCoro::Task<ChangeRequest> acceptChange(ChangeRequest request);
    QCoro::Task<ChangeRequest> rejectChange(ChangeRequest request, QString reason);
    QCoro::Task<ChangeRequest> cancelChange(ChangeRequest request);
    QCoro::Task<Debt> accept(Debt debt, std::optional<bool> autoAccept = std::nullopt);
    QCoro::Task<Debt> reject(Debt debt);
    QCoro::Task<Debt> cancel(Debt debt);
    QCoro::Task<ApiResponse<Debt>> remind(Debt debt);
    QCoro::Task<Debt> archive(Debt debt);
    QCoro::Task<Debt> unarchive(Debt debt);
    QCoro::Task<Debt> setAutoAccept(Debt debt, bool enabled);
    QCoro::Task<Debt> deleteNotJoined(Debt debt);
    QCoro::Task<Debt> renameInvitation(Debt debt, QString label);
    QCoro::Task<Debt> renewInvitation(Debt debt);
    QCoro::Task<ApiResponse<Debt>> linkInvitation(Debt debt, qint64 friendId);
    QCoro::Task<ApiResponse<Debt>> rejectInvitationClaim(Debt debt);
    QCoro::Task<ApiResponse<InviteClaim>> claimInvitation(QString code, InviteClaimMethod method);
    QCoro::Task<ApiResponse<Debt>> setPromise(Debt debt, std::optional<Money> amount, QDate date, QString note);
    QCoro::Task<ApiResponse<Debt>> withdrawPromise(Debt debt);
    QCoro::Task<Debt> requestTransfer(Debt debt, std::optional<qint64> friendId, std::optional<QString> inviteeName);
    QCoro::Task<Debt> cancelTransfer(Debt debt);
    QCoro::Task<ApiResponse<Debt>> acceptTransfer(DebtTransfer transfer);
    QCoro::Task<DebtTransfer> rejectTransfer(DebtTransfer transfer);
    QCoro::Task<PaymentQrCode> createPaymentQr(Debt debt, Money amount, std::optional<Money> discount = std::nullopt);
    QCoro::Task<PaidByQr> payByQr(QString token);

private:
    template <typename R>
    using Action = std::function<QCoro::Task<R>()>;

    // Runs the action; a refusal of the five kinds refreshes the ids, and every failure passes on unchanged.
    template <typename R>
    QCoro::Task<R> guard(std::optional<QString> debtId, Action<R> action, std::optional<QString> changeId = std::nullopt);
    // guard, then stores the result and refreshes the ids.
    template <typename R>
    QCoro::Task<R> then(std::optional<QString> debtId, Action<R> action, std::optional<QString> changeId = std::nullopt);
    void refreshOnRefusal(const ApiException& error, const std::optional<QString>& debtId,
                          const std::optional<QString>& changeId);

    void store(const Debt& debt);
    void store(const Entry& entry);
    void store(const ChangeRequest& request);
    void store(const PaidByQr& paid);
    void store(const InviteClaim& claim);
    template <typename T>
    void store(const ApiResponse<T>& envelope) {
        store(envelope.data);
    }
    // Transfers and payment codes are not cached.
    template <typename T>
    void store(const T&) {}

    std::shared_ptr<DebtsRepository> repo() const;
    std::shared_ptr<ChangeRequestsRepository> changes() const;
    std::shared_ptr<EntityStore> entities() const;

    fw::ProviderContainer* container_;
};

extern const fw::Provider<std::shared_ptr<DebtActions>> debtActionsProvider;
