/*
 * Turns a debt into the texts, colours and rows that its header and info card draw. The functions
 * keep no state, so the same debt, catalog, language and theme give the same result. Status
 * decides most branches: it picks the hero wording, whether there is a progress value, and whether
 * notes or a due box appear. Some results feed others: the open account note tests the progress
 * value, and the due box takes one of its lines from the next due text.
 */
#include "app/features/debt_detail/presentation/widgets/debt_header.h"

#include "app/core/debts/domain/debt_logic.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/money/amount_words.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/emphasis.h"

namespace {

QString marker() { return QString(QChar(kEmphasisMarker)); }

}  // namespace

HeroSentence heroSentence(const AppLocalizations& l10n, AppLanguage language, const ThemeData& theme,
                          const Debt& debt) {
    const bool pending = debt.status == DebtStatus::pending;
    // A pending debt speaks of its principal, which may be absent; the plain sentence at the end
    // then takes over. Otherwise the remaining balance is used and is always set.
    const std::optional<Money> amount = pending ? debt.principal : std::optional<Money>(debt.balance.remaining);
    // A rejected, cancelled or deleted debt owes nothing: its last balance ("owes you 15,000") or an empty one
    // ("You owe $0.00") would read as money still due. It reads by role as its list card does, beside its chip.
    const bool counts = pending || debt.status == DebtStatus::active || debt.status == DebtStatus::settled;
    // A pending debt passes whatever its balance direction, while an active or settled one needs a
    // balance that is not settled up.
    const bool owedSentence = counts && (debt.balance.direction != BalanceDirection::settledUp || pending);
    const QString name = isolate(debt.otherParty.name);
    const QString badge = debt.otherParty.isBusiness() ? name : QString();
    if (owedSentence && amount) {
        const bool iOwe = debtDirection(debt) == BalanceDirection::iOweThem;
        const QString m = marker();
        HeroSentence out;
        out.sentence =
            pending ? (iOwe ? l10n.detailTexts().heroYouWillOwe(name, m) : l10n.detailTexts().heroWillOweYou(name, m))
                    : (iOwe ? l10n.detailTexts().heroYouOwe(name, m) : l10n.detailTexts().heroOwesYou(name, m));
        // The amount stays out of the sentence, which holds the marker in its place, so the view
        // can style the amount separately.
        out.value = spokenMoney(l10n, *amount, language);
        out.emphasised = true;
        // A pending or settled debt leaves the colour invalid, which means the normal text colour.
        if (debt.status == DebtStatus::active) out.valueColor = debtDirectionColor(theme, debt);
        out.badgeName = badge;
        return out;
    }
    return HeroSentence{debtDirectionSentence(l10n, debt), QString(), false, QColor(), badge};
}

std::optional<double> progressValue(const Debt& debt) {
    // A settled debt is full without looking at its balance. An empty result means no progress to
    // show, and showsOpenAccountNote depends on it.
    if (debt.status == DebtStatus::settled) return 1.0;
    if (debt.status == DebtStatus::active) return debt.progress();
    return std::nullopt;
}

QString progressCaption(const AppLocalizations& l10n, AppLanguage language, const Debt& debt) {
    // Installment debts count paid installments, for example 3 of 12. Without a summary they fall
    // back to money repaid, measured against the principal or, if there is none, the total lent.
    if (debt.type == DebtType::installment && debt.installmentsSummary)
        return l10n.frameTexts().installmentsPaid(int(debt.installmentsSummary->paidCount),
                                                  int(debt.installmentsSummary->totalCount));
    return paidBackCaption(l10n, language, debt.balance.totalRepaid, debt.principal.value_or(debt.balance.totalLent));
}

bool showsOpenAccountNote(const Debt& debt) {
    return debt.status == DebtStatus::active && debt.type == DebtType::open && !progressValue(debt);
}

bool showsPendingNote(const Debt& debt) {
    // The two sides are added, so one is enough: 0 in and 5,000 out gives 5,000 and shows the
    // note.
    return debt.status == DebtStatus::active && debt.balance.pendingIn.amount + debt.balance.pendingOut.amount > 0;
}

QString nextDueText(const AppLocalizations& l10n, AppLanguage language, const Debt& debt) {
    if (!debt.nextDueDate) return l10n.detailTexts().noDueDate();
    const QString date = DateL10n::fullDate(*debt.nextDueDate);
    // Names what is left of the next installment together with its date; without a next
    // installment the date stands alone.
    if (debt.type == DebtType::installment && debt.installmentsSummary && debt.installmentsSummary->next)
        return l10n.detailTexts().nextInstallmentOn(debt.installmentsSummary->next->remaining.display(language), date);
    return l10n.detailTexts().dueOn(date);
}

std::optional<DueBox> dueBox(const AppLocalizations& l10n, AppLanguage language, const Debt& debt) {
    if (debt.status != DebtStatus::active) return std::nullopt;
    const std::optional<QString> when = debtWhenLabel(l10n, debt);
    // Either the short label or the next due date is enough for a box; with neither there is
    // nothing to say.
    if (!when && !debt.nextDueDate) return std::nullopt;
    const auto state = dueState(debt);
    DueBox box;
    // A debt without a due state counts as not overdue.
    box.overdue = state && std::holds_alternative<OverdueDays>(*state);
    const QString next = nextDueText(l10n, language, debt);
    if (when) {
        box.first = *when;
        box.second = next;
    } else {
        // With no short label the full text moves up to the first line, and the empty second line
        // makes the box one line high.
        box.first = next;
    }
    return box;
}

QList<InfoRow> debtInfoRows(const AppLocalizations& l10n, AppLanguage language, const Debt& debt) {
    QList<InfoRow> rows;
    if (debt.principal)
        rows.append({QStringLiteral("amount"), Icon::text(Icon::CashMultiple),
                     debt.type == DebtType::installment ? l10n.detailTexts().fieldTotal()
                                                        : l10n.detailTexts().fieldLoanAmount(),
                     debt.principal->display(language), false});
    // A down payment of zero gets no row, just like a missing one.
    if (debt.downPayment && debt.downPayment->amount > 0)
        rows.append({QStringLiteral("downPayment"), Icon::text(Icon::Cash), l10n.detailTexts().fieldDownPayment(),
                     debt.downPayment->display(language), false});
    // An active debt has the due box for its date, so this row waits until the debt is no longer
    // active or has been extended at least once.
    if (debt.type == DebtType::oneTime && debt.dueDate &&
        (debt.status != DebtStatus::active || debt.extensionsCount >= 1)) {
        QString value = DateL10n::fullDate(*debt.dueDate);
        if (debt.extensionsCount >= 1 && debt.originalDueDate)
            value += u'\n' + l10n.detailTexts().extendedTimes(int(debt.extensionsCount),
                                                              DateL10n::fullDate(*debt.originalDueDate));
        rows.append({QStringLiteral("dueDate"), Icon::text(Icon::CalendarMonth), l10n.wizardTexts().fieldDueDate(),
                     value, false});
    }
    // The instant is turned into a UTC+3 day first: a debt created at 22:30 UTC on 4 March shows 5
    // March.
    rows.append({QStringLiteral("created"), Icon::text(Icon::CalendarClock), l10n.detailTexts().fieldCreated(),
                 DateL10n::fullDate(baghdadDate(debt.createdAt)), false});
    // The reference is the one row marked copyable.
    rows.append({QStringLiteral("reference"), Icon::text(Icon::Pound), l10n.detailTexts().fieldReference(),
                 debt.reference, true});
    return rows;
}

QList<StatusChip> headerChips(const AppLocalizations& l10n, const ThemeData& theme, const Debt& debt) {
    QList<StatusChip> chips;
    for (DebtStatusKind kind : debtStatusKinds(debt)) {
        const DebtChipStyle& style = chipStyleOf(kind);
        const ToneColors colors = toneColors(theme, style.tone);
        chips.append({chipLabel(l10n, kind), Icon::text(style.glyph), colors.foreground, colors.background});
    }
    return chips;
}
