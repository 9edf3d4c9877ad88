/*
 * Fetches the PDF bytes, hands them to the printer, the file share or the save dialog, and then
 * reports the outcome to the owner. Failures are first recorded in locals and shown only after the
 * try block, in one place for the three kinds. The owner is a QPointer because it may go away
 * during any of the waits.
 */
#include "pdf_output_flow.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/refusal_presenter.h"
#include "app/features/receipts/application/pdf_actions.h"
#include "framework/platform/file_saver.h"
#include "framework/platform/file_share.h"
#include "framework/ui/keyboard_return.h"

#include <QDebug>
#include <QDir>
#include <optional>

QCoro::Task<void> runPdfOutput(QPointer<QObject> owner, fw::ProviderContainer* container, PdfFetch fetch,
                               QString fileName, PdfOutputKind kind) {
    // C++ allows no co_await inside a catch handler, so the refusal is copied here and presented
    // after it.
    std::optional<ApiException> refused;
    std::optional<QString> saved;
    bool failed = false;
    std::optional<fw::KeyboardReturn> keyboard;  // taken just before a dialog opens
    try {
        const QByteArray bytes = co_await fetch();
        if (kind != PdfOutputKind::share) keyboard.emplace();
        switch (kind) {
        case PdfOutputKind::print: co_await container->read(pdfOutputProvider)->print(bytes, fileName); break;
        case PdfOutputKind::share:
            co_await container->read(fw::fileShareProvider)
                ->share(bytes, safeFileName(fileName), QStringLiteral("application/pdf"));
            break;
        case PdfOutputKind::save: {
            // The owner may be gone once the bytes arrive; the save then still runs, with an empty
            // filter.
            const QString filter = owner ? catalogFor(owner)->receiptsTexts().pdfSaveFilter() : QString();
            saved = co_await container->read(fw::fileSaverProvider)->save(bytes, safeFileName(fileName), filter);
            break;
        }
        }
    } catch (const ApiException& e) { refused = e; } catch (const std::exception& e) {
        qWarning().noquote() << "[kivora.receipts] PDF output failed:" << e.what();
        failed = true;
    }
    // Reached after success and failure alike, and before the owner test, so the keyboard is given
    // back even without an owner.
    if (keyboard) keyboard->giveBack();
    if (!owner) co_return;
    if (refused) co_await presentRefusal(owner, *refused);
    else if (failed) Toast::error(owner, catalogFor(owner)->frameTexts().errorUnknown());
    else if (saved)
        Toast::success(owner,
                       catalogFor(owner)->receiptsTexts().pdfSavedTo(isolateLtr(QDir::toNativeSeparators(*saved))));
}
