/*
 * A refused debt command is classified into a kind, and the kind picks a toast or one of two QML
 * sheets. The user's own limit goes through PlanLimitInfo, read from the error's meta, to a
 * message handed to the sheet as a property; the other party's sheet gets no data. The coroutines
 * await the sheets they open, so a caller that awaits them continues only after the sheet has
 * closed.
 */
#include "app/core/debts/qml/debt_feedback.h"

#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/network/json_reader.h"
#include "app/core/widgets/feedback.h"

#include <QPointer>

namespace {

// The trailing slash is required, as file names are appended directly.
const QString kSheets = QStringLiteral("qrc:/qt/qml/Kivora/DebtKernel/");

}  // namespace

QUrl lendingLimitSheetUrl() { return QUrl(kSheets + QStringLiteral("LendingLimitSheet.qml")); }
QUrl otherLendingLimitSheetUrl() { return QUrl(kSheets + QStringLiteral("OtherLendingLimitSheet.qml")); }

int rateLimitSeconds(const ApiException& error) {
    if (const auto& after = error.retryAfter()) return int(after->count());
    return 60;
}

// The test is for presence, not for a nonzero value: 0 used of 5 is still worded with its numbers,
// while a limit of 5 with no used count gets the unknown wording.
QString lendingLimitMessage(const AppLocalizations& l10n, const PlanLimitInfo& info) {
    if (info.used && info.limit)
        return l10n.entriesTexts().lendingLimitBody(int(*info.used), int(*info.limit),
                                                    planDisplayName(l10n, info.plan));
    return l10n.entriesTexts().lendingLimitBodyUnknown();
}

// info is taken by value, so the coroutine's frame owns a copy and doesn't depend on the caller's
// object.
QCoro::Task<void> showLendingLimitSheet(QObject* context, PlanLimitInfo info) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    co_await showAppSheet<bool>(context, lendingLimitSheetUrl(),
                                QVariantMap{{QStringLiteral("message"), lendingLimitMessage(*l10n, info)}});
}

QCoro::Task<void> showOtherLendingLimitSheet(QObject* context) {
    if (!context) co_return;
    co_await showAppSheet<bool>(context, otherLendingLimitSheetUrl());
}

QCoro::Task<void> presentDebtError(QObject* context, ApiException error) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    // Played before the switch, so each kind of refusal is felt, whether a toast or a sheet
    // follows.
    playHaptic(context, fw::HapticKind::heavy);
    switch (classifyDebtError(error)) {
    case DebtErrorKind::changed: Toast::show(context, l10n->entriesTexts().debtChangedCheckAgain()); break;
    case DebtErrorKind::limit: {
        PlanLimitInfo info;
        try {
            // If this throws, the assignment is skipped and info stays as default-constructed; the
            // sheet still opens.
            info = PlanLimitInfo::fromMeta(error.meta());
        } catch (const DecodeError&) {
            // A mistyped meta value counts as absent: the sheet says the places are all in use.
        }
        co_await showLendingLimitSheet(context, info);
        break;
    }
    case DebtErrorKind::otherLimit: co_await showOtherLendingLimitSheet(context); break;
    case DebtErrorKind::notFound: Toast::error(context, l10n->entriesTexts().debtNotFound()); break;
    case DebtErrorKind::changeFailed: Toast::error(context, failureText(*l10n, error)); break;
    case DebtErrorKind::rateLimited: Toast::show(context, l10n->reportsTexts().pdfWait(rateLimitSeconds(error))); break;
    case DebtErrorKind::readOnly:
    case DebtErrorKind::amountTooHigh:
    case DebtErrorKind::scheduleMismatch:
    case DebtErrorKind::scheduleOutdated:
    case DebtErrorKind::notFriends:
    // These kinds have no wording of their own here. Toast::failure takes an exception_ptr, so the
    // error is wrapped in one without being thrown.
    case DebtErrorKind::other: Toast::failure(context, std::make_exception_ptr(error)); break;
    }
}
