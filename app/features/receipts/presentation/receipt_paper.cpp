/*
 * Turns a Receipt into the finished texts of the paper, so the view only lays them out.
 * receiptPaperContent fills the blocks from heading to footer, choosing labels by the kind of
 * payment and formatting dates and money for the language. It keeps no state, and it throws when
 * the amendment time cannot be read, so callers must be ready for that.
 */
#include "receipt_paper.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"
#include "app/core/money/currency.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"

#include <cmath>

QString ReceiptPaperContent::currencyCode() const { return amount.currency.code(); }

ReceiptPaperContent receiptPaperContent(const Receipt& r, const AppLocalizations& l10n, AppLanguage language) {
    ReceiptPaperContent c;
    c.heading = r.isDownPayment ? l10n.receiptsTexts().receiptDownPayment() : l10n.receiptsTexts().receiptHeading();
    c.number = r.receiptNumber;
    c.qrPayload = r.qrPayload;
    // amendedAt() throws DecodeError on a text that is no timestamp, which ends the whole build;
    // without an amendment the pill stays empty.
    if (const auto amended = r.amendedAt())
        c.amendedPill = l10n.receiptsTexts().receiptAmended(DateL10n::fullDate(baghdadDate(*amended)));

    const Money paid = r.paidAmount.value_or(r.amount);
    // Three shapes: only a discount, only a payment, or both. With paidAmount 40000 and discount()
    // 10000, and not forgive-only, the amount is 40000 and the discount goes on its own line.
    if (r.isForgiveOnly()) {
        c.amountLabel = l10n.receiptsTexts().fieldDiscount();
        c.amount = r.discount();
    } else if (!r.hasDiscount()) {
        c.amountLabel = l10n.receiptsTexts().fieldAmount();
        c.amount = paid;
    } else {
        c.amountLabel = l10n.wizardTexts().fieldPaidAmount();
        c.amount = paid;
        c.discountLine = l10n.reportsTexts().discountLine(r.discount().display(language, true));
    }

    c.rows.append({l10n.receiptsTexts().receiptFrom(), r.payer.name, true});
    c.rows.append({l10n.receiptsTexts().receiptTo(), r.receiver.name, true});
    c.rows.append({l10n.detailTexts().fieldDebt(), r.debt.title, false});
    c.rows.append({l10n.entriesTexts().fieldMoneyMovedOn(), DateL10n::fullDate(r.occurredAt), false});
    if (r.confirmedAt) {
        QString value = DateL10n::fullDate(baghdadDate(*r.confirmedAt));
        // The confirmer's name is shown only behind a confirmation date; without confirmedAt the
        // row is left out, even if confirmedBy is set.
        if (r.confirmedBy) value += partSeparator() + r.confirmedBy->name;
        c.rows.append({l10n.receiptsTexts().receiptConfirmed(), value, false});
    }
    const QString left = r.remainingAfter.amount.display(language);
    QString remaining;
    // The direction picks whose name goes with the remaining amount; when settled up the amount is
    // not shown.
    switch (r.remainingAfter.direction) {
    case RemainingDirection::payerOwes: remaining = l10n.frameTexts().receiptStillOwes(r.payer.name, left); break;
    case RemainingDirection::receiverOwes: remaining = l10n.frameTexts().receiptStillOwes(r.receiver.name, left); break;
    default: remaining = l10n.receiptsTexts().directionSettledUp(); break;
    }
    c.rows.append({l10n.receiptsTexts().receiptRemaining(), remaining, true});

    if (!r.allocation.isEmpty()) {
        c.allocationCaption = l10n.receiptsTexts().receiptAllocation();
        for (const ReceiptAllocation& a : r.allocation) {
            // Without a due date the installment text gets an empty string in its place.
            const QString due = a.dueDate ? displayDigits(isolateLtr(isoDate(*a.dueDate))) : QString();
            c.allocations.append(
                {l10n.receiptsTexts().receiptInstallment(int(a.seq), due), a.amount.display(language), false});
        }
    }
    if (r.note && !r.note->isEmpty()) c.rows.append({l10n.wizardTexts().fieldNote(), *r.note, false});
    c.footer = l10n.receiptsTexts().receiptFooter();
    return c;
}

// A width of 100 gives 12 dashes (12.5 rounded down), 8 gives 1, and 7.9 or a negative width gives
// 0.
int dashCount(qreal width) { return width < 8 ? 0 : int(std::floor(width / 8)); }
