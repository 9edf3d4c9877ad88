/*
 * Turns an entry into what the entry views show: its sentence, its status label, its amounts and
 * the badge of its money flow. The functions work from their arguments alone and keep no state, so
 * after a change of language or theme a new call is enough. Colour pairs come from the theme
 * passed in, and neutralTone() is shared by the withdrawn, deleted and muted cases.
 */
#include "app/features/debt_detail/presentation/widgets/entry_widgets.h"

#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/theme/generated/icon.h"

namespace {

// Picks the wording of a forgive-only entry: confirmed and deleted ones read as forgiven, while
// pending, rejected and withdrawn ones read as a discount that was asked for.
bool counted(EntryStatus s) { return s == EntryStatus::confirmed || s == EntryStatus::deleted; }

}  // namespace

QString entrySentence(const AppLocalizations& l10n, const Entry& entry, const QString& name) {
    // These two come first because their sentences take no name and do not depend on direction,
    // kind or status.
    if (entry.isPrincipal) return l10n.detailTexts().entryPrincipal();
    if (entry.isDownPayment) return l10n.reportsTexts().entryDownPayment();
    const bool incoming = entry.direction == MoneyFlow::incoming;
    if (entry.isForgiveOnly()) {
        // The subject swaps here: an incoming forgiveness is one you gave, but until it counts it
        // is one they asked for.
        if (counted(entry.status))
            return incoming ? l10n.detailTexts().entryYouForgave(name) : l10n.frameTexts().entryTheyForgave(name);
        return incoming ? l10n.detailTexts().entryTheyAskedDiscount(name)
                        : l10n.detailTexts().entryYouAskedDiscount(name);
    }
    if (entry.kind == EntryKind::payment)
        return incoming ? l10n.detailTexts().entryTheyPaid(name) : l10n.detailTexts().entryYouPaid(name);
    return incoming ? l10n.frameTexts().entryTheyGave(name) : l10n.detailTexts().entryYouGave(name);
}

Tone neutralTone(const ThemeData& theme) { return {theme.scheme.surfaceContainerHigh, theme.scheme.onSurfaceVariant}; }

EntryStatusInfo entryStatusInfo(const AppLocalizations& l10n, const ThemeData& theme, EntryStatus status) {
    const KivoraColors& k = theme.colors;
    switch (status) {
    case EntryStatus::pending: return {l10n.detailTexts().entryPending(), {k.warningContainer, k.onWarningContainer}};
    case EntryStatus::confirmed:
        return {l10n.detailTexts().entryConfirmed(), {k.positiveContainer, k.onPositiveContainer}};
    case EntryStatus::rejected:
        return {l10n.detailTexts().entryRejected(), {k.negativeContainer, k.onNegativeContainer}};
    case EntryStatus::withdrawn: return {l10n.detailTexts().entryWithdrawn(), neutralTone(theme)};
    case EntryStatus::deleted: return {l10n.reportsTexts().badgeDeleted(), neutralTone(theme)};
    }
    // Reached only by a value outside the cases above; the label is then empty and both colours
    // are invalid.
    return {};
}

EntryAmountParts entryAmountParts(const AppLocalizations& l10n, AppLanguage language, const Entry& entry) {
    EntryAmountParts parts;
    const bool forgiveOnly = entry.isForgiveOnly();
    const Money discount = entry.discount();
    // A forgive-only entry has its discount as the main amount, so the line below is left out
    // rather than give the same figure twice. With 5000 paid and a discount of 250, main is 5000
    // and the line shows 250.
    parts.main = forgiveOnly ? discount : entry.paidAmount.value_or(entry.amount);
    if (!forgiveOnly && discount.amount >= 1)
        parts.discountLine = l10n.reportsTexts().discountLine(discount.display(language, true));
    return parts;
}

Tone flowTone(const ThemeData& theme, MoneyFlow direction, bool muted) {
    if (muted) return neutralTone(theme);
    const KivoraColors& k = theme.colors;
    return direction == MoneyFlow::incoming ? Tone{k.positiveContainer, k.onPositiveContainer}
                                            : Tone{k.negativeContainer, k.onNegativeContainer};
}

QString flowGlyph(MoneyFlow direction) {
    return Icon::text(direction == MoneyFlow::incoming ? Icon::ArrowBottomLeftThick : Icon::ArrowTopRightThick);
}
