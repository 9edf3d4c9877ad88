#pragma once
// The one facade through which every debt command goes: each stores the record the server returns in the entity
// store before it announces DebtChanged.
#include "app/core/data/debt_entity_store.h"
#include "app/core/debts/application/new_entry.h"
#include "app/core/debts/data/change_requests_repository.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/debts/domain/new_debt.h"
#include "app/core/debts/domain/payment_qr_models.h"
#include "app/core/outbox/application/outbox_actions.h"
#include "app/core/outbox/data/outbox_files.h"
#include "app/core/records/invite_claim.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>

// Every debt command. Each stores the record the server returns (debts, entries and change requests) before it
// announces DebtChanged; a refusal meaning the debt moved on (changed, read-only, not found, amount too high,
// change failed) announces DebtChanged before the same error reaches the caller. Shows nothing.
class DebtActions {
public:
    explicit DebtActions(fw::ProviderContainer& container) : container_(&container) {}

    // Announces DebtChanged with the ids.
    void refreshAll(std::optional<QString> debtId = std::nullopt, std::optional<QString> changeId = std::nullopt);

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
    // A claim made through the invitations' repository, stored and announced like the commands here.
    QCoro::Task<ApiResponse<InviteClaim>> claim(std::function<QCoro::Task<ApiResponse<InviteClaim>>()> request);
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
    QCoro::Task<R> guard(std::optional<QString> debtId, Action<R> action,
                         std::optional<QString> changeId = std::nullopt);
    // guard, then stores the result and refreshes the ids.
    template <typename R>
    QCoro::Task<R> then(std::optional<QString> debtId, Action<R> action,
                        std::optional<QString> changeId = std::nullopt);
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
