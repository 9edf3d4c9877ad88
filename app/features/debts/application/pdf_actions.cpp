/*
 * Fetches receipt and statement PDFs, keeps receipts in a disk cache, remembers the chosen receipt
 * format and prints PDF bytes through the system dialog. A receipt's file name is built from its
 * number, format, language and amendment time, so a cached file is found by name alone, without
 * asking the server. Printing takes plain bytes and doesn't depend on where they came from.
 */
#include "app/features/debts/application/pdf_actions.h"

#include "app/core/storage/storage_providers.h"
#include "app/core/network/api_exception.h"
#include "framework/async/detach.h"
#include "framework/platform/app_folders.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QWindow>

// This text is stored in the preferences and is part of cache names. Changing it without
// receiptFormatFromApi would lose the saved choice and orphan cached files.
QString wireText(ReceiptFormat format) {
    return format == ReceiptFormat::roll ? QStringLiteral("80mm") : QStringLiteral("a4");
}

// Anything but "80mm", including a missing preference read as empty text, gives a4.
ReceiptFormat receiptFormatFromApi(const QString& text) {
    return text == QLatin1String("80mm") ? ReceiptFormat::roll : ReceiptFormat::a4;
}

// The base is initialised before prefs_, so the preference is read before the pointer is moved
// away.
ReceiptFormatPref::ReceiptFormatPref(std::shared_ptr<AppPrefs> prefs)
    : Notifier(receiptFormatFromApi(prefs->getString(QStringLiteral("receipt_format")).value_or(QString()))),
      prefs_(std::move(prefs)) {}

// Watchers see the new format at once; the write runs detached, so the caller neither waits for it
// nor gets its error.
void ReceiptFormatPref::set(ReceiptFormat format) {
    setState(format);
    fw::detach(prefs_->setString(QStringLiteral("receipt_format"), wireText(format)), "[kivora.debts] receipt format");
}

const fw::NotifierProvider<ReceiptFormatPref> receiptFormatProvider(
    "receiptFormatProvider", [](fw::Ref& ref) { return std::make_shared<ReceiptFormatPref>(ref.read(appPrefsProvider)); });

const fw::AsyncProvider<QString> pdfCacheDirProvider("pdfCacheDirProvider", [](fw::Ref&) -> QCoro::Task<QString> {
    const QString dir = fw::AppFolders::temporary() + QStringLiteral("/pdf");
    if (!QDir().mkpath(dir)) throw FileSystemError("The PDF folder cannot be created");
    co_return dir;
});

// Replaces each UTF-16 unit outside ASCII letters, digits, dot, underscore and hyphen, so the
// length stays the same: "R/12 b" becomes "R_12_b". Distinct texts can therefore end up equal.
QString safeFileName(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        const char16_t c = ch.unicode();
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                        c == u'_' || c == u'-';
        if (!ok) ch = u'_';
    }
    return out;
}

// The amendment time makes an amended receipt miss the older file and be fetched again. Number
// "R/12" as a roll, never amended, gives "R_12_80mm_", the language code, then "_0.pdf".
QString receiptCacheName(const Receipt& receipt, ReceiptFormat format, AppLanguage language) {
    const auto amended = receipt.amendedAt();
    return safeFileName(receipt.receiptNumber) + u'_' + wireText(format) + u'_' + languageCode(language) + u'_' +
           QString::number(amended ? amended->millis() : 0) + QStringLiteral(".pdf");
}

namespace {

// The cached bytes, or none for a missing, unreadable or empty file.
std::optional<QByteArray> cached(const QString& path) {
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = f.readAll();
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

}  // namespace

QCoro::Task<QByteArray> PdfActions::receipt(Receipt receipt, ReceiptFormat format, AppLanguage language) {
    const QString name = receiptCacheName(receipt, format, language);  // before any request
    auto repo = container_->read(receiptsRepositoryProvider);
    const QString dir = co_await container_->future(pdfCacheDirProvider);
    const QString path = QDir(dir).absoluteFilePath(name);
    // The slash added to the folder matters: without it a sibling such as "/tmp/pdf2/x" would pass
    // as lying inside "/tmp/pdf".
    if (!QFileInfo(path).absoluteFilePath().startsWith(QFileInfo(dir).absoluteFilePath() + u'/'))
        throw FileSystemError("A receipt name outside the PDF folder");
    if (auto bytes = cached(path)) co_return *bytes;
    const QByteArray bytes = co_await repo->receiptPdf(receipt.entryId, format, language);
    // QSaveFile puts the file in place only on commit, so a failed write leaves no partial PDF for
    // cached() to return later.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw FileSystemError("The receipt PDF cannot be written");
    co_return bytes;
}

// Goes to the server on each call; statements are not written to the cache folder.
QCoro::Task<QByteArray> PdfActions::statement(QString debtId, AppLanguage language) {
    auto repo = container_->read(receiptsRepositoryProvider);
    co_return co_await repo->statementPdf(std::move(debtId), language);
}

const fw::Provider<std::shared_ptr<PdfActions>> pdfActionsProvider(
    "pdfActionsProvider", [](fw::Ref& ref) { return std::make_shared<PdfActions>(ref.container()); });

// Returns the number of pages drawn: 0 if painting cannot begin, fewer than the document has if
// the device refuses a new page.
int SystemPdfOutput::renderPages(QPdfDocument& document, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const QRect target = painter.viewport();
    int drawn = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        // The device already starts on its first page, so three pages need two newPage calls.
        if (page > 0 && !device.newPage()) break;
        const QImage image = document.render(page, target.size());
        painter.drawImage(target, image);
        ++drawn;
    }
    painter.end();
    return drawn;
}

QCoro::Task<void> SystemPdfOutput::print(QByteArray pdf, QString documentName) {
    // The document reads from this buffer without owning it. Declared first, the buffer is
    // destroyed last.
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(pdf);
    buffer->open(QIODevice::ReadOnly);
    auto document = std::make_shared<QPdfDocument>();
    document->load(buffer.get());
    if (document->status() != QPdfDocument::Status::Ready) throw FileSystemError("The PDF cannot be read");
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(safeFileName(documentName));
    // Not deleted on close: the awaited signal arrives queued, and a dialog deleted first would drop it (the
    // print would never end).
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The QPointer is null if the dialog was destroyed in the meantime.
    if (dialog) dialog->deleteLater();
    // Cancelling is a normal end, not an error: nothing is drawn and the caller isn't told.
    if (result != QDialog::Accepted) co_return;
    renderPages(*document, *printer);
}

const fw::Provider<std::shared_ptr<PdfOutput>> pdfOutputProvider(
    "pdfOutputProvider", [](fw::Ref&) -> std::shared_ptr<PdfOutput> { return std::make_shared<SystemPdfOutput>(); });
