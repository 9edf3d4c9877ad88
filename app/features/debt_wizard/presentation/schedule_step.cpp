/*
 * Lets the user generate an installment schedule, edit its rows and see how the allocated sum
 * compares with the financed one. Edits travel from the fields to the controller, and the new
 * wizard state comes back through `changed`, where follow() writes it into the fields and rows.
 * Row editors survive ordinary edits and are replaced when a generation succeeds or the number of
 * rows differs. Both the step and the allocation bar compare a snapshot before they signal, so the
 * view hears only of differences.
 */
#include "app/features/debt_wizard/presentation/schedule_step.h"

#include "app/core/l10n/app_language.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/money/amount_input.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"

#include <utility>

// Compares minor units. With 900 financed, 950 allocated is tooMuch and 850 is toAllocate. Equal
// sums are exact only while the schedule is not stale: a stale 900 of 900 falls through to
// toAllocate.
AllocationState allocationBar(const WizardState& state) {
    const qint64 f = state.financed();
    const qint64 a = state.allocated();
    if (f == a && !state.scheduleStale) return AllocationState::exact;
    if (a > f) return AllocationState::tooMuch;
    return AllocationState::toAllocate;
}

AllocationLines allocationLines(const AppLocalizations& l10n, AppLanguage language, const WizardState& state) {
    const qint64 f = state.financed();
    const qint64 a = state.allocated();
    const auto money = [&](qint64 minor) { return Money(minor, state.currency).display(language); };
    AllocationLines out;
    out.allocated = l10n.wizardTexts().allocatedOf(money(a), money(f));
    const AllocationState s = allocationBar(state);
    // The subtraction is turned to suit the case, so no negative amount is shown: 950 of 900 reads
    // as 50 too much, 850 of 900 as 50 remaining.
    out.status = s == AllocationState::exact     ? displayDigits(l10n.wizardTexts().allocatedExact())
                 : s == AllocationState::tooMuch ? l10n.frameTexts().allocatedTooMuch(money(a - f))
                                                 : l10n.wizardTexts().allocatedRemaining(money(f - a));
    // Once the sums are exact the server's figure is left out, even if the state still carries it.
    if (state.serverDifference && s != AllocationState::exact)
        out.server = l10n.wizardTexts().allocatedServer(state.serverDifference->display(language));
    return out;
}

// ---- ScheduleRowModel ------------------------------------------------------------------------------------------

ScheduleRowModel::ScheduleRowModel(QString key, int index, const ScheduleItem& row, Currency currency, QObject* parent)
    : L10nViewModel(parent),
      key_(std::move(key)),
      index_(index),
      currency_(currency),
      date_(new DateFieldModel(this)),
      amount_(new AmountFieldModel(currency, this)) {
    // The row's error is decided by the schedule check and arrives through update(), so the field
    // must not judge itself when it loses focus.
    amount_->field()->setValidatesOnFocusLoss(false);
    // The amount text is written only here. update() leaves it alone, since it runs after each
    // keystroke and would overwrite what is being typed.
    amount_->field()->setText(AmountInput::textFor(row.amount, currency));
    date_->setDate(row.dueDate);
    date_->onPicked = [this](QDate d) {
        if (onDate) onDate(index_, d);
    };
    // Every keystroke counts; an unreadable text is 0, so the row shows the zero-amount problem.
    amount_->field()->onChanged = [this](const QString& text) {
        if (onAmount) onAmount(index_, AmountInput::parse(text, currency_).value_or(0));
    };
    amount_->assist()->onSet = [this](const QString& text) {
        if (onAmount) onAmount(index_, AmountInput::parse(text, currency_).value_or(0));
    };
    connect(amount_->field(), &FieldState::errorChanged, this, &ScheduleRowModel::checkError);
    connect(date_, &DateFieldModel::changed, this, &ScheduleRowModel::checkError);
}

void ScheduleRowModel::update(const ScheduleItem& row, QDate earliest, QDate today, const QString& dateError,
                              const QString& amountError) {
    date_->setLabel(l10n().wizardTexts().fieldDueDate());
    date_->setDate(row.dueDate);
    // The range never starts before today, even if the row above is overdue: with that row due on
    // 3 May, `earliest` is 4 May, but on 10 May the range begins on 10 May.
    date_->setRange(std::max(earliest, today), yearsLater(today, 20));
    date_->setErrorText(dateError);
    showFieldError(amount_->field(), amountError.isEmpty() ? std::nullopt : std::optional(amountError));
    checkError();
}

// Every keystroke of any row updates all rows: only a difference may notify, as a frame re-set through a binding
// repaints even when it is the same. An edit also drops the field's error before the update comes.
void ScheduleRowModel::checkError() {
    if (hasError() == errorShown_) return;
    errorShown_ = hasError();
    emit changed();
}

// ---- ScheduleStepModel -----------------------------------------------------------------------------------------

ScheduleStepModel::ScheduleStepModel(QObject* parent)
    : WizardStepModel(parent), down_(new AmountFieldModel(Currency::iqd, this)), firstDate_(new DateFieldModel(this)) {
    down_->field()->setValidatesOnFocusLoss(false);
    // The controller is looked up at each call, since there is none until the wizard has opened.
    down_->field()->onChanged = [this](const QString& text) {
        if (auto* c = controller()) c->setDownText(text);
    };
    down_->assist()->onSet = [this](const QString& text) {
        if (auto* c = controller()) c->setDownText(text);
    };
    firstDate_->onPicked = [this](QDate d) {
        if (auto* c = controller()) c->setFirstDueDate(d);
    };
    // Wizard changes and language changes take the same path, because follow() sets the labels and
    // error texts along with the values.
    connect(this, &WizardStepModel::changed, this, &ScheduleStepModel::follow);
    connect(this, &L10nViewModel::textsChanged, this, &ScheduleStepModel::follow);
}

void ScheduleStepModel::onWizardReady() {
    // Fills in the down payment once, when the wizard is ready. follow() updates the label and the
    // error but not this text.
    down_->field()->setText(state().downText);
    const QDate today = baghdadToday();
    firstDate_->setRange(today, yearsLater(today, 10));
    follow();
}

// Brings the down payment, the first date and the rows in line with the wizard's state, then
// signals if the snapshot differs. It also runs after changes that its own fields caused, so it
// must not write typed amounts back into them.
void ScheduleStepModel::follow() {
    if (!wizard() || !wizard()->ready()) return;
    const WizardState& s = state();
    const QDate today = baghdadToday();
    if (down_->currency() != s.currency) down_->setCurrency(s.currency);
    down_->setHelpText(l10n().wizardTexts().downPaymentHelp());
    down_->assist()->setQuickChips(true);
    down_->assist()->setMaximum(s.amountMinor());
    down_->field()->setLabel(l10n().wizardTexts().fieldDownPaymentOptional());
    // The down payment is optional, so a blank text shows no error whatever downInvalid() says.
    const bool downError = s.downInvalid() && !s.downText.trimmed().isEmpty();
    showFieldError(down_->field(), downError ? std::optional(l10n().wizardTexts().downPaymentTooHigh()) : std::nullopt);
    firstDate_->setLabel(l10n().wizardTexts().fieldFirstDue());
    firstDate_->setDate(s.firstDueDate);

    // No schedule counts as an empty list, so rows left from an earlier one are removed.
    const QList<ScheduleItem> items = s.schedule.value_or(QList<ScheduleItem>());
    // While a generation runs, the rows it brings wait for its new keys: made now, they would be made again.
    if (!busy_ && (rows_.size() != items.size() || rowsGeneration_ != generation_)) rebuildRows(items, s.currency);
    // There is one issue at a time, and its index picks the row. All other rows get empty texts in
    // the loop, which clears an error they showed before.
    const auto issue = s.scheduleIssue(today);
    // While a generation runs the rows can lag behind the items. The size check skips the loop
    // then, so items[i] is not read past the end.
    for (int i = 0; i < rows_.size() && rows_.size() == items.size(); ++i) {
        QString dateError, amountError;
        if (issue) {
            // The first row has no row above it, so a date problem there is worded as lying in the
            // past. At index 2 it is about the order after row 1.
            if (const auto* order = std::get_if<ScheduleDateOrder>(&*issue); order && order->index == i)
                dateError =
                    i == 0 ? l10n().wizardTexts().scheduleFirstInPast() : l10n().wizardTexts().scheduleDateOrder();
            if (const auto* zero = std::get_if<ScheduleZeroAmount>(&*issue); zero && zero->index == i)
                amountError = displayDigits(l10n().wizardTexts().amountMustBePositive());
        }
        // Due dates must rise by at least a day: a row above due on 31 January makes 1 February
        // the earliest here.
        const QDate earliest = i == 0 ? today : items[i - 1].dueDate.addDays(1);
        rows_[i]->update(items[i], earliest, today, dateError, amountError);
    }
    const Shown now = shownNow();
    if (now == shown_) return;
    shown_ = now;
    emit shownChanged();
}

// Replaces every row editor. An editor takes its amount text only when it is made, so six rows
// generated again as another six need new editors to show the new amounts. The replaced ones wait
// in retired_, as delegates may still use them, and are deleted at the next rebuild: the third
// build deletes the editors of the first.
void ScheduleStepModel::rebuildRows(const QList<ScheduleItem>& items, Currency currency) {
    // The editors of the generation before last: their delegates are surely gone by now.
    for (ScheduleRowModel* r : std::exchange(retired_, std::exchange(rows_, {}))) r->deleteLater();
    for (int i = 0; i < items.size(); ++i) {
        auto* row = new ScheduleRowModel(keyOf(i), i, items[i], currency, this);
        // The index is the row's place when it was made. It stays right because a different number
        // of rows leads to a rebuild.
        row->onDate = [this](int index, QDate d) {
            if (auto* c = controller()) c->updateRow(index, std::nullopt, d);
        };
        row->onAmount = [this](int index, qint64 minor) {
            if (auto* c = controller()) c->updateRow(index, minor);
        };
        rows_.append(row);
    }
    // Recorded with the rows, so follow() keeps these editors until the next generation or a
    // change in their number.
    rowsGeneration_ = generation_;
    emit rowsChanged();
}

ScheduleStepModel::Shown ScheduleStepModel::shownNow() const {
    // The values are matched by position, so they must stay in the order of Shown.
    return {heading(),     hint(),          showDown(),    count(),          canDecrease(),
            canIncrease(), countText(),     frequency(),   showSalaryChip(), salarySelected(),
            salaryLabel(), showRounding(),  roundChips(),  generateLabel(),  canGenerate(),
            busy(),        generateError(), hasSchedule(), stale()};
}

QString ScheduleStepModel::heading() const {
    return reschedule() ? l10n().wizardTexts().rescheduleQuestion() : l10n().wizardTexts().stepScheduleQuestion();
}

QString ScheduleStepModel::hint() const {
    const WizardState& s = state();
    // An amount that is not there yet is shown as zero in the wizard's currency.
    const QString amount =
        Money(s.amountMinor().value_or(0), s.currency).display(appLanguageFromCode(l10n().localeName()));
    const QString name = s.friend_ ? isolate(s.friend_->name) : QString();
    return reschedule() ? l10n().wizardTexts().rescheduleHint(amount, name)
                        : l10n().wizardTexts().stepScheduleHint(amount);
}

QString ScheduleStepModel::frequency() const { return QString::fromLatin1(wireWordOf(state().frequency)); }

QString ScheduleStepModel::salaryLabel() const {
    const auto* c = controller();
    // Day 1 fills the label until there is a controller to ask for the user's own day.
    return l10n().frameTexts().everySalaryDay(shaped(QString::number(c ? c->userSalaryDay() : 1)));
}

QList<RoundChip> ScheduleStepModel::roundChips() const {
    QList<RoundChip> out;
    out.append({l10n().wizardTexts().roundNone(), !state().roundTo.has_value()});
    for (qint64 step : kRoundingSteps)
        out.append({AmountInput::format(QString::number(step), Currency::iqd), state().roundTo == step});
    return out;
}

QString ScheduleStepModel::generateLabel() const {
    return hasSchedule() ? l10n().wizardTexts().scheduleRecreate() : l10n().wizardTexts().scheduleCreate();
}

QString ScheduleStepModel::generateError() const { return error_ ? refusalText(l10n(), *error_) : QString(); }

void ScheduleStepModel::decrease() {
    // The limits are asked here as well as by the view, so the count stays within them whoever
    // calls.
    if (auto* c = controller(); c && canDecrease()) c->setCount(state().count - 1);
}
void ScheduleStepModel::increase() {
    if (auto* c = controller(); c && canIncrease()) c->setCount(state().count + 1);
}

void ScheduleStepModel::setFrequency(const QString& name) {
    auto* c = controller();
    if (!c) return;
    // Compares with the same wire words that frequency() gives to the view. An unknown name
    // changes nothing.
    for (Frequency f : {Frequency::monthly, Frequency::biweekly, Frequency::weekly})
        if (name == QLatin1String(wireWordOf(f))) c->setFrequency(f);
}

void ScheduleStepModel::toggleSalaryDay() {
    auto* c = controller();
    if (!c) return;
    // Works as a switch: a selected salary day is cleared, otherwise the user's own day is set.
    if (salarySelected()) c->setEverySalaryDay(std::nullopt, baghdadToday());
    else c->setEverySalaryDay(c->userSalaryDay(), baghdadToday());
}

// Takes an index into kRoundingSteps and not a chip's position, which is one higher because the
// chip for no rounding comes first. Index 0 sets the first step; -1, or an index past the end,
// turns rounding off.
void ScheduleStepModel::chooseRounding(int index) {
    auto* c = controller();
    if (!c) return;
    if (index < 0 || index >= kRoundingSteps.size()) c->setRoundTo(std::nullopt);
    else c->setRoundTo(kRoundingSteps[index]);
}

QCoro::QmlTask ScheduleStepModel::generate() { return generateTask(); }

// Has the controller generate the schedule while the step is marked busy. The shared_ptr keeps the
// controller alive during the wait even if the screen closes. A refusal is kept for
// generateError(), and any other exception goes on to the caller after busy_ is cleared.
QCoro::Task<void> ScheduleStepModel::generateTask() {
    if (busy_ || !canGenerate() || !wizard()) co_return;
    if (dropFocus) dropFocus();
    std::shared_ptr<WizardController> controller = wizard()->controller();
    QPointer<ScheduleStepModel> self = this;
    // Set before the first wait, so a second tap ends at the check above. The last refusal
    // disappears at the same moment.
    busy_ = true;
    error_.reset();
    emit changed();
    try {
        co_await controller->generateSchedule();
        if (!self) co_return;
        // New keys: every editor is made again from the new rows (when the change below is followed).
        ++self->generation_;
        // Has to come before the signal: follow() does not rebuild rows while busy_ is set, so the
        // new schedule would keep its old editors.
        self->busy_ = false;
        emit self->changed();
        co_return;
    } catch (const ApiException& error) {
        if (!self) co_return;
        // generation_ is not raised here, so a refusal by itself does not replace the row editors.
        self->error_ = error;
        playHaptic(self, fw::HapticKind::heavy);
    } catch (...) {
        if (self) {
            self->busy_ = false;
            emit self->changed();
        }
        throw;
    }
    self->busy_ = false;
    emit self->changed();
}

// ---- AllocationBarModel ----------------------------------------------------------------------------------------

AllocationBarModel::AllocationBarModel(QObject* parent) : WizardStepModel(parent) {
    connect(this, &WizardStepModel::changed, this, &AllocationBarModel::refresh);
    connect(this, &L10nViewModel::textsChanged, this, &AllocationBarModel::refresh);
}

// The sums and texts once per change of the wizard, not once per property read; the view hears only a difference.
void AllocationBarModel::refresh() {
    // Stays empty until the wizard is ready, which gives the view no lines and no tone.
    Shown now;
    if (wizard() && wizard()->ready()) {
        now.lines = allocationLines(l10n(), appLanguageFromCode(l10n().localeName()), state());
        switch (allocationBar(state())) {
        case AllocationState::exact: now.tone = QStringLiteral("success"); break;
        case AllocationState::tooMuch: now.tone = QStringLiteral("danger"); break;
        case AllocationState::toAllocate: now.tone = QStringLiteral("warning"); break;
        }
    }
    if (now == shown_) return;
    shown_ = std::move(now);
    emit shownChanged();
}

QString AllocationBarModel::description() const {
    const AllocationLines& l = shown_.lines;
    // The line break is added only with a server line, so the description does not end in an empty
    // line.
    return l.server.isEmpty() ? l.status : l.status + u'\n' + l.server;
}
