/*
 * Drives the debt wizard's frame: it opens one wizard controller and one photo queue for the
 * arguments it was given, turns their state into the values the view binds to, and passes the
 * user's choices on to the controller. Changes of the wizard, the queue, the texts and the busy
 * flag all arrive as `changed`, and a stored snapshot keeps the view from hearing about values
 * that stayed the same. The inputs and the provider container may come in either order, and the
 * wizard opens once both are there. Leaving and sending are coroutines that can outlive the
 * screen, so they check a QPointer after waiting.
 */
#include "app/features/debt_wizard/presentation/create_debt_screen.h"

#include "app/core/debts/domain/debt_logic.h"
#include "app/core/debts/qml/debt_feedback.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/stock_texts.h"
#include "app/core/platform/push_prompt.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/features/debt_wizard/application/debt_wizard_ports.h"
#include "framework/async/detach.h"

QString stepNameOf(const AppLocalizations& l10n, WizardStep step) {
    switch (step) {
    case WizardStep::type: return l10n.wizardTexts().stepType();
    case WizardStep::friend_: return l10n.wizardTexts().stepFriend();
    case WizardStep::amount: return l10n.wizardTexts().stepAmount();
    case WizardStep::dates: return l10n.wizardTexts().stepDates();
    case WizardStep::review: return l10n.wizardTexts().stepReview();
    }
    // Reached only by a value outside the listed steps, which gets an empty name. As the switch
    // has no default, the compiler can warn when a new step is not handled.
    return {};
}

QString refusalText(const AppLocalizations& l10n, const ApiException& error) {
    for (const auto& [field, messages] : error.errors())
        for (const QString& m : messages)
            if (!m.isEmpty()) return m;
    // Reached when no field has a message, and also when all of them are empty: {amount: ["", "Too
    // high"]} returns "Too high" above, {amount: [""]} ends here.
    return error.displayMessage(l10n);
}

// A language change is passed on as `changed`, so it reaches refreshShown() on the same path as a
// wizard or queue change. The two router callbacks look the container up when they are called,
// since there may be none yet at construction.
CreateDebtScreenModel::CreateDebtScreenModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &CreateDebtScreenModel::changed);
    connect(this, &CreateDebtScreenModel::changed, this, &CreateDebtScreenModel::refreshShown);
    leave = [this] {
        if (auto* c = container()) c->read(routerProvider)->router().pop();
    };
    // Replaces the wizard's page instead of stacking on it, so going back from the new debt does
    // not lead into the wizard that was just sent.
    openDebt = [this](const Debt& debt) {
        if (auto* c = container()) c->read(routerProvider)->router().replace(Routes::debt(debt.id), debt);
    };
}

CreateDebtScreenModel::~CreateDebtScreenModel() = default;

void CreateDebtScreenModel::refreshShown() {
    // The values are matched to the fields of Shown by position, so both lists must keep the same
    // order: two swapped strings would still compile. A new property that notifies through
    // shownChanged belongs in Shown too, or a change of it alone stays unannounced.
    const Shown now{step(),     editing(),           installment(),        position(),     count(),
                    stepName(), progressShort(),     progressAccessible(), leadingClose(), leadingTooltip(),
                    title(),    showAllocationBar(), showButton(),         buttonLabel(),  buttonSends(),
                    busy(),     errorText(),         photoKey(),           ready()};
    const bool enabled = buttonEnabled();
    if (now != shown_) {
        // Stored before the signal goes out, so a handler that leads back here finds no difference
        // and does not signal again.
        shown_ = now;
        emit shownChanged();
    }
    if (enabled != buttonEnabled_) {
        buttonEnabled_ = enabled;
        emit buttonEnabledChanged();
    }
}

bool CreateDebtScreenModel::guard() {
    // Every way back the user has asks the wizard; its own leaving pops without asking.
    fw::detach(backTask(), "[kivora.debts] wizard back");
    // A plain bool cannot wait for the discard question. The pop is refused each time, and
    // backTask() calls `leave` later if the page may close.
    return false;
}

void CreateDebtScreenModel::setInputs(std::optional<PublicUser> preset, std::optional<Debt> debt) {
    inputsSet_ = true;
    // A debt wins over a preset person: when both are given, the person is dropped and the wizard
    // opens in edit mode.
    args_ = debt ? WizardArgs{WizardMode::edit, std::nullopt, std::move(debt)}
                 : WizardArgs{WizardMode::create, std::move(preset), std::nullopt};
    open();
}

void CreateDebtScreenModel::onPageSet() {
    if (!page()) return;
    // The path decides which record is asked for: "/debts/7/edit" looks for a Debt, "/debts/new"
    // for an optional preset person.
    const bool edit = page()->location().endsWith(QStringLiteral("/edit"));
    std::optional<PublicUser> preset;
    std::optional<Debt> debt;
    if (edit) {
        if (const Debt* d = record<Debt>()) debt = *d;
    } else if (const PublicUser* p = record<PublicUser>()) {
        preset = *p;
    }
    inputsSet_ = true;
    args_ = debt ? WizardArgs{WizardMode::edit, std::nullopt, std::move(debt)}
                 : WizardArgs{WizardMode::create, std::move(preset), std::nullopt};
    open();
}

void CreateDebtScreenModel::setArgs(WizardArgs args) {
    inputsSet_ = true;
    args_ = std::move(args);
    open();
}

// The second half of the opening condition: if the inputs came first, open() returned for want of
// a container and is tried again here.
void CreateDebtScreenModel::onContainerReady() { open(); }

// Called whenever the inputs or the container arrive, but the body runs once, guarded by opened_.
// The order inside matters: the photo queue's key comes from the controller, so the wizard has to
// be read before the queue can be watched.
void CreateDebtScreenModel::open() {
    if (opened_ || !inputsSet_ || !container()) return;
    opened_ = true;
    watch("wizard", wizardProvider(args_), [this] { emit changed(); });
    controller_ = read(wizardProvider(args_).notifier());
    const QString key = controller_->photoQueueKey();
    watch("photos", photoQueueProvider(key), [this] { emit changed(); });
    queue_ = read(photoQueueProvider(key).notifier());
    if (args_.mode == WizardMode::create) {
        queue_->allowOffline();
    } else if (args_.debt) {
        // Every mode but create comes here if it has a debt, so rescheduling does as well as
        // editing. The list is captured by value, so the deferred call does not depend on args_.
        const QList<Attachment> attachments = args_.debt->attachments;
        defer([this, attachments] {
            if (queue_) queue_->setExisting(attachments);
        });
    }
    // Publishes the first real values: refreshShown() now finds a controller, so `ready` turns
    // true.
    emit changed();
}

const WizardState& CreateDebtScreenModel::state() const {
    // Stands in until the wizard opens, so the getters can read a state without checking for a
    // controller. It is static because a reference to it is returned.
    static const WizardState none;
    return controller_ ? controller_->state() : none;
}

std::optional<PhotoQueueState> CreateDebtScreenModel::queueState() const {
    return queue_ ? std::optional(queue_->state()) : std::nullopt;
}

QString CreateDebtScreenModel::stepName() const { return stepNameOf(l10n(), state().step); }
QString CreateDebtScreenModel::progressShort() const {
    // position() counts from 0 and the text from 1, so position 2 of 5 steps reads as 3 of 5. A
    // negative step index is raised to 0 by position(), which keeps the text from starting below
    // 1.
    return shaped(l10n().wizardTexts().stepOfShort(position() + 1, count()));
}
QString CreateDebtScreenModel::progressAccessible() const {
    return shaped(l10n().wizardTexts().stepOf(position() + 1, count(), stepName()));
}

QString CreateDebtScreenModel::leadingTooltip() const {
    return leadingClose() ? l10n().frameTexts().actionClose() : StockTexts(catalog()).backButtonTooltip();
}

QString CreateDebtScreenModel::title() const {
    return editing() ? l10n().wizardTexts().editDebtTitle() : l10n().homeTexts().newDebt();
}

bool CreateDebtScreenModel::showAllocationBar() const {
    const WizardState& s = state();
    // The step alone is not enough, since other debt types pass through the dates step too, and
    // without a schedule there are no rows to add up.
    return s.step == WizardStep::dates && s.type == DebtType::installment && s.schedule.has_value();
}

QString CreateDebtScreenModel::buttonLabel() const {
    const WizardState& s = state();
    if (s.step != WizardStep::review) return l10n().invitationsTexts().actionContinue();
    if (editing()) return l10n().entriesTexts().saveChanges();
    // The name is isolated so that its writing direction does not reorder the words around it.
    // Without a friend the text gets an empty name.
    return l10n().wizardTexts().sendToName(s.friend_ ? isolate(s.friend_->name) : QString());
}

bool CreateDebtScreenModel::buttonEnabled() const {
    const WizardState& s = state();
    // The type step moves on when a card is picked, so its button is never enabled.
    if (!controller_ || s.step == WizardStep::type) return false;
    // Today is read at each check and not kept, so a wizard left open past midnight is judged by
    // the new date the next time it is asked.
    if (!s.canContinue(s.step, baghdadToday())) return false;
    // Photos hold the user back on the amount step only: a valid amount is not enough there while
    // the queue is not ready.
    if (s.step == WizardStep::amount && queue_ && !queue_->state().ready()) return false;
    return true;
}

QString CreateDebtScreenModel::errorText() const { return error_ ? refusalText(l10n(), *error_) : QString(); }

QString CreateDebtScreenModel::photoKey() const { return controller_ ? controller_->photoQueueKey() : QString(); }

void CreateDebtScreenModel::haptic(fw::HapticKind kind) { playHaptic(this, kind); }

void CreateDebtScreenModel::pickType(const QString& typeName) {
    if (!controller_) return;
    const std::optional<DebtType> type = typeName == QLatin1String("open") ? std::optional(DebtType::open)
                                         : typeName == QLatin1String("installment")
                                             ? std::optional(DebtType::installment)
                                         : typeName == QLatin1String("oneTime") ? std::optional(DebtType::oneTime)
                                                                                : std::nullopt;
    // Only the three names used by the type cards are known. Any other leaves both the type and
    // the step as they are.
    if (!type) return;
    // Stored before the move, so the controller takes the step with the new type already in its
    // state.
    controller_->setType(*type);
    next();
}

void CreateDebtScreenModel::pickFriend(PublicUser person) {
    if (!controller_) return;
    controller_->setFriend(std::move(person));
    next();
}

void CreateDebtScreenModel::goTo(Step step) {
    // The cast goes by number, so Step and WizardStep must list the same steps in the same order.
    // step() relies on the same match in the other direction.
    if (controller_) controller_->goTo(WizardStep(int(step)));
}

void CreateDebtScreenModel::next() {
    if (!controller_) return;
    if (dropFocus) dropFocus();
    // The haptic marks a real move: when the controller does not go on, nothing is felt.
    if (controller_->next()) haptic(fw::HapticKind::selection);
}

void CreateDebtScreenModel::pressButton() {
    // buttonEnabled() knows nothing of a send in progress, so busy_ is asked separately.
    if (!buttonEnabled() || busy_) return;
    if (state().step == WizardStep::review) fw::detach(sendTask(), "[kivora.debts] wizard send");
    else next();
}

QCoro::QmlTask CreateDebtScreenModel::back() { return backTask(); }

// Goes back one step when the controller can. Only when it cannot does this become leaving, which
// asks first if something was entered; an untouched wizard closes at once.
QCoro::Task<void> CreateDebtScreenModel::backTask() {
    if (!controller_) co_return;
    if (dropFocus) dropFocus();
    if (controller_->back()) co_return;
    if (state().isDirty()) {
        // The screen may be destroyed while the sheet is open. The pointer is null then, and
        // `leave`, being a member, must not be touched.
        QPointer<CreateDebtScreenModel> self = this;
        const auto l10n = catalog();
        const bool discard =
            co_await confirmSheet(this, l10n->wizardTexts().discardDebtTitle(), l10n->wizardTexts().discardDebtBody(),
                                  l10n->wizardTexts().actionDiscard(), true);
        if (!self || !discard) co_return;
    }
    if (leave) leave();
}

QCoro::QmlTask CreateDebtScreenModel::send() { return sendTask(); }

// The old error is dropped before a new one is stored, so a call may do both. With neither, the
// message stays: setBusy(false, std::nullopt, false) ends a send and leaves errorText() as it was.
void CreateDebtScreenModel::setBusy(bool busy, std::optional<ApiException> error, bool clearError) {
    busy_ = busy;
    if (clearError) error_.reset();
    if (error) error_ = std::move(error);
    emit changed();
}

// Submits the wizard and sorts the end into three: an outcome (sent or queued), a refusal by the
// API, or another exception, which is passed on. What the later part needs, such as the texts, the
// name and the mode, is fetched before the wait, because the screen may be gone after it.
QCoro::Task<void> CreateDebtScreenModel::sendTask() {
    // send() can be called without pressButton(), so the checks stand here too. busy_ is set
    // before the first wait, which makes a second call end on this line.
    if (busy_ || !controller_ || !container()) co_return;
    setBusy(true, std::nullopt, true);
    QPointer<CreateDebtScreenModel> self = this;
    fw::ProviderContainer* c = container();
    const auto l10n = catalog();
    // Held until the send settles: closing the wizard meanwhile must not drop the controller or the queue, whose
    // disposal would delete the uploads the request names.
    std::shared_ptr<WizardController> controller = controller_;
    const QString key = controller->photoQueueKey();
    fw::Subscription holdWizard = c->listen(wizardProvider(args_), [](const auto&, const auto&) {});
    fw::Subscription holdQueue = c->listen(photoQueueProvider(key), [](const auto&, const auto&) {});
    std::shared_ptr<PhotoQueue> queue = queue_;
    // These are copies, so the toasts and the refusal handling speak about what was sent, even if
    // the wizard changes during the wait.
    const WizardState s = controller->state();
    const PhotoQueueState photos = queue->state();
    const bool edit = s.mode == WizardMode::edit;
    const QString name = s.friend_ ? isolate(s.friend_->name) : QString();
    const bool invited = s.friend_ && s.friend_->isInvited;
    std::optional<Outboxed> outcome;
    std::optional<ApiException> refusal;
    try {
        // Only an edit passes the attachment ids held by the queue; a new debt leaves that
        // argument unset. The outbox photos go along in both cases.
        outcome = co_await controller->submit(edit ? std::optional(photos.attachmentIds()) : std::nullopt,
                                              photos.outboxPhotos());
    } catch (const ApiException& error) { refusal = error; } catch (...) {
        // An unexpected exception must not leave the screen busy for good. It still travels on to
        // the caller.
        if (self) self->setBusy(false, std::nullopt, false);
        throw;
    }
    if (!self) co_return;
    if (outcome) {
        // Comes before all the exits below, since they can close the screen and with it the queue.
        queue->markSent();
        std::optional<Debt> created;
        if (const auto* sent = std::get_if<SentNow>(&*outcome); sent && sent->value.data) {
            // Reading the answer may fail without harm: the request has gone through, so an
            // unreadable body must not look like a refusal. `created` just stays empty.
            try {
                created = Debt::fromJson(JsonReader(*sent->value.data));
            } catch (const std::exception&) {}
        }
        if (edit) {
            Toast::success(self, l10n->wizardTexts().debtEditedToast(name));
            self->setBusy(false, std::nullopt, false);
            if (self->leave) self->leave();
            co_return;
        }
        // Without a debt in hand there is no page to open, so the wizard only closes.
        if (std::holds_alternative<Queued>(*outcome) || !created) {
            Toast::success(self, l10n->wizardTexts().outboxSavedToast());
            self->setBusy(false, std::nullopt, false);
            if (self->leave) self->leave();
            co_return;
        }
        Toast::success(self,
                       invited ? l10n->frameTexts().debtInvitedToast(name) : l10n->wizardTexts().debtSentToast(name));
        // Cleared before openDebt(), which replaces this page and may end the screen.
        self->setBusy(false, std::nullopt, false);
        if (self->openDebt) self->openDebt(*created);
        if (invited) {
            // The share function may be empty in the registry; an invited friend's debt then ends
            // with the toast and its page.
            if (const auto share = c->read(appRegistryProvider)->port<InviteSharePorts>().shareRightAfterCreate)
                share(self, *created);
        }
        // Detached, because the send is complete and does not depend on how the prompt ends.
        fw::detach(c->read(pushPromptProvider)->afterFirstDebt(), "[kivora.debts] push prompt");
        co_return;
    }
    // Refused.
    self->haptic(fw::HapticKind::heavy);
    // The refusal is set here: an outcome has returned above, and exceptions of other types were
    // thrown on.
    const DebtErrorKind kind = classifyDebtError(*refusal);
    switch (kind) {
    case DebtErrorKind::changed:
    case DebtErrorKind::readOnly:
        co_await presentDebtError(self, *refusal);
        if (!self) co_return;
        self->setBusy(false, std::nullopt, false);
        // An edit is left after the message, while a new debt stays open with what was entered.
        if (edit && self->leave) self->leave();
        co_return;
    case DebtErrorKind::limit: co_await showLendingLimitSheet(self, PlanLimitInfo::fromMeta(refusal->meta())); break;
    case DebtErrorKind::otherLimit: co_await showOtherLendingLimitSheet(self); break;
    case DebtErrorKind::scheduleMismatch: {
        std::optional<Money> difference;
        try {
            difference = metaMoney(*refusal, QStringLiteral("difference"));
        } catch (const std::exception&) {}
        // Handed to the wizard so that the allocation bar can show the server's figure next to its
        // own sums.
        if (difference) controller->showServerDifference(*difference);
        break;
    }
    case DebtErrorKind::notFriends:
        self->setBusy(false, refusal, false);
        // A person chosen in the wizard can be chosen again, so the user is taken to the friend
        // step. A preset one was not picked there, so the step stays and only the message shows.
        if (!s.friendPreset) controller->goTo(WizardStep::friend_);
        co_return;
    default: self->setBusy(false, refusal, false); co_return;
    }
    // Reached after the limit sheets and the schedule mismatch. The sheets wait, so the screen may
    // be gone by now. errorText() stays empty, as it was cleared when the send began.
    if (self) self->setBusy(false, std::nullopt, false);
}
