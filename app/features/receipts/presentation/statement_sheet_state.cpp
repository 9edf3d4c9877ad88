/*
 * Holds the statement sheet's debt id, PDF language and busy flag, and runs one output at a time.
 * print, share and save all lead to output(), which detaches outputTask; that one fixes the id and
 * language, then leaves download, dialog and messages to runPdfOutput.
 */
#include "statement_sheet_state.h"

#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/l10n/l10n_context.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "app/features/receipts/application/pdf_actions.h"
#include "app/features/receipts/presentation/pdf_options.h"
#include "app/features/receipts/presentation/pdf_output_flow.h"
#include "framework/async/detach.h"

#include <QPointer>

const QmlFile kStatementSheet("Receipts", "StatementSheet.qml");

QUrl statementSheetUrl() { return kStatementSheet; }

StatementSheetState::StatementSheetState(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &StatementSheetState::changed);
}

void StatementSheetState::setDebtId(const QString& id) {
    if (id == debtId_) return;
    debtId_ = id;
    emit changed();
}

QString StatementSheetState::language() const {
    // Until a language is chosen here, this follows the app's language.
    return languageCode(chosen_.value_or(appLanguageFromCode(l10n().localeName())));
}

void StatementSheetState::setLanguage(const QString& code) {
    if (const auto l = pdfLanguageFromCode(code)) {
        chosen_ = l;
        emit changed();
    }
}

void StatementSheetState::output(PdfOutputKind kind) {
    fw::detach(outputTask(kind), "[kivora.receipts] statement output");
}

QCoro::Task<void> StatementSheetState::outputTask(PdfOutputKind kind) {
    // Falls back to a lookup from this object when the view model has no container of its own.
    fw::ProviderContainer* c = container() ? container() : containerFor(this);
    if (busy_ || debtId_.isEmpty() || !c) co_return;
    const AppLanguage language = chosen_.value_or(appLanguageFromCode(l10n().localeName()));
    busy_ = true;
    emit changed();
    QPointer<StatementSheetState> self(this);
    auto actions = c->read(pdfActionsProvider);
    // Id and language are captured by value, so a change during the download applies to the next
    // output only.
    PdfFetch fetch = [actions, id = debtId_, language]() { return actions->statement(id, language); };
    co_await runPdfOutput(QPointer<QObject>(this), c, std::move(fetch), QStringLiteral("statement.pdf"), kind);
    // The sheet may be gone after the wait; busy_ is reset only on a living object.
    if (!self) co_return;
    busy_ = false;
    emit changed();
}
