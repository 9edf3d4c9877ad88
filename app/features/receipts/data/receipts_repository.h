#pragma once
// A payment's receipt and the receipt and statement PDFs. Holds the REST client only and never catches.
#include "app/core/l10n/app_language.h"
#include "app/core/network/api_client.h"
#include "app/features/receipts/application/receipt_format.h"
#include "app/features/receipts/domain/receipt_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

class ReceiptsRepository {
public:
    explicit ReceiptsRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~ReceiptsRepository() = default;

    virtual QCoro::Task<Receipt> receipt(QString entryId);
    // Raw PDF bytes; an error answer's JSON body becomes the ApiException.
    virtual QCoro::Task<QByteArray> receiptPdf(QString entryId, ReceiptFormat format, AppLanguage language);
    virtual QCoro::Task<QByteArray> statementPdf(QString debtId, AppLanguage language);

protected:
    ReceiptsRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt when the signed-in account or the REST client changes.
extern const fw::Provider<std::shared_ptr<ReceiptsRepository>> receiptsRepositoryProvider;
