/*
 * Turns receipt and statement reads into REST calls: the receipt is decoded from a JSON object,
 * the PDFs come back as raw bytes. Nothing is cached or checked here; PdfActions tests the bytes.
 */
#include "app/features/receipts/data/receipts_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/network/api_path.h"
#include "app/core/network/network_providers.h"

// Only the data part of the answer is passed on.
QCoro::Task<Receipt> ReceiptsRepository::receipt(QString entryId) {
    co_return (co_await api_->get<Receipt>(apiPath({QStringLiteral("entries"), entryId, QStringLiteral("receipt")}),
                                           Decode::object(&Receipt::fromJson)))
        .data;
}

// The layout and language go as query parameters, the same two choices that are part of the cached
// file's name.
QCoro::Task<QByteArray> ReceiptsRepository::receiptPdf(QString entryId, ReceiptFormat format, AppLanguage language) {
    co_return co_await api_->bytes(
        apiPath({QStringLiteral("entries"), entryId, QStringLiteral("receipt.pdf")}),
        QueryParams{{QStringLiteral("format"), wireText(format)}, {QStringLiteral("lang"), languageCode(language)}});
}

QCoro::Task<QByteArray> ReceiptsRepository::statementPdf(QString debtId, AppLanguage language) {
    co_return co_await api_->bytes(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("statement.pdf")}),
                                   QueryParams{{QStringLiteral("lang"), languageCode(language)}});
}

const fw::Provider<std::shared_ptr<ReceiptsRepository>> receiptsRepositoryProvider(
    "receiptsRepositoryProvider", [](fw::Ref& ref) {
        // Ties the repository to the account, so providers that watch it, such as receiptProvider,
        // start afresh after a change of account.
        AccountScope::watchAccount(ref);
        return std::make_shared<ReceiptsRepository>(ref.watch(apiClientProvider));
    });
