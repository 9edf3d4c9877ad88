/*
 * Turns a debt's installments into display rows and keeps them current. Two providers are watched,
 * one for the installments and one for the confirmed payments, and both lead to update(), which
 * first settles what is shown and then rebuilds the rows from it. The hasShown_ flag and error_
 * together decide the phase. Since labels, dates and colours are stored in the rows, a change of
 * language or theme also runs update(). Nothing is watched until both a container and a debt id
 * are present.
 */
#include "app/features/debt_detail/presentation/widgets/schedule_view.h"

#include "app/core/debts/application/debts_providers.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/widgets/error_state.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"

QString installmentStatusLabel(const AppLocalizations& l10n, InstallmentStatus status) {
    switch (status) {
    case InstallmentStatus::paid: return l10n.detailTexts().instPaid();
    case InstallmentStatus::current: return l10n.detailTexts().instCurrent();
    case InstallmentStatus::upcoming: return l10n.detailTexts().instUpcoming();
    case InstallmentStatus::shortCarried: return l10n.detailTexts().instShortCarried();
    case InstallmentStatus::missedCarried: return l10n.detailTexts().instMissedCarried();
    case InstallmentStatus::overdue: return l10n.detailTexts().instOverdue();
    case InstallmentStatus::rescheduled: return l10n.detailTexts().instRescheduled();
    }
    // Reached only by a value outside the listed states; the switch has no default, so compilers
    // that check enum switches can point out a new state.
    return {};
}

Tone installmentTone(const ThemeData& theme, InstallmentStatus status) {
    const KivoraColors& k = theme.colors;
    switch (status) {
    case InstallmentStatus::paid: return {k.positiveContainer, k.onPositiveContainer};
    case InstallmentStatus::current: return {theme.scheme.primaryContainer, theme.scheme.onPrimaryContainer};
    case InstallmentStatus::shortCarried: return {k.warningContainer, k.onWarningContainer};
    case InstallmentStatus::missedCarried: return {theme.scheme.errorContainer, theme.scheme.onErrorContainer};
    case InstallmentStatus::overdue: return {k.negativeContainer, k.onNegativeContainer};
    // These two have no colours of their own and leave the switch for the neutral tone.
    case InstallmentStatus::upcoming:
    case InstallmentStatus::rescheduled: break;
    }
    return neutralTone(theme);
}

// With 100 due and 30 paid toward it, 70 is left. The result takes the currency of the amount due,
// so both amounts must be in the same one, and nothing clamps it at zero.
Money unpaidAtClose(const Installment& i) {
    return Money(i.amountDue.amount - i.paidToward.amount, i.amountDue.currency);
}

QStringList installmentLines(const AppLocalizations& l10n, AppLanguage language, const Installment& i,
                             const QHash<QString, Entry>& payments) {
    QStringList lines;
    if (i.carriedIn.amount > 0) lines.append(l10n.detailTexts().instIncludesCarried(i.carriedIn.display(language)));
    // Only for a part payment: 30 of 100 gets this line, while nothing paid, or an installment
    // already marked paid, does not.
    if (i.paidToward.amount > 0 && i.status != InstallmentStatus::paid)
        lines.append(l10n.detailTexts().instPaidSoFar(i.paidToward.display(language), i.amountDue.display(language)));
    if (i.status == InstallmentStatus::shortCarried || i.status == InstallmentStatus::missedCarried)
        lines.append(l10n.detailTexts().instMovedOn(unpaidAtClose(i).display(language)));
    if (!i.coveredBy.isEmpty()) {
        QStringList items;
        for (const CoveredBy& c : i.coveredBy) {
            const QString amount = c.amount.display(language);
            // A payment that is not in the map still gets its item, with the amount but no date,
            // so the covering list stays complete while payments load.
            const auto it = payments.find(c.entryId);
            items.append(it == payments.end()
                             ? amount
                             : l10n.detailTexts().instCoveredItem(amount, DateL10n::fullDate(it->occurredAt)));
        }
        lines.append(l10n.frameTexts().instCoveredBy(items.join(l10n.detailTexts().listSeparator())));
    }
    return lines;
}

ScheduleViewModel::ScheduleViewModel(QObject* parent) : L10nViewModel(parent) {
    // Rows hold finished texts and colours, so these signals must rebuild them; emitting changed()
    // alone would show the old ones again.
    connect(this, &L10nViewModel::textsChanged, this, &ScheduleViewModel::update);
    connect(&ThemeController::instance(), &ThemeController::changed, this, &ScheduleViewModel::update);
}

void ScheduleViewModel::setDebtId(const QString& id) {
    if (id == debtId_) return;
    debtId_ = id;
    start();
}

void ScheduleViewModel::onContainerReady() { start(); }

void ScheduleViewModel::start() {
    // The id and the container may arrive in either order, and both paths call this. Whichever
    // comes second gets through, and startedFor_ keeps a repeated call for the same debt from
    // starting over.
    if (!container() || debtId_.isEmpty() || startedFor_ == debtId_) return;
    startedFor_ = debtId_;
    // Clears the previous debt's outcome, so its rows or error do not appear under the new id. The
    // old list may remain in shown_, which is why readers check hasShown_ first.
    hasShown_ = false;
    error_ = nullptr;
    watch("installments", installmentsProvider(debtId_), [this] { update(); });
    watch("payments", confirmedPaymentsProvider(debtId_), [this] { update(); });
    update();
}

void ScheduleViewModel::update() {
    if (container() && !startedFor_.isEmpty()) {
        const auto value = read(installmentsProvider(startedFor_));
        // A reload keeps the rows or the error shown until its answer.
        if (value.hasError() && !value.isLoading()) {
            // A settled error takes the place of rows already on screen, since phase() looks at
            // hasShown_ before the error.
            error_ = value.error();
            hasShown_ = false;
        } else if (value.hasValue() && !value.isLoading()) {
            shown_ = value.value();
            hasShown_ = true;
            error_ = nullptr;
        } else if (value.hasValue() && !hasShown_ && !error_) {
            // A value that is still loading is accepted only when neither rows nor an error are
            // shown, so the skeleton gives way early without disturbing a settled view.
            shown_ = value.value();
            hasShown_ = true;
        }
        // Refilled from nothing on each pass, so a payment that is no longer confirmed also loses
        // its date in the lines.
        payments_.clear();
        // The payments are never waited for: without them the items show amounts alone.
        if (const auto p = read(confirmedPaymentsProvider(startedFor_)).valueOrNull())
            for (const Entry& e : *p) payments_.insert(e.id, e);
    }
    const ThemeData& theme = ThemeController::instance().current();
    const AppLanguage language = appLanguageFromCode(l10n().localeName());
    // Rebuilt even when no new data came, because the call may stem from a language or theme
    // change; shown_ supplies the installments again.
    rows_.clear();
    if (hasShown_) {
        for (const Installment& i : shown_) {
            InstallmentRow r;
            r.seq = shaped(QString::number(i.seq));
            r.paid = i.status == InstallmentStatus::paid;
            r.due = DateL10n::fullDate(i.dueDate);
            r.amount = i.amountDue.display(language);
            r.status = installmentStatusLabel(l10n(), i.status);
            const Tone tone = installmentTone(theme, i.status);
            r.toneBackground = tone.background;
            r.toneForeground = tone.foreground;
            r.lines = installmentLines(l10n(), language, i, payments_);
            r.current = i.status == InstallmentStatus::current;
            rows_.append(r);
        }
    }
    emit changed();
}

ScheduleViewModel::Phase ScheduleViewModel::phase() const {
    // update() and start() never leave both rows and an error set. With neither, the first answer
    // is still awaited and the skeleton shows.
    if (hasShown_) return Phase::Rows;
    if (error_) return Phase::Failed;
    return Phase::Skeleton;
}

bool ScheduleViewModel::carryNote() const {
    // Without this check the note could be decided by installments left over from the debt shown
    // before.
    if (!hasShown_) return false;
    for (const Installment& i : shown_)
        if (i.carriedIn.amount > 0) return true;
    return false;
}

QString ScheduleViewModel::carryText() const { return l10n().detailTexts().carryOverExplain(); }

InstallmentRow ScheduleViewModel::row(int index) const {
    // An index outside the list, such as one a delegate still holds after the rows shrank, gives a
    // blank row instead of an invalid access.
    return index >= 0 && index < rows_.size() ? rows_[index] : InstallmentRow();
}

QString ScheduleViewModel::errorTitle() const { return errorStateText(error_, l10n()).title; }
QString ScheduleViewModel::errorMessage() const { return errorStateText(error_, l10n()).message; }
bool ScheduleViewModel::errorOffline() const { return errorStateText(error_, l10n()).offline; }

void ScheduleViewModel::retry() {
    // Only the installments are asked for again, for the debt being watched; the payments provider
    // is left alone. The new state comes back through the watch set up in start().
    if (container() && !startedFor_.isEmpty()) container()->invalidate(installmentsProvider(startedFor_));
}
