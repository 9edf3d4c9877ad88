#pragma once
// Answering a new debt: accept (with auto-accept on an open account) or reject it, cancel one's own, turn
// auto-accept on or off, and the optional reason before a rejection. Each asks first in a sheet, closes it, and
// only then sends; a refusal goes to the debt-error presenter through the opener's context.
#include "app/core/l10n/app_language.h"
#include "app/core/records/debt_models.h"
#include "app/features/debt_detail/presentation/record_entry_sheet.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

// Accept or reject; ends when the flow ends. Nothing is sent after a dismissal or once the context is gone.
QCoro::Task<void> answerDebt(QObject* context, bool accept, Debt debt);
QCoro::Task<void> cancelDebt(QObject* context, Debt debt);
// Flips the user's own auto-accept; turning it on asks first.
QCoro::Task<void> toggleAutoAccept(QObject* context, Debt debt);
// The reason, trimmed (empty is an answer); none when cancelled or dismissed.
QCoro::Task<std::optional<QString>> askRejectReason(QObject* context, std::optional<QString> title = std::nullopt,
                                                    std::optional<QString> body = std::nullopt);

// The accept sheet's message by type and side.
QString acceptDebtMessage(const AppLocalizations& l10n, const Debt& debt);
// "@username" left to right when the person has one, else the name first-strong isolated.
QString autoAcceptWho(const PublicUser& user);

struct SummaryLine {
    QString label;
    QString value;
    bool operator==(const SummaryLine&) const = default;
};
QList<SummaryLine> debtSummaryRows(const AppLocalizations& l10n, AppLanguage language, const Debt& debt);
// The summary card's properties: title, typeLabel, typeGlyph, principal ("" without), labels, values.
QVariantMap debtSummaryProperties(const AppLocalizations& l10n, AppLanguage language, const Debt& debt);

QUrl acceptDebtSheetUrl();
QUrl rejectReasonSheetUrl();

// Answering a waiting entry: accept (through its summary sheet) or reject with an optional reason; withdrawing
// one's own. Each closes its sheet before it sends; a refusal goes to the debt-error presenter.
enum class EntryAnswer { confirm, reject };
// preselect reject goes straight to the reason.
QCoro::Task<void> answerEntry(QObject* context, QString debtId, Entry entry, QString name,
                              std::optional<EntryAnswer> preselect = std::nullopt);
QCoro::Task<void> withdrawEntry(QObject* context, QString debtId, Entry entry);
// The summary card's properties: sentence, flow badge, amount, discount line, labels and values.
QVariantMap entrySummaryProperties(const AppLocalizations& l10n, AppLanguage language, const Entry& entry,
                                   const QString& name);
QUrl entrySummarySheetUrl();
QUrl entryMenuSheetUrl();
