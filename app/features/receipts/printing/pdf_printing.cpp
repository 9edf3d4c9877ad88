/*
 * Prints PDF bytes through the system print dialog and gives the outcome as a future. print()
 * loads the document, proposes a paper size and opens the dialog without blocking; when the dialog
 * finishes, renderPdfPages draws the pages and the promise is fulfilled. Buffer, document and
 * printer are shared with that handler, which keeps them alive after print() has returned.
 */
#include "app/features/receipts/application/pdf_printing.h"
#include "app/features/receipts/printing/pdf_pages.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPromise>
#include <QWindow>
#include <memory>

int renderPdfPages(QPdfDocument& document, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const QRect target = painter.viewport();
    // Bands of at most this many pixels: a whole A4 page at 1200 dpi is some 140 million.
    constexpr qint64 kBandPixels = 16LL * 1024 * 1024;
    int drawn = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QSizeF points = document.pagePointSize(page);
        // A page without a size is skipped and not counted, so it leaves no blank sheet.
        if (points.isEmpty()) continue;
        // The device already starts on a first page, so a new one is asked for only after a drawn
        // page; if that fails, the count so far is returned.
        if (drawn > 0 && !device.newPage()) break;
        // The page's own shape, as wide as the printable width (or as high as the printable height), top-centred.
        const QSizeF fitted = points.scaled(QSizeF(target.size()), Qt::KeepAspectRatio);
        const QSize full(qMax(1, qRound(fitted.width())), qMax(1, qRound(fitted.height())));
        const int left = target.left() + (target.width() - full.width()) / 2;
        // At 9921 by 14031 pixels, 16777216 / 9921 gives bands of 1691 rows: eight full ones and a
        // last of 503. The lower bound of 1 keeps the loop moving on extremely wide pages.
        const int bandHeight = int(qBound<qint64>(qint64(1), kBandPixels / full.width(), qint64(full.height())));
        for (int top = 0; top < full.height(); top += bandHeight) {
            const QRect band(0, top, full.width(), qMin(bandHeight, full.height() - top));
            QPdfDocumentRenderOptions options;
            options.setScaledSize(full);
            // The clip is in pixels of the scaled page, so each band is rendered at full
            // resolution without holding the whole page in memory.
            options.setScaledClipRect(band);
            const QImage image = document.render(page, band.size(), options);
            painter.drawImage(QPoint(left, target.top() + top), image);
        }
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
        // The document reads from the buffer rather than copying it, so the buffer must stay open
        // and alive as long as the document is used.
        document->load(buffer.get());
        if (document->status() != QPdfDocument::Status::Ready) {
            promise->addResult(false);
            promise->finish();
            return future;
        }
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(documentName);
        // The first page's size is proposed: an 80 mm receipt asks for its own paper.
        const QSizeF first = document->pagePointSize(0);
        if (!first.isEmpty()) {
            printer->setPageSize(QPageSize(first, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
            printer->setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
        }
        // Not deleted on close: it goes once the print is over.
        QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get());
        dialog->setWindowModality(Qt::WindowModal);
        // Forces the native window into being; without it windowHandle() could be null and the
        // dialog would get no parent window.
        dialog->winId();
        if (QWindow* parent = QGuiApplication::focusWindow(); parent && dialog->windowHandle())
            dialog->windowHandle()->setTransientParent(parent);
        QObject::connect(dialog.data(), &QDialog::finished, dialog.data(),
                         [dialog, promise, buffer, document, printer](int result) {
                             // An accepted dialog that drew no page failed.
                             const bool ok = result != QDialog::Accepted || renderPdfPages(*document, *printer) > 0;
                             // A cancelled dialog gives true without drawing, so cancelling does
                             // not count as a failure.
                             promise->addResult(ok);
                             promise->finish();
                             if (dialog) dialog->deleteLater();
                         });
        // open() returns at once; the future is finished later, by the handler above.
        dialog->open();
        return future;
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT PdfPrinting* kivoraPdfPrinting() {
    // One object for the life of the library; the caller gets a plain pointer and must not delete
    // it.
    static SystemPdfPrinting printing;
    return &printing;
}
