#pragma once
// The rest of the demo account's debt resources, over the debts of debt_routes.h:
// - GET /debts/{id}/installments (monthly rows of installment debts), /debts/{id}/attachments (50 a page; one
//   photo on "dbt_demo_1") and /debts/{id}/activity;
// - the writes on a debt (PATCH and DELETE /debts/{id}; reject, cancel, remind, archive, auto-accept, promise,
//   transfer; the invitation's renew (a new code, link, share text and 7-day expiry), link to a friend,
//   reject-claim (back to the invited person with a new link) and label) and on an entry (PATCH /entries/{id}, confirm,
//   reject, withdraw): each raises the record's version; a body whose "version" is older is refused with 409
//   "STALE_VERSION";
// - POST /debts/installments/preview: equal rows from the first due date (the last row takes the rest), each
//   rounded down to "round_to" when given, amounts as money objects;
// - change requests (GET /change-requests with "direction", GET /change-requests/{id}, POST
//   /debts/{id}/change-requests, accept, reject, cancel), one incoming request on "dbt_demo_1";
// - the transfer "trf_demo_1" of "dbt_demo_11" (GET, accept, reject), and new ones (POST /debts/{id}/transfer
//   with "friend_id" or "invitee_name", DELETE to withdraw);
// - payment codes (payment_qr_routes.cpp): POST /debts/{id}/payment-qr by the lender (decimal texts, at most what
//   is left: "AMOUNT_EXCEEDS_REMAINING" with "max"; five minutes to live), GET /payment-qr/{id} and POST
//   /payment-qr/pay with the token (a confirmed payment; the debt settled when nothing is left; the four
//   refusals);
// - receipts: GET /entries/{id}/receipt, GET /entries/{id}/receipt.pdf and GET /debts/{id}/statement.pdf give a
//   real one-page PDF naming the receipt (or statement) and the language.
#include "app/core/debts/domain/payment_qr_models.h"
#include "tests/support/fake_api/debt_routes.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <chrono>
#include <optional>

namespace fake_api {

// A pending transfer of the debt (as its stored side, the requester, sees it): `to` is asked to take the place of
// the deleted account `gone`.
DebtTransfer pendingTransferOf(const Debt& debt, QString id, PublicUser requester, PublicUser gone, PublicUser to,
                               fw::Instant at);

// A one-page PDF with the given lines.
QByteArray demoPdf(const QStringList& lines);

// Every answer is rendered for the viewer, who sees only the debts, entries, change requests and transfers
// they are a party to.
class DebtWriteRoutes {
public:
    explicit DebtWriteRoutes(DebtRoutes& debts);
    std::optional<Answer> handle(const RecordedRequest& r, qint64 viewer);

    int pdfsServed() const { return pdfsServed_; }
    // The next receipt or statement PDF is answered with this instead: "NOT_FOUND", "TOO_MANY_REQUESTS" (with a
    // Retry-After of `retryAfter` seconds when given) or "NOT_PDF" (a 200 whose body is no PDF).
    void refuseNextPdf(QString code, std::optional<int> retryAfter = std::nullopt) {
        nextPdfRefusal_ = std::make_pair(std::move(code), retryAfter);
    }
    // The next accepted change request is not applied: it is stored failed with this code (nothing changes) and
    // answered "CHANGE_REQUEST_FAILED", as when the ledger cannot apply it.
    std::optional<QString> failNextApply;
    // The demo's extras: the other party pays a waiting code this long after it was made, Shilan holds payer-side
    // codes ("pqdemosettlelaptop01", "pqdemopartshopcredit", "pqdemoexpiredcode001", "pqdemousedcode000001",
    // "pqdemoothercode00001"), owns a debt whose other party deleted their account, and "dbt_demo_6" was settled a
    // minute ago.
    void startDemo(std::chrono::milliseconds payAfter = std::chrono::seconds(8));
    // The token of a payment code, for tests that play the payer.
    std::optional<QString> paymentToken(const QString& codeId) const;

private:
    std::optional<Answer> debtWrite(const RecordedRequest& r, StoredDebt& debt, const QByteArray& action,
                                    qint64 viewer);
    QString invitationWrite(Debt& debt, const QByteArray& action, const QByteArray& method,
                            const std::optional<nlohmann::ordered_json>& body);
    std::optional<Answer> entryWrite(const RecordedRequest& r, StoredDebt& debt, nlohmann::ordered_json& entry,
                                     const QByteArray& action, qint64 viewer);
    std::optional<Answer> changeRequests(const RecordedRequest& r, const QList<QByteArray>& seg, qint64 viewer);
    std::optional<Answer> transfers(const RecordedRequest& r, const QList<QByteArray>& seg, qint64 viewer);
    std::optional<Answer> receipts(const RecordedRequest& r, const QList<QByteArray>& seg, qint64 viewer);
    std::optional<Answer> createPaymentQr(const RecordedRequest& r, StoredDebt& debt, qint64 viewer);
    std::optional<Answer> paymentQr(const RecordedRequest& r, const QList<QByteArray>& seg, qint64 viewer);
    std::optional<Answer> requestTransfer(const RecordedRequest& r, StoredDebt& debt, qint64 viewer);
    struct PaymentCodeSlot {
        PaymentQrCode code;
        QString token;
        qint64 creator = 0;
        fw::Instant made;
    };
    // Records the code's payment for its payer; the entry as the payer sees it.
    nlohmann::ordered_json payCode(PaymentCodeSlot& slot);
    // Reads an expired code as expired; in the demo, pays a waiting code that is old enough.
    void age(PaymentCodeSlot& slot);

    DebtRoutes& debts_;
    DemoWorld& world_;
    int changeCount_ = 1;
    int pdfsServed_ = 0;
    std::optional<std::pair<QString, std::optional<int>>> nextPdfRefusal_;
    int codeCount_ = 0;
    int transferCount_ = 0;
    QList<PaymentCodeSlot> codes_;
    std::optional<std::chrono::milliseconds> payAfter_;
    int renewals_ = 0;
};

}  // namespace fake_api
