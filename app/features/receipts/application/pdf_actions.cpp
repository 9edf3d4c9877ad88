/*
 * Fetches receipt and statement PDFs, keeps receipt copies on disk and hands PDFs to a printing
 * library loaded on demand. A receipt request builds a file name, looks in the cache folder and
 * goes to the repository only on a miss; a statement goes there directly. Downloaded bytes must
 * pass the PDF check before they are returned. The layout preference and the cache names share the
 * same wire text.
 */
#include "app/features/receipts/application/pdf_actions.h"

#include "app/core/network/api_exception.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/utils/pdf_bytes.h"
#include "framework/async/detach.h"
#include "framework/platform/app_folders.h"

#include "app/features/receipts/application/pdf_printing.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QSaveFile>

// This text is in stored preferences, cache names and requests, so changing it loses the saved
// roll choice and misses the cached copies.
QString wireText(ReceiptFormat format) {
    return format == ReceiptFormat::roll ? QStringLiteral("80mm") : QStringLiteral("a4");
}

ReceiptFormat receiptFormatFromApi(const QString& text) {
    return text == QLatin1String("80mm") ? ReceiptFormat::roll : ReceiptFormat::a4;
}

// The base is built before prefs_, so prefs is still filled when the preference is read and is
// moved only afterwards.
ReceiptFormatPref::ReceiptFormatPref(std::shared_ptr<AppPrefs> prefs)
    : Notifier(receiptFormatFromApi(prefs->getString(QStringLiteral("receipt_format")).value_or(QString()))),
      prefs_(std::move(prefs)) {}

void ReceiptFormatPref::set(ReceiptFormat format) {
    setState(format);
    fw::detach(prefs_->setString(QStringLiteral("receipt_format"), wireText(format)), "[kivora.debts] receipt format");
}

const fw::NotifierProvider<ReceiptFormatPref> receiptFormatProvider("receiptFormatProvider", [](fw::Ref& ref) {
    return std::make_shared<ReceiptFormatPref>(ref.read(appPrefsProvider));
});

const fw::AsyncProvider<QString> pdfCacheDirProvider("pdfCacheDirProvider", [](fw::Ref&) -> QCoro::Task<QString> {
    // In the app's private cache, where no other account can plant a receipt.
    const QString dir = fw::AppFolders::cache() + QStringLiteral("/pdf");
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(dir)) throw FileSystemError("The PDF folder cannot be created");
    co_return dir;
});

// Everything that changes the PDF's content is in the name, so an amendment misses the older copy
// instead of showing it. With a number R-17 that safeFileName leaves alone, a roll layout,
// language code en and an amendment at 1700000000000 ms, it is R-17_80mm_en_1700000000000.pdf.
QString receiptCacheName(const Receipt& receipt, ReceiptFormat format, AppLanguage language) {
    const auto amended = receipt.amendedAt();
    return safeFileName(receipt.receiptNumber, QStringLiteral("receipt")) + u'_' + wireText(format) + u'_' +
           languageCode(language) + u'_' + QString::number(amended ? amended->millis() : 0) + QStringLiteral(".pdf");
}

namespace {

// The cached bytes, or none for a missing or unreadable file or one that is not a PDF.
std::optional<QByteArray> cached(const QString& path) {
    QFile f(path);
    // No result counts as a miss: the caller downloads the receipt again and replaces a damaged
    // copy.
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = f.readAll();
    if (!isPdfBytes(bytes)) return std::nullopt;
    return bytes;
}

}  // namespace

QCoro::Task<QByteArray> PdfActions::receipt(Receipt receipt, ReceiptFormat format, AppLanguage language) {
    const QString name = receiptCacheName(receipt, format, language);  // before any request
    auto repo = container_->read(receiptsRepositoryProvider);
    const QString dir = co_await container_->future(pdfCacheDirProvider);
    const QString path = QDir(dir).absoluteFilePath(name);
    // The slash at the end of the prefix matters: without it a neighbour such as pdf2/x.pdf would
    // pass as being inside pdf.
    if (!QFileInfo(path).absoluteFilePath().startsWith(QFileInfo(dir).absoluteFilePath() + u'/'))
        throw FileSystemError("A receipt name outside the PDF folder");
    if (auto bytes = cached(path)) co_return *bytes;
    const QByteArray bytes = co_await repo->receiptPdf(receipt.entryId, format, language);
    // An answer that is not a PDF is never kept.
    if (!isPdfBytes(bytes)) throw FileSystemError("The receipt answer is not a PDF");
    // A copy that cannot be kept (a full disk) costs a download next time; the receipt is still shown now.
    QSaveFile out(path);
    // The steps stop at the first failure, and a short write counts as one. Without a commit
    // QSaveFile discards its temporary file and leaves an earlier copy as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        qWarning().noquote() << "[kivora.receipts] the receipt PDF cannot be kept:" << out.errorString();
    co_return bytes;
}

QCoro::Task<QByteArray> PdfActions::statement(QString debtId, AppLanguage language) {
    auto repo = container_->read(receiptsRepositoryProvider);
    QByteArray bytes = co_await repo->statementPdf(std::move(debtId), language);
    if (!isPdfBytes(bytes)) throw FileSystemError("The statement answer is not a PDF");
    co_return bytes;
}

// The actions keep a plain pointer to the container, which must outlive them and their running
// tasks.
const fw::Provider<std::shared_ptr<PdfActions>> pdfActionsProvider("pdfActionsProvider", [](fw::Ref& ref) {
    return std::make_shared<PdfActions>(ref.container());
});

namespace {

// The library stays loaded for the rest of the run once its entry is found.
PdfPrinting* loadPdfPrinting(const QString& path) {
    static QMutex mutex;
    static QHash<QString, PdfPrinting*> loaded;
    // Held during loading too, so two callers cannot load the same path at once.
    QMutexLocker lock(&mutex);
    if (auto* printing = loaded.value(path)) return printing;
    // Destroying a QLibrary does not unload the file, so the stored pointer stays valid after this
    // local is gone. A failure is not stored, and the next print tries again.
    QLibrary library(path);
    auto entry = reinterpret_cast<PdfPrintingEntry>(library.resolve(kPdfPrintingEntry));
    PdfPrinting* printing = entry ? entry() : nullptr;
    if (!printing) {
        qWarning().noquote() << "[kivora.print] the printing library cannot be loaded:" << library.errorString();
        return nullptr;
    }
    loaded.insert(path, printing);
    return printing;
}

}  // namespace

SystemPdfOutput::SystemPdfOutput(QString libraryPath)
    : libraryPath_(libraryPath.isEmpty()
                       ? QCoreApplication::applicationDirPath() + u'/' + QLatin1String(kPdfPrintingLibrary)
                       : std::move(libraryPath)) {}

QCoro::Task<void> SystemPdfOutput::print(QByteArray pdf, QString documentName) {
    PdfPrinting* printing = loadPdfPrinting(libraryPath_);
    if (!printing) throw FileSystemError("Printing is not available");
    // The library uses the name as it is given, so it is cleaned here. The bytes are a by-value
    // parameter and stay alive in the coroutine until the dialog is done.
    const bool readable = co_await printing->print(pdf, safeFileName(documentName));
    if (!readable) throw FileSystemError("The PDF cannot be read");
}

const fw::Provider<std::shared_ptr<PdfOutput>> pdfOutputProvider("pdfOutputProvider",
                                                                 [](fw::Ref&) -> std::shared_ptr<PdfOutput> {
                                                                     return std::make_shared<SystemPdfOutput>();
                                                                 });
