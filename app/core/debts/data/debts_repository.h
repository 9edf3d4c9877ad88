/*
 * Offers the app's asynchronous calls on debts and their entries, grouped into reads, writes on a
 * debt and writes on an entry. A caller gets the repository from the provider, awaits a method and
 * receives either the whole ApiResponse or just the decoded record. Edits take the record being
 * changed along with the new values, because the record supplies the id and version. The preview
 * has its own request struct, which turns itself into the JSON body.
 */
#pragma once
// Every debt resource of the product API but change requests, receipts and uploads. Holds the REST client only,
// never catches and never retries: every failure reaches the caller as ApiException.
#include "app/core/debts/application/new_entry.h"
#include "app/core/debts/domain/activity_models.h"
#include "app/core/debts/domain/analytics_models.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "app/core/debts/domain/new_debt.h"
#include "app/core/debts/domain/payment_qr_models.h"
#include "app/core/lists/list_query.h"
#include "app/core/network/api_client.h"
#include "app/core/records/attachment_models.h"
#include "app/core/records/debt_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

// The inputs of the server's installment schedule preview, in the order the body is built.
struct SchedulePreviewRequest {
    // Decides the meaning of amount and whether downPayment is sent at all.
    bool reschedule = false;
    // The zero default is only a placeholder and is sent as it stands, so callers must set it.
    int count = 0;
    Currency currency = Currency::iqd;
    // Left out of the body when unset, like roundTo.
    std::optional<int> dayOfMonth;
    qint64 downPayment = 0;  // minor units
    qint64 amount = 0;       // minor units: the total, or the rescheduled amount
    // Starts as a null QDate, so it must be set before toJson formats it.
    QDate firstDueDate;
    Frequency frequency = Frequency::monthly;
    std::optional<int> roundTo;

    // Checks nothing: ranges and combinations of fields are up to whoever fills in the struct.
    nlohmann::ordered_json toJson() const;
};

// Parameters are taken by value because the methods are coroutines: the copy lives in the
// coroutine frame, where a reference could dangle after the first suspension. Keep to this when
// adding a method.
class DebtsRepository {
public:
    // The client must not be null, since the methods use it without a check.
    explicit DebtsRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    // Virtual so that a subclass can be destroyed through a pointer to this class.
    virtual ~DebtsRepository() = default;

    // Reads. List reads send the list query's parameters, then "page", then "per_page" where noted.
    virtual QCoro::Task<ApiResponse<QList<Debt>>> debts(int page, ListQuery query, fw::CancelToken token,
                                                        std::optional<int> perPage = std::nullopt);
    // Returns the record alone; use a method returning ApiResponse where the rest of the reply
    // matters.
    virtual QCoro::Task<Debt> debt(QString id);
    virtual QCoro::Task<ApiResponse<QList<Entry>>> entries(QString debtId, int page, ListQuery query,
                                                           fw::CancelToken token,
                                                           std::optional<int> perPage = std::nullopt);
    // Not paged, and takes no cancel token.
    virtual QCoro::Task<QList<Installment>> installments(QString debtId);
    // Always 50 a page.
    virtual QCoro::Task<ApiResponse<QList<Attachment>>> attachments(QString debtId, fw::CancelToken token, int page,
                                                                    ListQuery query);
    virtual QCoro::Task<ApiResponse<QList<Activity>>> activity(QString debtId, fw::CancelToken token, int page,
                                                               ListQuery query);
    virtual QCoro::Task<ApiResponse<QList<GlobalActivity>>> allActivity(fw::CancelToken token, int page,
                                                                        ListQuery query);
    virtual QCoro::Task<Dashboard> dashboard();
    virtual QCoro::Task<DashboardAnalytics> analytics();
    virtual QCoro::Task<PendingActions> pendingActions();
    virtual QCoro::Task<FriendSummary> friendSummary(qint64 userId);
    virtual QCoro::Task<DebtTransfer> transfer(QString transferId);
    virtual QCoro::Task<PaymentQrCode> paymentQr(QString codeId);
    virtual QCoro::Task<QString> debtIdForLink(QString code);
    virtual QCoro::Task<QString> debtIdForReference(QString reference);
    // A data that is not an object, a missing or non-list "schedule" or a bad row is "INVALID_RESPONSE".
    virtual QCoro::Task<QList<ScheduleItem>> previewSchedule(SchedulePreviewRequest request);

    // Writes on a debt.
    virtual QCoro::Task<ApiResponse<Debt>> create(nlohmann::ordered_json body, QString idempotencyKey);
    // Both arguments count: debt gives the id and version, newDebt the values to send.
    virtual QCoro::Task<ApiResponse<Debt>> editDebt(Debt debt, NewDebt newDebt);
    // Leave autoAccept unset to say nothing about the setting; false is sent as an explicit
    // choice.
    virtual QCoro::Task<ApiResponse<Debt>> accept(Debt debt, std::optional<bool> autoAccept);
    virtual QCoro::Task<ApiResponse<Debt>> reject(Debt debt);
    virtual QCoro::Task<ApiResponse<Debt>> cancel(Debt debt);
    virtual QCoro::Task<ApiResponse<Debt>> remind(Debt debt);
    virtual QCoro::Task<ApiResponse<Debt>> deleteNotJoined(Debt debt);
    virtual QCoro::Task<ApiResponse<Debt>> archive(QString debtId);
    virtual QCoro::Task<ApiResponse<Debt>> unarchive(QString debtId);
    virtual QCoro::Task<ApiResponse<Debt>> setAutoAccept(QString debtId, bool enabled);
    // The amount may be unset, but the date is required.
    virtual QCoro::Task<ApiResponse<Debt>> setPromise(QString debtId, std::optional<Money> amount, QDate date,
                                                      QString note);
    virtual QCoro::Task<ApiResponse<Debt>> withdrawPromise(QString debtId);
    virtual QCoro::Task<ApiResponse<Debt>> requestTransfer(QString debtId, std::optional<qint64> friendId,
                                                           std::optional<QString> inviteeName);
    virtual QCoro::Task<ApiResponse<Debt>> cancelTransfer(QString debtId);
    // Takes the id of the transfer, as rejectTransfer and transfer do, whereas requestTransfer and
    // cancelTransfer take the debt's id.
    virtual QCoro::Task<ApiResponse<Debt>> acceptTransfer(QString transferId);
    virtual QCoro::Task<ApiResponse<DebtTransfer>> rejectTransfer(QString transferId);
    virtual QCoro::Task<ApiResponse<Debt>> renameInvitation(Debt debt, QString label);
    virtual QCoro::Task<ApiResponse<Debt>> renewInvitation(Debt debt);
    virtual QCoro::Task<ApiResponse<Debt>> linkInvitation(Debt debt, qint64 friendId);
    virtual QCoro::Task<ApiResponse<Debt>> rejectInvitationClaim(Debt debt);
    virtual QCoro::Task<PaymentQrCode> createPaymentQr(QString debtId, Money amount, std::optional<Money> discount);
    virtual QCoro::Task<PaidByQr> payByQr(QString token);

    // Writes on an entry.
    virtual QCoro::Task<ApiResponse<Entry>> recordEntry(QString debtId, nlohmann::ordered_json body,
                                                        QString idempotencyKey);
    // The entry supplies the id and version, newEntry the values; its kind is not sent.
    virtual QCoro::Task<ApiResponse<Entry>> editEntry(Entry entry, NewEntry newEntry);
    virtual QCoro::Task<ApiResponse<Entry>> confirmEntry(Entry entry);
    virtual QCoro::Task<ApiResponse<Entry>> rejectEntry(Entry entry, QString reason);
    virtual QCoro::Task<ApiResponse<Entry>> withdrawEntry(Entry entry);

protected:
    // For subclasses that replace the requests with their own. It leaves the client null, so such
    // a subclass must override each method that will be called on it.
    DebtsRepository() = default;

private:
    // Shared ownership keeps the client alive for as long as the repository exists.
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt when the signed-in account or the REST client changes.
extern const fw::Provider<std::shared_ptr<DebtsRepository>> debtsRepositoryProvider;
