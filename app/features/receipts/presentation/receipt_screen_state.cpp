/*
 * Derives what the receipt screen shows from providers, and keeps only the ids, the chosen
 * language and the busy flag itself. An entry id arrives from the page or from QML, follow()
 * watches its receipt, and each update emits the one changed signal, on which the getters are read
 * again. The getters go through receipt() and failure(), so appearance, paper and error texts
 * agree. Output runs as a detached task guarded by busy_.
 */
#include "receipt_screen_state.h"

#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/l10n/l10n_context.h"
#include "app/core/widgets/error_state.h"
#include "app/features/receipts/application/pdf_actions.h"
#include "app/features/receipts/application/receipts_providers.h"
#include "app/features/receipts/presentation/pdf_options.h"
#include "app/features/receipts/presentation/pdf_output_flow.h"
#include "framework/async/detach.h"
#include "framework/ui/page_context.h"

#include <QPointer>

ReceiptScreenState::ReceiptScreenState(QObject* parent) : L10nViewModel(parent) {
    // Labels, dates and the default PDF language depend on the app's language, so new texts
    // refresh every property.
    connect(this, &L10nViewModel::textsChanged, this, &ReceiptScreenState::changed);
}

void ReceiptScreenState::setEntryId(const QString& id) {
    if (id == entryId_) return;
    entryId_ = id;
    // Does nothing until the container is there; onContainerReady then calls follow() again, so id
    // and container may come in either order.
    follow();
    emit changed();
}

void ReceiptScreenState::onPageSet() {
    if (auto* p = page())
        if (const auto id = p->state().param(QStringLiteral("entryId"))) setEntryId(*id);
}

void ReceiptScreenState::onContainerReady() {
    watch(receiptFormatProvider, [this] { emit changed(); });
    follow();
    emit changed();
}

void ReceiptScreenState::follow() {
    // followed_ is the id already being watched; the comparison keeps a second call from watching
    // the same receipt twice.
    if (!container() || entryId_.isEmpty() || followed_ == entryId_) return;
    followed_ = entryId_;
    watch("receipt", receiptProvider(entryId_), [this] { emit changed(); });
}

std::optional<Receipt> ReceiptScreenState::receipt() const {
    if (!container() || followed_.isEmpty()) return std::nullopt;
    const auto value = container()->read(receiptProvider(followed_));
    if (!value.hasValue()) return std::nullopt;
    return value.value();
}

std::exception_ptr ReceiptScreenState::failure() const {
    // The paper is built here only to see whether it throws; the result is dropped. A receipt at
    // hand that draws well hides a failed reload.
    if (const auto r = receipt()) {
        try {
            receiptPaperContent(*r, l10n(), appLanguageFromCode(l10n().localeName()));
            return {};
        } catch (...) { return std::current_exception(); }
    }
    if (!container() || followed_.isEmpty()) return {};
    const auto value = container()->read(receiptProvider(followed_));
    // While a retry is loading, the old error is not reported, so the screen goes back to the
    // placeholder.
    return value.hasError() && !value.isLoading() ? value.error() : std::exception_ptr();
}

ReceiptScreenState::Appearance ReceiptScreenState::appearance() const {
    // Asked before receipt(), since a receipt that cannot be drawn is also at hand and would
    // otherwise count as Loaded.
    if (failure()) return Failed;
    return receipt() ? Loaded : Loading;
}

ReceiptPaperContent ReceiptScreenState::paper() const {
    const auto r = receipt();
    if (!r) return {};
    try {
        return receiptPaperContent(*r, l10n(), appLanguageFromCode(l10n().localeName()));
    } catch (...) {
        // failure() shows the error view instead.
        return {};
    }
}

QString ReceiptScreenState::format() const {
    // Before the container is there, a4 stands in for the stored format.
    return container() ? wireText(container()->read(receiptFormatProvider)) : wireText(ReceiptFormat::a4);
}

int ReceiptScreenState::paperWidth() const { return format() == wireText(ReceiptFormat::roll) ? 300 : 520; }

QString ReceiptScreenState::language() const {
    return languageCode(chosen_.value_or(appLanguageFromCode(l10n().localeName())));
}

QString ReceiptScreenState::errorTitle() const {
    const auto error = failure();
    return error ? errorStateText(error, l10n()).title : QString();
}
QString ReceiptScreenState::errorMessage() const {
    const auto error = failure();
    return error ? errorStateText(error, l10n()).message : QString();
}
bool ReceiptScreenState::errorOffline() const {
    const auto error = failure();
    return error && errorStateText(error, l10n()).offline;
}

void ReceiptScreenState::setFormat(const QString& wire) {
    // No changed is emitted here: the watch on receiptFormatProvider does that.
    if (auto* c = container()) c->read(receiptFormatProvider.notifier())->set(receiptFormatFromApi(wire));
}

void ReceiptScreenState::setLanguage(const QString& code) {
    // An unknown code leaves the earlier choice as it was.
    if (const auto l = pdfLanguageFromCode(code)) {
        chosen_ = l;
        emit changed();
    }
}

void ReceiptScreenState::retry() {
    if (auto* c = container(); c && !followed_.isEmpty()) c->invalidate(receiptProvider(followed_));
}

void ReceiptScreenState::output(PdfOutputKind kind) {
    fw::detach(outputTask(kind), "[kivora.receipts] receipt output");
}

QCoro::Task<void> ReceiptScreenState::outputTask(PdfOutputKind kind) {
    const auto r = receipt();
    fw::ProviderContainer* c = container();
    // Nothing suspends between this test and setting busy_, so a second tap during an output ends
    // here.
    if (busy_ || !r || !c) co_return;
    // Read once: a change meanwhile applies to the next output.
    const AppLanguage language = chosen_.value_or(appLanguageFromCode(l10n().localeName()));
    const ReceiptFormat format = c->read(receiptFormatProvider);
    busy_ = true;
    emit changed();
    QPointer<ReceiptScreenState> self(this);
    auto actions = c->read(pdfActionsProvider);
    // The fetch owns a copy of the receipt, so a reload during the download does not alter what is
    // printed.
    PdfFetch fetch = [actions, r = *r, format, language]() { return actions->receipt(r, format, language); };
    co_await runPdfOutput(QPointer<QObject>(this), c, std::move(fetch), r->receiptNumber + QStringLiteral(".pdf"),
                          kind);
    // The screen may be closed during the output; its members must not be touched then.
    if (!self) co_return;
    busy_ = false;
    emit changed();
}
