/*
 * Connects the views of the debt wizard's steps to one shared wizard state. Each step model reads
 * that state on demand, sends edits to the controller, and hears of changes through
 * WizardStepModel, which passes the wizard's signal on as its own. Text fields are filled once,
 * when the wizard is first ready, and then push their text out; amount errors and the due date
 * flow back in on each change. Without a wizard, reads see a default state and controller calls
 * are skipped. The free functions at the top hold the rules for suggestions, date chips and amount
 * errors.
 */
#include "app/features/debt_wizard/presentation/wizard_steps.h"

#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"
#include "app/core/money/amount_input.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"

namespace {

const QString kInviteeSheet = QStringLiteral("qrc:/qt/qml/Kivora/Invitations/InviteeNameSheet.qml");

}  // namespace

// An unset type equals neither constant, so it falls through to the list for one-time debts.
// AmountStepModel::suggest() picks from this list by position, so the order is what gives an index
// its meaning.
QStringList titleSuggestions(const AppLocalizations& l10n, std::optional<DebtType> type) {
    if (type == DebtType::open)
        return {l10n.wizardTexts().suggestShop(), l10n.wizardTexts().suggestFamily(), l10n.wizardTexts().suggestWork()};
    if (type == DebtType::installment)
        return {l10n.wizardTexts().suggestPhone(), l10n.wizardTexts().suggestCar(), l10n.wizardTexts().suggestGold(),
                l10n.wizardTexts().suggestFurniture()};
    return {l10n.wizardTexts().suggestLoan(), l10n.wizardTexts().suggestRent(), l10n.wizardTexts().suggestCar(),
            l10n.wizardTexts().suggestTravel()};
}

// The order is shared with the labels in DueDateStepModel::chips() and the index taken by
// choose(); change them together. Two chips can hold the same date, for example when the next
// salary day is exactly a week away, and then both show as selected.
QList<QDate> dueChips(const QDate& today, int salaryDay) {
    // Calendar days, not seconds: a week later is the same weekday whatever the clocks do.
    return {today.addDays(7), addMonths(today, 1), addMonths(today, 3), nextSalaryDay(today, salaryDay)};
}

// Without a due date no chip is selected. Otherwise a distance of zero days counts as a match.
bool chipSelected(const std::optional<QDate>& due, const QDate& chip) { return due && daysBetween(*due, chip) == 0; }

// Counts days from the first of the month, because building 29 February directly in a common year
// would give an invalid QDate. From 29 February 2024, one year later is 1 February 2025 plus 28
// days, so 1 March. Twenty years later is 29 February 2044, which exists.
QDate yearsLater(const QDate& today, int years) {
    const int year = today.year() + years;
    const QDate first(year, today.month(), 1);
    // 29 February in a year without one is 1 March.
    return first.addDays(today.day() - 1);
}

QDate dueDateLast(const QDate& today) { return yearsLater(today, 20); }

std::optional<QString> amountStepError(const AppLocalizations& l10n, const WizardState& state) {
    // An open debt has no amount to check, and an empty field is not yet a mistake, so neither
    // shows an error.
    if (state.type == DebtType::open || state.amountText.trimmed().isEmpty()) return std::nullopt;
    const auto issue = state.amountIssue();
    if (!issue) return std::nullopt;
    switch (*issue) {
    case AmountIssue::zero: return displayDigits(l10n.wizardTexts().amountMustBePositive());
    case AmountIssue::tooLarge:
        return displayDigits(l10n.wizardTexts().amountTooHigh(
            Money(defaultAmountLimit(state.currency), state.currency).display(appLanguageFromCode(l10n.localeName()))));
    // Blank text has already returned above, so an amount missing here means text that gave no
    // usable number. That is why the message says invalid.
    case AmountIssue::missing: return displayDigits(l10n.entriesTexts().amountInvalid());
    }
    return std::nullopt;
}

void showFieldError(FieldState* field, const std::optional<QString>& error) {
    // This runs on every wizard change, so an error that is already shown is left alone.
    if (field->error() == error) return;
    field->setServerError(std::nullopt);
    field->setServerError(error);
}

// Stands for someone without an account. The id 0 identifies nobody, so code that compares people
// must look at isInvited first, as rowOf() does.
PublicUser invitedPerson(const QString& name) {
    PublicUser p;
    p.id = 0;
    p.name = name;
    p.isInvited = true;
    p.accountType = AccountType::personal;
    return p;
}

// ---- WizardStepModel -------------------------------------------------------------------------------------------

void WizardStepModel::setWizard(CreateDebtScreenModel* wizard) {
    if (wizard_ == wizard) return;
    // Without this the previous wizard would keep driving the step after the switch.
    if (wizard_) disconnect(wizard_, nullptr, this, nullptr);
    wizard_ = wizard;
    if (wizard_) {
        // Readiness is checked before the signal is passed on, so listeners find the fields
        // already filled on the first change after the wizard becomes ready.
        connect(wizard_, &CreateDebtScreenModel::changed, this, [this] {
            tryReady();
            emit changed();
        });
    }
    emit wizardChanged();
    // A wizard may be ready before it is attached, in which case waiting for its next change could
    // leave the fields empty.
    tryReady();
    emit changed();
}

void WizardStepModel::tryReady() {
    if (readyCalled_ || !wizard_ || !wizard_->ready()) return;
    // Set before the call, because filling the fields can change the wizard and lead back here.
    // setWizard() does not clear it, so the fields are filled once per step model, not once per
    // wizard.
    readyCalled_ = true;
    onWizardReady();
}

const WizardState& WizardStepModel::state() const {
    // Returning a reference needs an object that outlives the call; the static default serves
    // while there is no wizard.
    static const WizardState none;
    return wizard_ ? wizard_->state() : none;
}

// Null without a wizard, so callers test it before use. The pointer is borrowed and gives no
// ownership.
WizardController* WizardStepModel::controller() const { return wizard_ ? wizard_->controller().get() : nullptr; }

// ---- FriendStepModel -------------------------------------------------------------------------------------------

FriendStepModel::FriendStepModel(QObject* parent) : WizardStepModel(parent) {
    // Each row carries its own checked flag, so a new choice makes the stored row values outdated
    // even though the friends are the same. The list does not exist until the container is ready.
    connect(this, &WizardStepModel::changed, this, [this] {
        if (list_) list_->model()->invalidateValues();
    });
}

void FriendStepModel::onContainerReady() {
    const auto values = [this](const Friend& f) {
        return QHash<int, QVariant>{{PersonRole, QVariant::fromValue(rowOf(f.person))}};
    };
    list_ = makePagedListHandle(*container(), wizardFriendsProvider, {{PersonRole, "person"}}, values, this);
    // The empty-list texts depend on the search text, so a new query has to count as a change of
    // this model.
    connect(list_, &PagedListHandle::queryChanged, this, &WizardStepModel::changed);
    emit changed();
}

void FriendStepModel::onWizardReady() {
    // A handler set by the host before the wizard is ready is kept; otherwise picks go to the
    // wizard. It is looked up at the moment of the pick, since it can be replaced or removed by
    // then.
    if (!onPick)
        onPick = [this](PublicUser p) {
            if (wizard()) wizard()->pickFriend(std::move(p));
        };
}

std::optional<PublicUser> FriendStepModel::chosen() const {
    // The flag tells "set to nobody" from "never set". After setChosen(std::nullopt) the answer is
    // nobody, even if the wizard's state holds a friend.
    if (chosenSet_) return chosen_;
    return state().friend_;
}

void FriendStepModel::setChosen(std::optional<PublicUser> person) {
    chosenSet_ = true;
    chosen_ = std::move(person);
    emit changed();
}

WizardFriendRow FriendStepModel::rowOf(const PublicUser& user) const {
    WizardFriendRow row;
    // QML numbers are doubles, which hold whole numbers exactly up to 2^53. pick() converts ids
    // the same way before comparing.
    row.userId = double(user.id);
    row.name = user.name;
    row.username = user.username.value_or(QString());
    row.avatarUrl =
        user.avatarUrl && user.avatarUrl->startsWith(QLatin1String("https://")) ? *user.avatarUrl : QString();
    row.isBusiness = user.isBusiness();
    row.isDeleted = user.isDeleted;
    // -1 means that no deletion is pending. Zero could not serve for that, because it is a real
    // value: the last day.
    row.deletionDaysLeft = user.deletionDaysLeft ? int(*user.deletionDaysLeft) : -1;
    const auto c = chosen();
    // An invited person has id 0 and is not one of the friends, so no friend row may be checked
    // for them.
    row.checked = c && !c->isInvited && c->id == user.id;
    return row;
}

QString FriendStepModel::heading() const {
    return heading_.isEmpty() ? l10n().wizardTexts().stepFriendQuestion() : heading_;
}
void FriendStepModel::setHeading(const QString& heading) {
    if (heading_ == heading) return;
    heading_ = heading;
    emit changed();
}
// The hint belongs to the default question, so a heading set by the host removes it.
QString FriendStepModel::hint() const { return heading_.isEmpty() ? l10n().wizardTexts().stepFriendHint() : QString(); }
void FriendStepModel::setInviteeOffered(bool offered) {
    if (inviteeOffered_ == offered) return;
    inviteeOffered_ = offered;
    emit changed();
}
bool FriendStepModel::inviteeChecked() const {
    const auto c = chosen();
    return c && c->isInvited;
}
QString FriendStepModel::inviteeTitle() const {
    return inviteeChecked() ? chosen()->name : l10n().wizardTexts().wizardNotOnKivora();
}
// A search of nothing but spaces counts as no search, so an empty list then says there are no
// friends rather than no match.
bool FriendStepModel::searching() const { return list_ && !list_->query().search().trimmed().isEmpty(); }
QString FriendStepModel::emptyTitle() const {
    return searching() ? l10n().receiptsTexts().friendsNoMatchTitle() : l10n().wizardTexts().wizardNoFriendsTitle();
}
QString FriendStepModel::emptyBody() const {
    return searching() ? l10n().receiptsTexts().friendsNoMatchBody() : l10n().wizardTexts().wizardNoFriendsBody();
}

void FriendStepModel::search(const QString& text) {
    if (!list_) return;
    if (list_->query().search() == text) return;
    // The query runs on its own: search() returns to QML at once, and the detached task finishes
    // later.
    fw::detach(list_->setQuery(list_->query().copyWith(text)), "[kivora.debts] wizard friends search");
}

void FriendStepModel::pick(double userId) {
    if (!list_) return;
    // Looks only through the items loaded so far. An id that is not among them does nothing.
    for (const auto& f : list_->controller()->state().items)
        if (double(f->person.id) == userId) return picked(f->person);
}

void FriendStepModel::picked(PublicUser person) {
    playHaptic(this, fw::HapticKind::selection);
    // A handler takes the place of the signal; the two are never both used. For an invited person
    // the signal would carry the id 0.
    if (onPick) onPick(std::move(person));
    else emit personPicked(double(person.id));
}

QCoro::QmlTask FriendStepModel::invitee() { return inviteeTask(); }

QCoro::Task<void> FriendStepModel::inviteeTask() {
    // The sheet can stay open longer than this step exists, so the object is watched and tested
    // after the wait before it is touched again.
    QPointer<FriendStepModel> self = this;
    const auto c = chosen();
    // Only an invited person's name is offered for editing. A chosen friend's name would be wrong
    // here, so the sheet then starts empty.
    const QString prefill = c && c->isInvited ? c->name : QString();
    const auto name =
        co_await showAppSheet<QString>(this, QUrl(kInviteeSheet), {{QStringLiteral("initialName"), prefill}});
    // Closing the sheet without a name, or with only spaces, leaves the present choice as it was.
    if (!self || !name || name->trimmed().isEmpty()) co_return;
    self->picked(invitedPerson(name->trimmed()));
}

void FriendStepModel::findFriends() {
    if (auto* c = container()) c->read(routerProvider)->router().push(QStringLiteral("/friends/search"));
}

// ---- AmountStepModel -------------------------------------------------------------------------------------------

AmountStepModel::AmountStepModel(QObject* parent)
    : WizardStepModel(parent),
      amount_(new AmountFieldModel(Currency::iqd, this)),
      reason_(new FieldState({}, this)),
      note_(new FieldState({}, this)) {
    // The error is worked out from the wizard's state in refreshError(), so the field does not run
    // its own check when it loses focus.
    amount_->field()->setValidatesOnFocusLoss(false);
    amount_->field()->onChanged = [this](const QString& text) {
        if (auto* c = controller()) c->setAmountText(text);
    };
    amount_->assist()->onSet = [this](const QString& text) {
        if (auto* c = controller()) c->setAmountText(text);
    };
    reason_->onChanged = [this](const QString& text) {
        if (auto* c = controller()) c->setTitle(text);
    };
    note_->onChanged = [this](const QString& text) {
        if (auto* c = controller()) c->setNote(text);
    };
    connect(this, &WizardStepModel::changed, this, &AmountStepModel::refreshError);
    // The fields store their labels, so a language change has to set them again. Headings are
    // looked up on each read and need only the signal, which also renews the error text through
    // refreshError().
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        reason_->setLabel(l10n().wizardTexts().fieldTitle());
        note_->setLabel(l10n().wizardTexts().fieldNoteOptional());
        emit changed();
    });
    reason_->setLabel(l10n().wizardTexts().fieldTitle());
    note_->setLabel(l10n().wizardTexts().fieldNoteOptional());
}

void AmountStepModel::onWizardReady() {
    const WizardState& s = state();
    // The currency goes first, as in setCurrency(), so that the text is placed in a field already
    // set to the right one.
    amount_->setCurrency(s.currency);
    amount_->field()->setText(s.amountText);
    reason_->setText(s.title);
    note_->setText(s.note);
    // Focus is wanted only for a blank amount; a wizard that opens with one filled in does not ask
    // for it.
    autofocus_ = s.amountText.isEmpty();
    refreshError();
}

void AmountStepModel::refreshError() {
    // Before the wizard is ready the field has not been filled, so there is nothing to judge.
    if (!wizard() || !wizard()->ready()) return;
    showFieldError(amount_->field(), amountStepError(l10n(), state()));
}

QString AmountStepModel::heading() const {
    if (state().type == DebtType::open) return l10n().wizardTexts().stepOpenQuestion();
    if (state().type == DebtType::installment) return l10n().wizardTexts().stepTotalQuestion();
    return l10n().wizardTexts().stepAmountQuestion();
}
QString AmountStepModel::hint() const {
    return state().type == DebtType::open ? l10n().wizardTexts().stepOpenHint() : QString();
}
QStringList AmountStepModel::suggestions() const { return titleSuggestions(l10n(), state().type); }

void AmountStepModel::setCurrency(const QString& code) {
    auto* c = controller();
    if (!c) return;
    // Any code other than "usd" selects dinars.
    const Currency currency = code == QLatin1String("usd") ? Currency::usd : Currency::iqd;
    if (currency == state().currency) return;
    c->setCurrency(currency);
    amount_->setCurrency(currency);
    // Text typed for the old currency is formatted again for the new one, then given to both the
    // field and the controller so that the two do not drift apart.
    const QString formatted = AmountInput::format(amount_->field()->text(), currency);
    amount_->field()->setText(formatted);
    c->setAmountText(formatted);
}

void AmountStepModel::suggest(int index) {
    const QStringList all = suggestions();
    // The meaning of an index depends on the type: 1 is the family suggestion for an open debt but
    // rent for a one-time debt. Indexes outside the list are ignored.
    if (index < 0 || index >= all.size()) return;
    reason_->setText(all[index]);
    if (auto* c = controller()) c->setTitle(all[index]);
}

// ---- DueDateStepModel ------------------------------------------------------------------------------------------

DueDateStepModel::DueDateStepModel(QObject* parent) : WizardStepModel(parent), date_(new DateFieldModel(this)) {
    date_->onPicked = [this](QDate d) {
        if (auto* c = controller()) c->setDueDate(d);
    };
    connect(this, &WizardStepModel::changed, this, &DueDateStepModel::follow);
}

void DueDateStepModel::onWizardReady() {
    const QDate today = baghdadToday();
    // Both ends come from the same Baghdad day: on 15 May 2025 the range runs to 15 May 2045.
    date_->setRange(today, dueDateLast(today));
    follow();
}

// The way back from the state to the field. A tapped chip only changes the state, and this is how
// its date reaches the field.
void DueDateStepModel::follow() {
    date_->setLabel(l10n().wizardTexts().fieldDueDate());
    date_->setDate(state().dueDate);
}

QString DueDateStepModel::heading() const { return l10n().wizardTexts().stepDueQuestion(); }
QString DueDateStepModel::hint() const {
    // The name is isolated so that its writing direction cannot reorder the sentence around it.
    return l10n().frameTexts().stepDueHint(state().friend_ ? isolate(state().friend_->name) : QString());
}

QList<DueChip> DueDateStepModel::chips() const {
    const auto* c = controller();
    const QDate today = baghdadToday();
    const QList<QDate> dates = dueChips(today, int(c ? c->userSalaryDay() : 1));
    const QStringList labels = {l10n().wizardTexts().inOneWeek(), l10n().wizardTexts().inOneMonth(),
                                l10n().wizardTexts().inThreeMonths(), l10n().entriesTexts().salaryDayChip()};
    QList<DueChip> out;
    // Labels are taken by the position of the date, so a date added to dueChips() without a label
    // would read past the end of the list.
    for (int i = 0; i < dates.size(); ++i) out.append({labels[i], chipSelected(state().dueDate, dates[i])});
    return out;
}

void DueDateStepModel::choose(int index) {
    auto* c = controller();
    if (!c) return;
    const QList<QDate> dates = dueChips(baghdadToday(), int(c->userSalaryDay()));
    if (index >= 0 && index < dates.size()) c->setDueDate(dates[index]);
}

// ---- ReviewStepModel -------------------------------------------------------------------------------------------

ReviewStepModel::ReviewStepModel(QObject* parent) : WizardStepModel(parent) {}

AppLanguage ReviewStepModel::language() const { return appLanguageFromCode(l10n().localeName()); }
// Isolated here once, so the texts below can insert it as it is. It is empty while no friend is
// chosen.
QString ReviewStepModel::name() const { return state().friend_ ? isolate(state().friend_->name) : QString(); }

QString ReviewStepModel::heading() const { return l10n().wizardTexts().stepReviewQuestion(); }
QString ReviewStepModel::hint() const { return l10n().wizardTexts().stepReviewHint(name()); }

QString ReviewStepModel::inviteeNote() const {
    return state().friend_ && state().friend_->isInvited ? l10n().wizardTexts().reviewInviteeNote(name()) : QString();
}

QString ReviewStepModel::deletionNote() const {
    const auto& f = state().friend_;
    // Someone already deleted, or with no deletion pending, gets no note.
    if (!f || f->isDeleted || !f->deletionDaysLeft) return {};
    const qint64 days = *f->deletionDaysLeft;
    // Zero days has its own wording for today; from 1 on, the number is put into the text.
    return days == 0 ? l10n().wizardTexts().reviewDeletingTodayNote(name())
                     : l10n().wizardTexts().reviewDeletingNote(name(), int(days));
}

QString ReviewStepModel::typeName() const {
    const DebtType t = state().type.value_or(DebtType::oneTime);
    return t == DebtType::open ? "open" : t == DebtType::installment ? "installment" : "oneTime";
}

QString ReviewStepModel::summaryTitle() const { return state().title.trimmed(); }
QString ReviewStepModel::summarySubtitle() const {
    return DebtTypeStyle::labelOf(l10n(), state().type.value_or(DebtType::oneTime)) + partSeparator() +
           l10n().wizardTexts().withName(name());
}

QString ReviewStepModel::amount() const {
    const WizardState& s = state();
    const auto minor = s.amountMinor();
    // An empty result also silences amountCaption(), so a caption never stands without its amount.
    if (!minor || s.type == DebtType::open) return {};
    return Money(*minor, s.currency).display(language());
}

QString ReviewStepModel::amountCaption() const {
    if (amount().isEmpty()) return {};
    return state().type == DebtType::installment ? l10n().wizardTexts().reviewTheyWillOweTotal(name())
                                                 : l10n().wizardTexts().reviewTheyWillOwe(name());
}

QList<ReviewLine> ReviewStepModel::lines() const {
    const WizardState& s = state();
    QList<ReviewLine> out;
    out.append({l10n().wizardTexts().fieldCurrency(), s.currency == Currency::usd ? "USD" : "IQD"});
    // The type is tested as well as the date, so a due date in the state does not appear for
    // another kind of debt.
    if (s.type == DebtType::oneTime && s.dueDate)
        out.append({l10n().wizardTexts().fieldDueDate(), DateL10n::fullDate(*s.dueDate)});
    if (s.type == DebtType::installment) {
        // A missing down payment counts as zero, and zero gets no line.
        const qint64 down = s.downMinor().value_or(0);
        if (down > 0)
            out.append({l10n().detailTexts().fieldDownPayment(), Money(down, s.currency).display(language())});
        out.append({l10n().wizardTexts().fieldInstallments(),
                    shaped(l10n().wizardTexts().installmentsCount(int(s.schedule ? s.schedule->size() : 0)))});
    }
    if (!s.note.trimmed().isEmpty()) out.append({l10n().wizardTexts().fieldNote(), s.note.trimmed()});
    // Without a wizard or a photo queue the count is zero and the line is left out.
    const int photos = wizard() && wizard()->queueState() ? wizard()->queueState()->count() : 0;
    if (photos > 0)
        out.append({l10n().wizardTexts().photosTitle(), shaped(l10n().wizardTexts().photosCountShort(photos))});
    return out;
}

QList<ReviewRow> ReviewStepModel::rows() const {
    const WizardState& s = state();
    QList<ReviewRow> out;
    if (s.type != DebtType::installment || !s.schedule) return out;
    for (qsizetype i = 0; i < s.schedule->size(); ++i) {
        // The characters U+2066 and U+2069 around the date keep its parts in year, month, day
        // order inside right-to-left text.
        const ScheduleItem& row = s.schedule->at(i);
        // Row numbers stay Western; dates and amounts follow the numeral setting.
        out.append({QString::number(i + 1),
                    displayDigits(QStringLiteral("\u2066") + isoDate(row.dueDate) + QStringLiteral("\u2069")),
                    Money(row.amount, s.currency).display(language())});
    }
    return out;
}

QString ReviewStepModel::closingNote() const {
    return state().mode == WizardMode::edit ? l10n().wizardTexts().editNeedsAccept(name())
                                            : l10n().wizardTexts().reviewNeedsAccept(name());
}

// The review changes no values itself: it sends the user back to the step that owns them, and the
// edited state is read again here.
void ReviewStepModel::editAmount() {
    if (auto* c = controller()) c->goTo(WizardStep::amount);
}
void ReviewStepModel::editDates() {
    if (auto* c = controller()) c->goTo(WizardStep::dates);
}
