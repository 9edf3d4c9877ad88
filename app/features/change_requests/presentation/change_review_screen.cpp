/*
 * Turns one change request into the texts, colours and flags a QML page binds to, and runs the
 * viewer's answers to it. The request's state arrives from a provider through start() and take()
 * into value_; the getters then build their view from shown() at each read, so a single changed
 * signal refreshes the page. Free functions hold the wording rules and need no screen. Answers are
 * coroutines: they copy the request first, hold busy_ while the server is asked, and look after
 * each wait whether the model still exists before touching it.
 */
#include "app/features/change_requests/presentation/change_review_screen.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/data/change_requests_repository.h"
#include "app/core/debts/domain/debt_logic.h"
#include "app/core/debts/qml/changes/change_failures.h"
#include "app/core/debts/qml/changes/change_sheets.h"
#include "app/core/debts/qml/changes/change_widgets.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/direction_marks.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/refusal_presenter.h"
#include "app/features/change_requests/application/change_requests_ports.h"
#include "app/features/change_requests/application/change_requests_providers.h"
#include "framework/async/timeout.h"

#include <QPointer>
#include <cmath>
#include <exception>

namespace {
// A code point above U+FFFF becomes two UTF-16 units, which a single QChar could not hold.
QString glyph(char32_t code) { return QString::fromUcs4(&code, 1); }

constexpr char32_t kFilledCheck = Icon::CheckCircle;
constexpr char32_t kCancelGlyph = Icon::Cancel;
constexpr char32_t kExpired = Icon::TimerOutline;
constexpr char32_t kWarning = Icon::AlertOutline;

// A task that is already finished, so a declined accept, reject or cancel still hands QML
// something to wait on.
QCoro::Task<void> nothing() { co_return; }

// Keeps the order of the given rows. The amount stays a number beside its currency code, as a
// double because QML numbers are doubles; only the sequence number and the date become text here.
QList<ChangeScheduleRow> scheduleRows(const QList<ScheduleRow>& rows) {
    QList<ChangeScheduleRow> out;
    for (const ScheduleRow& r : rows)
        out.append({displayDigits(QString::number(r.seq)), DateL10n::fullDate(r.dueDate), double(r.amount.amount),
                    r.amount.currency.code()});
    return out;
}
}  // namespace

QString counterpartName(const ChangeRequest& request) {
    // Both the debt and its other party are optional; when either is absent the requester's name
    // is used.
    if (request.debt && request.debt->otherParty) return request.debt->otherParty->name;
    return request.requestedBy.name;
}

QString debtChipText(AppLanguage reader, const QString& title, const QString& reference) {
    // The mark comes first because a paragraph's direction follows its first strong character, and
    // isolated runs do not count for that. An Arabic title in an English reader's chip thus stays
    // in its place before the separator, and the reference keeps its left-to-right order.
    return readingMark(reader) + isolate(title) + partSeparator() + isolateLtr(reference);
}

// The switch has no default, so a compiler that warns about unhandled enum values points here when
// a status is added. The return after it serves a value outside the enum.
std::optional<ChangeOutcome> changeOutcome(const AppLocalizations& l10n, const ChangeRequest& r) {
    switch (r.status) {
    case ChangeStatus::pending: return std::nullopt;
    case ChangeStatus::accepted:
        return ChangeOutcome{glyph(kFilledCheck), l10n.wizardTexts().crOutcomeAccepted(), ChipTone::success};
    case ChangeStatus::rejected: {
        // A missing reason and an empty one are treated alike: both give the plain sentence,
        // without a blank where the reason would stand.
        const QString reason = r.rejectReason.value_or(QString());
        return ChangeOutcome{glyph(kCancelGlyph),
                             reason.isEmpty() ? l10n.wizardTexts().crOutcomeRejected()
                                              : l10n.wizardTexts().crOutcomeRejectedWhy(reason),
                             ChipTone::danger};
    }
    case ChangeStatus::cancelled:
        // Shares its glyph with a rejection; the neutral tone against the danger tone tells the
        // two apart.
        return ChangeOutcome{glyph(kCancelGlyph), l10n.wizardTexts().crOutcomeCancelled(), ChipTone::neutral};
    case ChangeStatus::superseded:
        return ChangeOutcome{glyph(kExpired), l10n.wizardTexts().crOutcomeSuperseded(), ChipTone::neutral};
    case ChangeStatus::failed: {
        // The server's own words, else its code's, else the general one.
        QString text;
        if (r.failureMessage && !r.failureMessage->isEmpty()) text = *r.failureMessage;
        else if (const auto coded = failureCodeText(l10n, r.failureCode)) text = *coded;
        else text = l10n.wizardTexts().crOutcomeFailed();
        return ChangeOutcome{glyph(kWarning), text, ChipTone::danger};
    }
    }
    return std::nullopt;
}

DiffValue diffValue(const AppLocalizations& l10n, AppLanguage language, const ChangeValue& value, const QString& name) {
    // The visitor is instantiated for each alternative of the variant, so every branch must return
    // a DiffValue. The last else takes whatever is left as a money flow; a new alternative needs
    // its own branch above it. Only NoValue sets the empty flag: a TextValue holding an empty
    // string stays unflagged.
    return std::visit(
        [&](const auto& v) -> DiffValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, NoValue>) return {l10n.wizardTexts().diffEmpty(), true};
            else if constexpr (std::is_same_v<T, TextValue>) return {v.value, false};
            else if constexpr (std::is_same_v<T, DateValue>) return {DateL10n::fullDate(v.value), false};
            else if constexpr (std::is_same_v<T, MoneyValue>) return {v.value.display(language, true), false};
            else
                return {v.value == MoneyFlow::outgoing ? l10n.wizardTexts().chargeIGave(isolate(name))
                                                       : l10n.wizardTexts().chargeTheyGave(isolate(name)),
                        false};
        },
        value);
}

EntryTargetView entryTargetView(const AppLocalizations& l10n, AppLanguage language, const ChangeTarget& t,
                                const QString& name) {
    // The sentence depends on the kind and the direction, giving four combinations. The day,
    // amount and discount line keep their empty defaults when the target lacks them.
    EntryTargetView v;
    v.outgoing = t.direction == MoneyFlow::outgoing;
    const QString who = isolate(name);
    if (t.kind == EntryKind::payment)
        v.sentence = v.outgoing ? l10n.detailTexts().entryYouPaid(who) : l10n.detailTexts().entryTheyPaid(who);
    else v.sentence = v.outgoing ? l10n.detailTexts().entryYouGave(who) : l10n.frameTexts().entryTheyGave(who);
    if (t.occurredAt) v.day = DateL10n::fullDate(*t.occurredAt);
    // Without an amount the discount is not looked at either, so a target carrying only a discount
    // shows no figure.
    if (t.amount) {
        const qint64 discount = t.discountAmount ? t.discountAmount->amount : 0;
        // An entry that only forgives has a paid amount of exactly zero. A paid amount that is
        // absent does not count as zero.
        const bool forgiveOnly = discount > 0 && t.paidAmount && t.paidAmount->amount == 0;
        // With amount 100, paid 80 and discount 20, the entry shows 80 and a discount line of 20.
        // With paid 0 and discount 20 it shows 20 and no line, since the discount is already the
        // main figure. With no paid amount it falls back to the full amount.
        v.amount = forgiveOnly ? *t.discountAmount : t.paidAmount.value_or(*t.amount);
        if (discount > 0 && t.paidAmount && t.paidAmount->amount > 0)
            v.discountLine = l10n.reportsTexts().discountLine(t.discountAmount->display(language, true));
    }
    return v;
}

// A NaN width fails both tests, so the columns are then stacked.
bool scheduleSideBySide(double width) { return std::isinf(width) || width >= 340; }

// The permissions are placed by position, in the field order cancel, reject, accept; reordering
// ReviewButtons without this line would put an answer under the wrong button. A decided request
// gets no button even if its permissions still say yes.
ReviewButtons reviewButtons(const ChangeRequest& r) {
    if (r.status != ChangeStatus::pending) return {};
    return {r.permissions.canCancel, r.permissions.canReject, r.permissions.canAccept};
}

ChangeReviewScreenModel::ChangeReviewScreenModel(QObject* parent) : L10nViewModel(parent) {
    // Texts and theme colours are not stored in the model, so a new language or theme only has to
    // make QML read the properties again.
    connect(this, &L10nViewModel::textsChanged, this, &ChangeReviewScreenModel::changed);
    connect(&ThemeController::instance(), &ThemeController::changed, this, &ChangeReviewScreenModel::changed);
}

ChangeReviewScreenModel::~ChangeReviewScreenModel() {
    // Waits still open end now rather than at their limit.
    for (auto& s : settled_) s.complete(false);
}

void ChangeReviewScreenModel::setRequestId(const QString& id) {
    if (id == id_) return;
    id_ = id;
    emit inputsChanged();
    start();
}

void ChangeReviewScreenModel::setRequestAtHand(std::optional<ChangeRequest> request) {
    // Handing in an equal request emits nothing, which spares QML a rebuild of all bindings.
    if (request == atHand_) return;
    atHand_ = std::move(request);
    emit changed();
}

void ChangeReviewScreenModel::onPageSet() {
    if (fw::PageContext* p = page()) {
        // The record goes in before the id, because setRequestId() may start loading at once. With
        // the request already at hand the page can show it instead of a skeleton while the
        // provider loads.
        if (const ChangeRequest* r = record<ChangeRequest>()) setRequestAtHand(*r);
        if (const auto id = p->state().param(QStringLiteral("id"))) setRequestId(*id);
    }
}

void ChangeReviewScreenModel::onContainerReady() { start(); }

void ChangeReviewScreenModel::start() {
    fw::ProviderContainer* c = container();
    // Both the container and the id are needed, and they may come in either order:
    // onContainerReady() and setRequestId() each call here, and the later one does the work.
    // startedFor_ keeps a repeated call for the same id from subscribing again.
    if (!c || id_.isEmpty() || startedFor_ == id_) return;
    startedFor_ = id_;
    // Assigning the member replaces the subscription held for an earlier id. The callback captures
    // this, so the subscription has to stay a member and not outlive the model.
    subscription_ = c->listen(
        changeRequestDetailProvider(id_),
        [this](const std::optional<fw::AsyncValue<ChangeRequest>>&, const fw::AsyncValue<ChangeRequest>& next) {
            take(next);
        },
        true);
    // Reads the provider's present state, so value_ is filled when start() returns and does not
    // depend on a later change.
    take(c->read(changeRequestDetailProvider(id_)));
}

void ChangeReviewScreenModel::take(const fw::AsyncValue<ChangeRequest>& value) {
    value_ = value;
    // A loading value leaves the waiters in place; data and an error both count as settled and
    // release them with true.
    if (!value.isLoading()) {
        // The list is emptied before anyone is told, because completing a waiter may resume code
        // that calls nextSettled() again. That would append to the vector during the loop; this
        // way the new waiter goes into settled_ and waits for the next value.
        auto waiting = std::move(settled_);
        settled_.clear();
        for (auto& s : waiting) s.complete(true);
    }
    emit changed();
}

std::optional<ChangeRequest> ChangeReviewScreenModel::shown() const {
    // The provider's value wins over the one handed in. When loading fails with no value kept, the
    // handed-in request is still shown.
    if (auto r = value_.valueOrNull()) return r;
    return atHand_;
}

ChangeReviewScreenModel::PageState ChangeReviewScreenModel::pageState() const {
    // Content is tested before the error, so a failed reload never replaces a request that can
    // still be shown. The error page appears only when there is nothing else.
    if (shown()) return PageState::Shown;
    return value_.hasError() ? PageState::Error : PageState::Skeleton;
}

QString ChangeReviewScreenModel::title() const { return l10n().wizardTexts().crTitle(); }
// The three error getters describe value_ alone. They can therefore hold a text while pageState()
// is Shown, and are meant to be read together with PageState::Error.
bool ChangeReviewScreenModel::errorOffline() const { return errorStateText(value_.error(), l10n()).offline; }
QString ChangeReviewScreenModel::errorTitle() const { return errorStateText(value_.error(), l10n()).title; }
QString ChangeReviewScreenModel::errorMessage() const { return errorStateText(value_.error(), l10n()).message; }

ChangeHeaderView ChangeReviewScreenModel::header() const {
    const auto r = shown();
    if (!r) return {};
    const ThemeData& theme = ThemeController::instance().current();
    // The phrase for the change is built once and placed into either sentence: the viewer's own
    // request, or the other side's with the name isolated against mixed scripts.
    const QString what = changeWhat(l10n(), *r);
    const ToneColors tone = toneColors(theme, changeStatusTone(r->status));
    ChangeHeaderView h;
    h.shown = true;
    h.avatarName = r->requestedBy.name;
    h.avatarUrl = r->requestedBy.avatarUrl.value_or(QString());
    h.business = r->requestedBy.isBusiness();
    h.sentence = shaped(r->requestedByMe ? l10n().wizardTexts().crYouAsked(what)
                                         : l10n().wizardTexts().crTheyAskTo(isolate(r->requestedBy.name), what));
    h.name = r->requestedByMe ? QString() : r->requestedBy.name;
    h.day = DateL10n::fullDate(localDay(r->createdAt));
    h.statusLabel = changeStatusLabel(l10n(), r->status);
    h.statusForeground = tone.foreground;
    h.statusBackground = tone.background;
    h.hasDebt = r->debt.has_value();
    if (r->debt)
        h.debtChip = debtChipText(appLanguageFromCode(l10n().localeName()), r->debt->title, r->debt->reference);
    return h;
}

ChangeOutcomeView ChangeReviewScreenModel::outcome() const {
    const auto r = shown();
    // A pending request and an absent one both end up without an outcome, so the view keeps shown
    // at false.
    const auto o = r ? changeOutcome(l10n(), *r) : std::nullopt;
    if (!o) return {};
    const ToneColors c = toneColors(ThemeController::instance().current(), o->tone);
    return {true, o->glyph, o->text, c.foreground, c.background};
}

ChangeEntryView ChangeReviewScreenModel::entryTarget() const {
    const auto r = shown();
    if (!r || r->targetType != ChangeTargetType::entry || !r->target) return {};
    const AppLanguage language = appLanguageFromCode(l10n().localeName());
    const EntryTargetView v = entryTargetView(l10n(), language, *r->target, counterpartName(*r));
    // The fields are filled by position and must follow the member order of ChangeEntryView.
    // hasAmount tells a missing amount from a real zero, as both give 0.0 in the number.
    return {true,
            v.outgoing,
            v.sentence,
            v.day,
            v.amount.has_value(),
            v.amount ? double(v.amount->amount) : 0.0,
            v.amount ? v.amount->currency.code() : QString(),
            v.discountLine};
}

QList<ChangeDiffRow> ChangeReviewScreenModel::diffRows() const {
    const auto r = shown();
    // diffRows(), sentence(), schedule() and photoDiff() each answer to different actions, so at
    // most one of them has content for a given request.
    if (!r || (r->action != ChangeAction::edit && r->action != ChangeAction::extendDueDate)) return {};
    const AppLanguage language = appLanguageFromCode(l10n().localeName());
    const QString name = counterpartName(*r);
    QList<ChangeDiffRow> out;
    for (const ChangeField& f : r->changes) {
        // A malformed value reads as empty rather than hiding the rest of the request.
        auto read = [&](const std::optional<RawJson>& raw) -> DiffValue {
            try {
                return diffValue(l10n(), language, parseChangeValue(f.field, raw), name);
            } catch (const std::exception&) { return {l10n().wizardTexts().diffEmpty(), true}; }
        };
        // Each side is read on its own: if the old value cannot be parsed, its cell shows the
        // empty placeholder while the new value still appears, and the row is kept.
        const DiffValue before = read(f.from);
        const DiffValue after = read(f.to);
        out.append({changeFieldLabel(l10n(), f.field), before.text, before.empty, after.text, after.empty});
    }
    return out;
}

ChangeSentenceView ChangeReviewScreenModel::sentence() const {
    const auto r = shown();
    if (!r) return {};
    // The effect of a deletion depends on what is deleted: an entry has its own text, and any
    // other target gets the text for a debt.
    if (r->action == ChangeAction::delete_)
        return {true, changeIcon(ChangeAction::delete_),
                r->targetType == ChangeTargetType::entry ? l10n().wizardTexts().crDeleteEntryEffect()
                                                         : l10n().wizardTexts().crDeleteDebtEffect()};
    if (r->action == ChangeAction::close)
        return {true, changeIcon(ChangeAction::close), l10n().wizardTexts().crCloseEffect()};
    return {};
}

ChangeScheduleView ChangeReviewScreenModel::schedule() const {
    const auto r = shown();
    // A reschedule that arrives without its schedule data shows no panel, rather than two empty
    // columns.
    if (!r || r->action != ChangeAction::reschedule || !r->schedule) return {};
    const AppLanguage language = appLanguageFromCode(l10n().localeName());
    return {true,
            l10n().wizardTexts().crScheduleRemaining(r->schedule->remaining.display(language, true)),
            l10n().wizardTexts().crScheduleCurrent(),
            l10n().wizardTexts().crScheduleProposed(),
            scheduleRows(r->schedule->current),
            scheduleRows(r->schedule->proposed)};
}

ChangePhotoDiffView ChangeReviewScreenModel::photoDiff() const {
    const auto r = shown();
    if (!r || (r->action != ChangeAction::addAttachments && r->action != ChangeAction::removeAttachments)) return {};
    const bool removing = r->action == ChangeAction::removeAttachments;
    return {true, removing ? l10n().wizardTexts().crPhotosToRemove() : l10n().wizardTexts().crPhotosToAdd(), removing};
}

AttachmentList ChangeReviewScreenModel::photos() const {
    const auto r = shown();
    // The attachments are returned whatever the action is; photoDiff() decides separately whether
    // they are being added or removed.
    return r ? AttachmentList{r->attachments} : AttachmentList();
}

QString ChangeReviewScreenModel::reasonLine() const {
    const auto r = shown();
    if (!r || !r->reason || r->reason->isEmpty()) return {};
    return l10n().wizardTexts().crReasonLine(*r->reason);
}

QString ChangeReviewScreenModel::acceptHint() const {
    const auto r = shown();
    // acceptHint() and waitingLine() split the pending state by who asked, so at most one of them
    // has text, and neither does once the request is decided.
    return r && r->status == ChangeStatus::pending && !r->requestedByMe ? l10n().wizardTexts().crAcceptHint()
                                                                        : QString();
}

QString ChangeReviewScreenModel::waitingLine() const {
    const auto r = shown();
    return r && r->status == ChangeStatus::pending && r->requestedByMe
               ? l10n().wizardTexts().crWaitingFor(isolate(counterpartName(*r)))
               : QString();
}

ReviewButtons ChangeReviewScreenModel::buttons() const {
    const auto r = shown();
    return r ? reviewButtons(*r) : ReviewButtons();
}

void ChangeReviewScreenModel::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    emit changed();
}

QCoro::Task<bool> ChangeReviewScreenModel::nextSettled() {
    // The copy in settled_ and the local completer must share one state, since take() completes
    // the copy while this coroutine waits on the local one. After a time-out the copy stays listed
    // until the next settled value or the destructor completes it.
    fw::Completer<bool> done;
    settled_.push_back(done);
    try {
        co_return co_await fw::withTimeout(done.wait(), std::chrono::milliseconds(kSettleLimitMs));
    } catch (const fw::TimeoutError&) { co_return false; }
}

namespace {
// Clears the busy flag at the end of an answer, whatever happened, while the screen is still there.
struct BusyScope {
    QPointer<ChangeReviewScreenModel> model;
    // setBusy() is private to the model, so the scope receives a lambda made inside a member
    // function instead of calling it.
    std::function<void(bool)> set;
    ~BusyScope() {
        // The lambda goes through the same pointer without a test of its own, so this check must
        // come first.
        if (model) set(false);
    }
};
}  // namespace

QCoro::QmlTask ChangeReviewScreenModel::accept() {
    // The button's condition is checked again at the moment of the call, because the request may
    // have been decided since QML drew the button.
    if (busy_ || !showAccept()) return nothing();
    return runAccept();
}

QCoro::Task<void> ChangeReviewScreenModel::runAccept() {
    // A copy, taken before the first wait: the answer concerns the request the viewer saw, even if
    // a reload replaces it while the sheet is open.
    const auto request = shown();
    fw::ProviderContainer* c = container();
    if (!request || !c) co_return;
    QPointer<ChangeReviewScreenModel> alive = this;
    const auto l10n = catalog();
    // Only a deletion asks for confirmation; every other action is accepted straight away.
    if (request->action == ChangeAction::delete_) {
        const bool confirmed = co_await confirmSheet(
            this, l10n->wizardTexts().crAcceptDeleteTitle(), l10n->wizardTexts().crAcceptDeleteBody(),
            l10n->receiptsTexts().actionAccept(), true, changeIcon(ChangeAction::delete_));
        // The sheet may outlast the screen, so the model's existence is tested as well as the
        // answer. The same test follows the later waits, before this is used again.
        if (!confirmed || !alive) co_return;
    }
    auto actions = c->read(debtActionsProvider);
    setBusy(true);
    // Its destructor runs on every way out, including an exception other than ApiException that
    // leaves the coroutine. Because it lives to the end of the function, busy_ also stays set
    // while a refusal is being presented.
    BusyScope scope{alive, [alive](bool b) { alive->setBusy(b); }};
    std::optional<ApiException> refused;
    // The exception is copied out because C++ does not allow co_await inside a catch handler, and
    // both the refusal and the reload below have to be awaited.
    try {
        co_await actions->acceptChange(*request);
    } catch (const ApiException& e) { refused = e; }
    if (!alive) co_return;
    if (!refused) {
        Toast::success(this, l10n->wizardTexts().crAcceptedToast());
        co_return;
    }
    // Every refusal except changeFailed is handed to the common presenter and ends here. Only
    // changeFailed goes on to look at what became of the request.
    if (classifyDebtError(*refused) != DebtErrorKind::changeFailed) {
        co_await presentRefusal(this, *refused);
        co_return;
    }
    // The reloaded request tells why in its outcome; when no failed request arrives (offline, time-out, or the
    // request back unchanged), a toast. The screen asks for the request itself and waits for that answer, changed
    // or not: the facade's reload of an unchanged request tells no listener.
    std::optional<ChangeRequest> reloaded;
    if (!id_.isEmpty()) {
        auto repo = c->read(changeRequestsRepositoryProvider);
        try {
            reloaded = co_await fw::withTimeout(repo->get(id_), std::chrono::milliseconds(kSettleLimitMs));
        } catch (const std::exception& e) {
            // offline, refused or too slow: the toast below tells the refusal
            qInfo("[kivora.changes] the refused request was not reloaded: %s", e.what());
        }
    }
    if (!alive) co_return;
    // The reloaded copy only decides about the toast. If it says failed, the outcome panel carries
    // the explanation and a toast would say it twice; if it is still pending or did not arrive,
    // the toast is the only message.
    if (!reloaded || reloaded->status != ChangeStatus::failed) Toast::error(this, failureText(*l10n, *refused));
}

QCoro::QmlTask ChangeReviewScreenModel::reject() {
    if (busy_ || !showReject()) return nothing();
    return runReject();
}

QCoro::Task<void> ChangeReviewScreenModel::runReject() {
    const auto request = shown();
    fw::ProviderContainer* c = container();
    if (!request || !c) co_return;
    QPointer<ChangeReviewScreenModel> alive = this;
    const auto l10n = catalog();
    const auto registry = c->read(appRegistryProvider);
    const auto reason = co_await registry->port<RejectReasonPorts>().askRejectReason(
        this, l10n->wizardTexts().crRejectTitle(), l10n->wizardTexts().crRejectBody());
    // No value means the question was left without an answer, and nothing is sent. Whether the
    // text inside is empty is not tested here.
    if (!reason || !alive) co_return;
    auto actions = c->read(debtActionsProvider);
    setBusy(true);
    BusyScope scope{alive, [alive](bool b) { alive->setBusy(b); }};
    std::optional<ApiException> refused;
    try {
        co_await actions->rejectChange(*request, *reason);
    } catch (const ApiException& e) { refused = e; }
    if (!alive) co_return;
    // Unlike accepting, a refused rejection has no special case: every ApiException goes to the
    // presenter, with no reload of the request.
    if (refused) co_await presentRefusal(this, *refused);
    else Toast::show(this, l10n->wizardTexts().crRejectedToast());
}

QCoro::QmlTask ChangeReviewScreenModel::cancel() {
    const auto r = shown();
    // The request is tested here because it is dereferenced below. The dialogue and the server
    // call belong to cancelChangeRequest(), which gets the request as it was at the tap.
    if (busy_ || !r || !showCancel()) return nothing();
    return cancelChangeRequest(this, *r);
}

void ChangeReviewScreenModel::retry() {
    // Returns without waiting: the new state comes back through the subscription made in start()
    // and take(). refresh() does the same but waits for the result.
    if (fw::ProviderContainer* c = container(); c && !id_.isEmpty()) c->invalidate(changeRequestDetailProvider(id_));
}

QCoro::QmlTask ChangeReviewScreenModel::refresh() { return runRefresh(); }

QCoro::Task<void> ChangeReviewScreenModel::runRefresh() {
    fw::ProviderContainer* c = container();
    if (!c || id_.isEmpty()) co_return;
    c->invalidate(changeRequestDetailProvider(id_));
    // The result is ignored on purpose: a time-out just ends the pull, and a value that comes
    // later still reaches the page through take().
    co_await nextSettled();
}

void ChangeReviewScreenModel::openDebt() {
    const auto r = shown();
    // The container is checked too, since the router is read through it; without a debt on the
    // request there is no route to build.
    if (!r || !r->debt || !container()) return;
    read(routerProvider)->router().push(Routes::debt(r->debt->id));
}
