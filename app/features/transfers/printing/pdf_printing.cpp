/*
 * Shows the system print dialog for a PDF held in memory and paints its pages on the printer set
 * up there. print() returns a future at once; the rest happens in the dialog's finished handler,
 * which calls renderPdfPages and then settles the promise. kivoraPdfPrinting hands out one shared
 * instance under an unmangled C name.
 */
#include "app/features/transfers/application/pdf_printing.h"
#include "app/features/transfers/printing/pdf_pages.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPromise>
#include <memory>

// Returns the number of pages drawn: 0 when the device can't be painted on, fewer than pageCount()
// when a new page is refused midway.
int renderPdfPages(QPdfDocument& document, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const QRect target = painter.viewport();
    int drawn = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        // The device already stands on its first page when painting begins, so a 3-page document
        // asks for a new page twice. Asking before page 0 would put out a blank sheet first.
        if (page > 0 && !device.newPage()) break;
        const QImage image = document.render(page, target.size());
        painter.drawImage(target, image);
        ++drawn;
    }
    painter.end();
    return drawn;
}

namespace {

class SystemPdfPrinting : public PdfPrinting {
public:
    QFuture<bool> print(const QByteArray& pdf, const QString& documentName) override {
        auto promise = std::make_shared<QPromise<bool>>();
        QFuture<bool> future = promise->future();
        promise->start();
        auto buffer = std::make_shared<QBuffer>();
        buffer->setData(pdf);
        buffer->open(QIODevice::ReadOnly);
        auto document = std::make_shared<QPdfDocument>();
        document->load(buffer.get());
        // A QBuffer is random access, so load() has finished by now and the status is final.
        if (document->status() != QPdfDocument::Status::Ready) {
            promise->addResult(false);
            promise->finish();
            return future;
        }
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(documentName);
        // Not deleted on close: it goes once the print is over.
        QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get());
        dialog->setWindowModality(Qt::WindowModal);
        // After print() returns, these captures keep the buffer, document, printer and promise
        // alive. The document reads the buffer and the dialog uses the printer through raw
        // pointers, so dropping either capture would leave one dangling.
        QObject::connect(dialog.data(), &QDialog::finished, dialog.data(),
                         [dialog, promise, buffer, document, printer](int result) {
                             if (result == QDialog::Accepted) renderPdfPages(*document, *printer);
                             promise->addResult(true);
                             promise->finish();
                             if (dialog) dialog->deleteLater();
                         });
        dialog->open();
        return future;
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT PdfPrinting* kivoraPdfPrinting() {
    // Lives until the process ends; callers must not delete it.
    static SystemPdfPrinting printing;
    return &printing;
}
