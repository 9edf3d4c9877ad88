/*
 * Fetches a PDF, hands it to the printer or the share sheet, and reports a failure on the owner's
 * screen. Failures are first noted in locals and shown after the try block, once the owner is
 * known to be still there. An owner that goes away meanwhile does not stop the output, only the
 * message.
 */
#include "pdf_output_flow.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/network/api_exception.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/refusal_presenter.h"
#include "app/features/transfers/application/pdf_actions.h"
#include "framework/platform/file_share.h"

#include <QDebug>
#include <optional>

QCoro::Task<void> runPdfOutput(QPointer<QObject> owner, fw::ProviderContainer* container, PdfFetch fetch,
                               QString fileName, bool print) {
    // co_await is not allowed inside a catch handler, so the handlers only record what happened
    // and presentRefusal is awaited further down.
    std::optional<ApiException> refused;
    bool failed = false;
    try {
        const QByteArray bytes = co_await fetch();
        if (print) {
            co_await container->read(pdfOutputProvider)->print(bytes, fileName);
        } else {
            co_await container->read(fw::fileShareProvider)->share(bytes, safeFileName(fileName), QStringLiteral("application/pdf"));
        }
    } catch (const ApiException& e) {
        refused = e;
    } catch (const std::exception& e) {
        qWarning().noquote() << "[kivora.receipts] PDF output failed:" << e.what();
        failed = true;
    }
    // The owner may have been destroyed during either wait above, so it is checked before anything
    // is shown on it.
    if (!owner) co_return;
    if (refused) co_await presentRefusal(owner, *refused);
    else if (failed) Toast::error(owner, catalogFor(owner)->errorUnknown());
}
