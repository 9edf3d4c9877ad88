#pragma once
// What the app does with server-made PDFs: the receipt PDF cached in the temporary "pdf" folder, the statement
// fetched every time, the preferred receipt layout, and printing through the system dialog.
#include "app/core/l10n/app_language.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/utils/safe_file_name.h"
#include "app/features/receipts/application/receipt_format.h"
#include "app/features/receipts/data/receipts_repository.h"
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <memory>

// The stored "receipt_format" read once; set changes the state at once and stores it without waiting.
class ReceiptFormatPref : public fw::Notifier<ReceiptFormat> {
public:
    explicit ReceiptFormatPref(std::shared_ptr<AppPrefs> prefs);
    void set(ReceiptFormat format);

private:
    std::shared_ptr<AppPrefs> prefs_;
};
extern const fw::NotifierProvider<ReceiptFormatPref> receiptFormatProvider;

// The app's private cache folder + "/pdf", created with its parents.
extern const fw::AsyncProvider<QString> pdfCacheDirProvider;

// number_format_language_amendedMillis.pdf (0 when never amended); the number through safeFileName. An amendment
// time that is not a timestamp throws DecodeError.
QString receiptCacheName(const Receipt& receipt, ReceiptFormat format, AppLanguage language);

class PdfActions {
public:
    explicit PdfActions(fw::ProviderContainer& container) : container_(&container) {}
    // From the cache when a readable, non-empty copy is there; else downloaded and written through a temporary
    // file renamed into place, so an interrupted write is never served.
    QCoro::Task<QByteArray> receipt(Receipt receipt, ReceiptFormat format, AppLanguage language);
    // Never cached.
    QCoro::Task<QByteArray> statement(QString debtId, AppLanguage language);

private:
    fw::ProviderContainer* container_;
};
extern const fw::Provider<std::shared_ptr<PdfActions>> pdfActionsProvider;

// The one way the app prints a PDF.
class PdfOutput {
public:
    virtual ~PdfOutput() = default;
    // Completes when the dialog is done.
    virtual QCoro::Task<void> print(QByteArray pdf, QString documentName) = 0;
};

// The system print dialog (window-modal), then each page drawn at the printer's resolution in the server's
// layout: through the printing library, loaded from its file the first time (beside the executable unless
// named). A library that cannot be loaded, and a PDF that cannot be read, throw FileSystemError.
class SystemPdfOutput : public PdfOutput {
public:
    explicit SystemPdfOutput(QString libraryPath = {});
    QCoro::Task<void> print(QByteArray pdf, QString documentName) override;

private:
    QString libraryPath_;
};
extern const fw::Provider<std::shared_ptr<PdfOutput>> pdfOutputProvider;
