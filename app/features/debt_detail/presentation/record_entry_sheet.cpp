/*
 * Builds, checks and sends one entry of a debt: a payment, a charge or a forgiven amount, recorded
 * anew, edited while pending or sent as a change request. The field texts, direction_ and
 * discountOpen_ are the input; paidMinor() and discountMinor() read it, receivedPayment() and
 * effectiveMax() follow from it, and rebuild() writes labels, limits and server errors back to the
 * fields. send() hands run() to FormSubmit, whose errors reach the fields through its changed
 * signal and rebuild(). The photo queue needs the container, so it is set up in
 * onContainerReady(), and run() holds it again while it sends.
 */
#include "app/features/debt_detail/presentation/record_entry_sheet.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/application/photo_queue.h"
#include "app/core/debts/domain/change_logic.h"
#include "app/core/debts/domain/debt_logic.h"
#include "app/core/debts/qml/debt_feedback.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/money/amount_input.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"

#include <QTimer>

namespace {

const QString kAmountExceeds = QStringLiteral("AMOUNT_EXCEEDS_REMAINING");

std::optional<qint64> parsedOf(const AmountFieldModel* field) { return field->parsed(); }

}  // namespace

QUrl recordEntrySheetUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Kivora/DebtDetail/RecordEntrySheet.qml")); }

// Only options.entry is moved out here; the body still reads direction and initialAmount from
// options. run() works on the entry in the editPending and request modes, so those need
// options.entry to be set.
RecordEntrySheetModel::RecordEntrySheetModel(Debt debt, EntryKind kind, EntrySheetOptions options, QObject* parent)
    : L10nViewModel(parent),
      debt_(std::move(debt)),
      kind_(kind),
      entry_(std::move(options.entry)),
      forgive_(options.forgive),
      mode_(options.mode) {
    const Currency currency = debt_.currency;
    amount_ = new AmountFieldModel(currency, this);
    discount_ = new AmountFieldModel(currency, this);
    date_ = new DateFieldModel(this);
    note_ = new FieldState({}, this);
    form_ = FormValidation{amount_->field(), discount_->field(), note_};
    submit_ = new FormSubmit(this, &form_);
    submit_->setParent(this);  // FormSubmit starts without a parent

    // Starting values.
    if (editing() && entry_) {
        // paidAmount is taken before amount, so that the money and the discount of a discounted
        // entry fill separate fields.
        amount_->field()->setText(AmountInput::textFor(entry_->paidAmount.value_or(entry_->amount).amount, currency));
        if (entry_->discount().amount > 0)
            discount_->field()->setText(AmountInput::textFor(entry_->discount().amount, currency));
        note_->setText(entry_->note.value_or(QString()));
        date_->setDate(entry_->occurredAt);
        direction_ = options.direction.value_or(entry_->direction == MoneyFlow::incoming ? ChargeDirection::iReceived
                                                                                         : ChargeDirection::iGave);
        // An existing discount is shown from the start; left closed it would count as 0 and be
        // dropped on saving.
        discountOpen_ = forgive_ || entry_->discount().amount > 0;
    } else {
        if (options.initialAmount)
            amount_->field()->setText(AmountInput::textFor(options.initialAmount->amount, currency));
        date_->setDate(baghdadToday());
        direction_ = options.direction.value_or(ChargeDirection::iGave);
        discountOpen_ = forgive_;
    }
    // The range runs from the day the debt was created to today, both taken in the Baghdad
    // calendar.
    date_->setRange(baghdadDate(debt_.createdAt), baghdadToday());

    amount_->field()->setValidator([this](const std::optional<QString>&) { return amountError(); });
    discount_->field()->setValidator([this](const std::optional<QString>&) { return discountError(); });
    amount_->assist()->setQuickChips(true);
    discount_->assist()->setQuickChips(true);
    // Connected after the starting values, so filling the fields does not rebuild a half-made
    // model. rebuild() itself writes no field text, so it does not set itself off through
    // textChanged.
    for (FieldState* f : {amount_->field(), discount_->field(), note_})
        connect(f, &FieldState::textChanged, this, &RecordEntrySheetModel::rebuild);
    connect(submit_, &FormSubmit::changed, this, &RecordEntrySheetModel::rebuild);
    connect(date_, &DateFieldModel::changed, this, &RecordEntrySheetModel::changed);
    connect(this, &L10nViewModel::textsChanged, this, &RecordEntrySheetModel::rebuild);
    rebuild();
}

RecordEntrySheetModel::~RecordEntrySheetModel() = default;

void RecordEntrySheetModel::onContainerReady() {
    if (started_) return;
    started_ = true;
    if (!withPhotos()) {
        rebuild();
        return;
    }
    const QString key = photoKey();
    // Watched for the sheet's life: the button follows the queue, and the queue goes with the sheet.
    watch("queue", photoQueueProvider(key), [this] { emit changed(); });
    auto queue = read(photoQueueProvider(key).notifier());
    // A new entry can end up queued in run(), so its photos may wait offline too; the edit modes
    // have no such path.
    if (mode_ == EntrySheetMode::record) queue->allowOffline();
    if (mode_ == EntrySheetMode::editPending && entry_) {
        QPointer<RecordEntrySheetModel> alive = this;
        const QList<Attachment> existing = entry_->attachments;
        // Deferred to a later turn of the event loop, when this call has returned. By then the
        // sheet may be gone or have no container, so both are tested.
        QTimer::singleShot(0, this, [alive, key, existing] {
            if (alive && alive->container()) alive->read(photoQueueProvider(key).notifier())->setExisting(existing, 1);
        });
    }
    rebuild();
}

QString RecordEntrySheetModel::photoKey() const {
    // An edit is keyed by its entry and a new entry by its debt, so photos picked for one do not
    // show in the other.
    return entry_ ? QStringLiteral("entry-edit:") + entry_->id : QStringLiteral("entry-new:") + debt_.id;
}

// Forgiving moves no money, so a text in the amount field is ignored.
qint64 RecordEntrySheetModel::paidMinor() const { return forgive_ ? 0 : parsedOf(amount_).value_or(0); }

bool RecordEntrySheetModel::discountOffered() const {
    if (forgive_ || isPayment()) return true;
    // A charge takes a discount only when it is new and the user received the money, and then only
    // with canForgive; without permissions the answer is no.
    if (mode_ != EntrySheetMode::record || !iReceived()) return false;
    return debt_.permissions && debt_.permissions->canForgive;
}

qint64 RecordEntrySheetModel::discountMinor() const {
    // discountOpen_ and the text survive a change of direction. While the discount is not offered
    // it counts as 0, and it counts again when the direction is switched back.
    if (!discountOpen_ || !discountOffered()) return 0;
    return parsedOf(discount_).value_or(0);
}

bool RecordEntrySheetModel::receivedPayment() const {
    // The current discount is part of the question, so the answer may change while the user types.
    // newEntry(), preview() and the limits all ask here and so agree.
    return DiscountRules::receivedPayment(debt_, discountMinor(), forgive_, iReceived(), isPayment());
}

bool RecordEntrySheetModel::capped() const { return isPayment() || forgive_ || receivedPayment(); }

std::optional<qint64> RecordEntrySheetModel::maximum() const {
    // The limit from a refused send replaces the one from the debt's permissions, which may be out
    // of date. It is used as it stands, without adding the amount of the edited entry.
    if (serverMax_) return serverMax_;
    if (!debt_.permissions) return std::nullopt;
    const auto& p = *debt_.permissions;
    const std::optional<Money> m = forgive_ || receivedPayment() ? p.maxForgive : p.maxPayment;
    if (!m) return std::nullopt;
    // The edited entry gives its own amount back.
    return editing() && entry_ ? m->amount + entry_->amount.amount : m->amount;
}

std::optional<qint64> RecordEntrySheetModel::effectiveMax() const {
    if (!capped()) return std::nullopt;
    const auto m = maximum();
    // A limit of 0 or less becomes no value: the chips and the help text disappear, and
    // maxMessage() says there is nothing to pay. discountError() reads maximum() directly, so
    // there a limit of 0 still refuses a sum.
    return m && *m > 0 ? m : std::nullopt;
}

bool RecordEntrySheetModel::countsAtOnce() const {
    if (mode_ != EntrySheetMode::record) return false;
    if (forgive_ || receivedPayment()) return true;
    if (!debt_.permissions) return false;
    const NeedsApproval& n = debt_.permissions->needsApproval;
    if (isPayment()) return !n.payment;
    const std::optional<bool> flag = iReceived() ? n.chargeIReceived : n.chargeIGave;
    // A missing flag is taken as needing approval, so the sheet does not promise that the entry
    // counts at once.
    return !flag.value_or(true);
}

QString RecordEntrySheetModel::title() const {
    const auto& l = l10n();
    switch (mode_) {
    case EntrySheetMode::editPending: return l.entriesTexts().editEntryTitle();
    case EntrySheetMode::request: return l.entriesTexts().crEditEntryTitle();
    case EntrySheetMode::record: break;
    }
    if (forgive_) return l.entriesTexts().forgiveTitle();
    return isPayment() ? l.entriesTexts().recordPaymentTitle() : l.entriesTexts().addChargeTitle();
}

QString RecordEntrySheetModel::subtitle() const {
    const QString name = isolate(debt_.otherParty.name);
    if (forgive_) return l10n().entriesTexts().forgiveBody(name);
    if (!isPayment()) return {};
    const bool iPay = debt_.type == DebtType::open || debt_.myRole == DebtRole::borrower;
    return iPay ? l10n().frameTexts().payerYouPay(name) : l10n().frameTexts().payerTheyPay(name);
}

QString RecordEntrySheetModel::buttonLabel() const {
    const auto& l = l10n();
    switch (mode_) {
    case EntrySheetMode::editPending: return l.entriesTexts().saveChanges();
    case EntrySheetMode::request: return l.wizardTexts().crSend();
    case EntrySheetMode::record: break;
    }
    if (forgive_) return l.entriesTexts().forgiveAction();
    return isPayment() ? l.entriesTexts().recordPaymentAction() : l.entriesTexts().addChargeAction();
}

bool RecordEntrySheetModel::buttonEnabled() const {
    // A request sends none of the queue's photos, so it does not wait for them.
    if (mode_ == EntrySheetMode::request) return true;
    if (!container()) return false;
    try {
        return read(photoQueueProvider(photoKey())).ready();
    } catch (const std::exception&) { return false; }
}

QString RecordEntrySheetModel::gaveLabel() const {
    return l10n().wizardTexts().chargeIGave(isolate(debt_.otherParty.name));
}
QString RecordEntrySheetModel::receivedLabel() const {
    return l10n().wizardTexts().chargeTheyGave(isolate(debt_.otherParty.name));
}
QString RecordEntrySheetModel::toggleHint() const {
    const QString name = isolate(debt_.otherParty.name);
    return iReceived() ? l10n().entriesTexts().chargeTheyGaveHint(name) : l10n().entriesTexts().chargeIGaveHint(name);
}

EntryPreviewText RecordEntrySheetModel::preview() const {
    // newEntry() sends this case as a payment, yet the preview counts it as a received charge. The
    // discount is added to the money: 80000 paid and 20000 off are previewed as 100000.
    const bool rp = receivedPayment();
    return entryPreviewLines(l10n(), appLanguageFromCode(l10n().localeName()), debt_, rp ? EntryKind::charge : kind_,
                             rp || iReceived(), paidMinor() + discountMinor());
}

QColor RecordEntrySheetModel::previewAfterColor() const {
    return balanceColor(ThemeController::instance().current(), preview().afterDirection);
}

bool RecordEntrySheetModel::showFullChip() const { return effectiveMax() && !forgive_ && !receivedPayment(); }

bool RecordEntrySheetModel::showCloseChip() const {
    const auto m = effectiveMax();
    return m && discountOpen_ && discountOffered() && *m > paidMinor();
}

QString RecordEntrySheetModel::infoText() const {
    const QString name = isolate(debt_.otherParty.name);
    const auto& l = l10n();
    if (mode_ == EntrySheetMode::request) return l.entriesTexts().crNeedsAgreement(name);
    const bool discounted = discountMinor() > 0;
    const bool now = countsAtOnce();
    if (discounted && now) return l.entriesTexts().discountCountsNow(name);
    if (!discounted && now) return l.entriesTexts().entryCountsNow(name);
    if (!discounted) return l.entriesTexts().entryNeedsConfirmation(name);
    return l.frameTexts().discountNeedsApproval(name);
}

QString RecordEntrySheetModel::maxMessage() const {
    const auto m = effectiveMax();
    // A server maximum of 0 ends up here, since effectiveMax() turns it into no value.
    if (!m || *m < 1) return l10n().entriesTexts().amountNothingToPay();
    return l10n().entriesTexts().amountMaxNow(
        Money(*m, debt_.currency).display(appLanguageFromCode(l10n().localeName())));
}

QString RecordEntrySheetModel::generalError() const {
    const auto& e = submit_->error();
    // rebuild() shows this error on a field, with the maximum in it, so it is not repeated for the
    // whole form.
    if (e && e->code() == kAmountExceeds) return {};
    return submit_
        ->generalError({QStringLiteral("amount"), QStringLiteral("discount"), QStringLiteral("occurred_at"),
                        QStringLiteral("note")},
                       l10n())
        .value_or(QString());
}

std::optional<QString> RecordEntrySheetModel::amountError() const {
    if (forgive_) return std::nullopt;
    const QString text = amount_->field()->text();
    // With a discount the amount may stay empty, and its size is checked in discountError(), where
    // the two are summed.
    if (discountMinor() > 0) {
        if (text.trimmed().isEmpty() || AmountInput::parse(text, debt_.currency)) return std::nullopt;
        return displayDigits(l10n().entriesTexts().amountInvalid());
    }
    const auto m = effectiveMax();
    // While the discount field is open the limit is left to discountError(), or one excess would
    // be reported twice.
    return amountValidationMessage(l10n(), text, debt_.currency, m && !discountOpen_ ? m : std::nullopt);
}

std::optional<QString> RecordEntrySheetModel::discountError() const {
    if (!discountOpen_ || !discountOffered()) return std::nullopt;
    const QString text = discount_->field()->text();
    if (!text.trimmed().isEmpty() && !AmountInput::parse(text, debt_.currency))
        return displayDigits(l10n().entriesTexts().amountInvalid());
    // With a limit of 70000, 60000 paid and 15000 off make 75000 and are refused, while 10000 off
    // fits. Two empty fields make 0, which is refused as well.
    const qint64 sum = paidMinor() + discountMinor();
    if (sum <= 0) return displayDigits(l10n().wizardTexts().amountMustBePositive());
    const auto m = maximum();
    if (capped() && m && *m < sum)
        return displayDigits(l10n().entriesTexts().discountTooMuch(
            Money(*m, debt_.currency).display(appLanguageFromCode(l10n().localeName()))));
    return std::nullopt;
}

void RecordEntrySheetModel::rebuild() {
    const auto m = effectiveMax();
    const AppLanguage language = appLanguageFromCode(l10n().localeName());
    const auto& l = l10n();
    amount_->field()->setLabel(l.receiptsTexts().fieldAmount());
    discount_->field()->setLabel(l.receiptsTexts().fieldDiscount());
    note_->setLabel(l.wizardTexts().fieldNoteOptional());
    const QString maxText = m ? Money(*m, debt_.currency).display(language) : QString();
    // The limit leaves the amount field once the discount is open, because from then on it bounds
    // the sum.
    amount_->setHelpText(m && !discountOpen_ ? l.entriesTexts().amountUpTo(maxText) : QString());
    discount_->setHelpText(m ? (forgive_ ? l.entriesTexts().amountUpTo(maxText) : l.frameTexts().discountUpTo(maxText))
                             : QString());
    amount_->assist()->setMaximum(m);
    discount_->assist()->setMaximum(m);
    // The server's field errors; the maximum's message under the open discount field, else the amount field.
    const auto& e = submit_->error();
    // run() stores serverMax_ before it lets the error out, so the limit read above is already the
    // server's when this error arrives.
    const bool exceeds = e && e->code() == kAmountExceeds;
    const bool onDiscount = discountOpen_ && discountOffered();
    amount_->field()->setServerError(exceeds && !onDiscount ? std::optional(maxMessage())
                                                            : submit_->fieldError(QStringLiteral("amount")));
    discount_->field()->setServerError(exceeds && onDiscount ? std::optional(maxMessage())
                                                             : submit_->fieldError(QStringLiteral("discount")));
    note_->setServerError(submit_->fieldError(QStringLiteral("note")));
    date_->setLabel(forgive_ ? l.entriesTexts().fieldDate() : l.entriesTexts().fieldMoneyMovedOn());
    date_->setHelpText(forgive_ ? QString() : l.entriesTexts().fieldMoneyMovedOnHelp());
    date_->setErrorText(submit_->fieldError(QStringLiteral("occurred_at")).value_or(QString()));
    emit changed();
}

void RecordEntrySheetModel::chooseDirection(bool received) {
    direction_ = received ? ChargeDirection::iReceived : ChargeDirection::iGave;
    rebuild();
}

void RecordEntrySheetModel::openDiscount() {
    discountOpen_ = true;
    rebuild();
}

void RecordEntrySheetModel::removeDiscount() {
    // When forgiving, the discount is the only amount, so it cannot be taken away.
    if (forgive_) return;
    discountOpen_ = false;
    discount_->field()->setText(QString());
    rebuild();
}

void RecordEntrySheetModel::payFullRemaining() {
    const auto m = effectiveMax();
    if (!m) return;
    discount_->field()->setText(QString());
    amount_->assist()->set(*m);
}

void RecordEntrySheetModel::closeWithDiscount() {
    const auto m = effectiveMax();
    if (!m) return;
    // With a limit of 70000 and 60000 paid the discount becomes 10000. An amount at or over the
    // limit leaves the discount as it is.
    const qint64 rest = *m - paidMinor();
    if (rest >= 1) discount_->assist()->set(rest);
}

NewEntry RecordEntrySheetModel::newEntry() const {
    const Currency c = debt_.currency;
    const bool rp = receivedPayment();
    NewEntry e;
    e.kind = rp ? EntryKind::payment : kind_;
    e.amount = Money(paidMinor(), c);
    if (discountMinor() >= 1) e.discount = Money(discountMinor(), c);
    else if (editing() && entry_ && entry_->discount().amount > 0) e.discount = Money(0, c);
    e.occurredAt = date_->date().value_or(baghdadToday());
    if (rp) e.direction = ChargeDirection::iReceived;
    else if (!isPayment()) e.direction = direction_;
    e.note = note_->text();
    return e;
}

QCoro::QmlTask RecordEntrySheetModel::send() { return sendTask(); }

QCoro::Task<void> RecordEntrySheetModel::sendTask() {
    co_await submit_->submit([this]() { return run(); });
}

QCoro::Task<void> RecordEntrySheetModel::run() {
    fw::ProviderContainer* c = container();
    if (!c) co_return;
    // What is needed after an await is copied or read first, since the sheet can be closed and
    // deleted while the send runs.
    QPointer<RecordEntrySheetModel> alive = this;
    auto actions = c->read(debtActionsProvider);
    const Debt debt = debt_;
    const QString name = isolate(debt.otherParty.name);
    const auto l10n = catalog();
    const EntrySheetMode mode = mode_;
    const bool forgiving = forgive_;
    QPointer<QObject> opener = opener_;
    // Held by the send itself: the queue outlives a sheet closed meanwhile, and the sent photos stay.
    fw::Subscription hold;
    std::shared_ptr<PhotoQueue> queue;
    if (withPhotos()) {
        hold = c->listen(photoQueueProvider(photoKey()), [](const auto&, const auto&) {});
        queue = c->read(photoQueueProvider(photoKey()).notifier());
    }
    NewEntry entry = newEntry();
    bool queued = false;
    try {
        switch (mode) {
        case EntrySheetMode::record: {
            const auto photos = queue ? queue->state().outboxPhotos() : QList<OutboxPhotoInput>();
            const Outboxed result = co_await actions->record(debt, entry, photos);
            // Queued means the entry waits in the outbox instead of having been sent; the toast
            // below tells the two apart.
            queued = std::holds_alternative<Queued>(result);
            // Reached when the entry was sent or queued; after an exception the photos are not
            // marked, so they stay for another try.
            if (queue) queue->markSent();
            break;
        }
        case EntrySheetMode::editPending:
            if (queue) entry.attachmentIds = queue->state().attachmentIds();
            co_await actions->editEntry(*entry_, entry, debt.id);
            if (queue) queue->markSent();
            break;
        case EntrySheetMode::request: {
            // A payment passes no flow and a charge passes no discount, so the request leaves out
            // what does not apply to its kind.
            const std::optional<MoneyFlow> flow =
                isPayment()
                    ? std::nullopt
                    : std::optional(direction_ == ChargeDirection::iGave ? MoneyFlow::outgoing : MoneyFlow::incoming);
            const auto body = ChangeBodies::editEntry(*entry_, paidMinor(), flow,
                                                      isPayment() ? std::optional(discountMinor()) : std::nullopt,
                                                      note_->text(), entry.occurredAt);
            // Nothing differs from the entry, so no request is made and the sheet stays open.
            if (!body) {
                Toast::show(this, l10n->wizardTexts().crNothingChanged());
                co_return;
            }
            co_await actions->requestChange(debt.id, *body);
            break;
        }
        }
    } catch (const ApiException& error) {
        const DebtErrorKind kind = classifyDebtError(error);
        // Changing the input would not help in these two cases, so the sheet closes and the error
        // is shown over its opener. Returning here, without a rethrow, keeps it out of the form.
        if (kind == DebtErrorKind::changed || kind == DebtErrorKind::readOnly) {
            if (alive) emit alive->closeRequested(false);
            if (opener) fw::detach(presentDebtError(opener, error), "[kivora.debts] entry refused");
            co_return;
        }
        if (kind == DebtErrorKind::amountTooHigh && alive) {
            std::optional<Money> max;
            try {
                max = metaMoney(error, QStringLiteral("max"));
            } catch (const std::exception&) {}
            // A maximum that cannot be read clears the old one, and the limit falls back to the
            // permissions.
            alive->serverMax_ = max ? std::optional(max->amount) : std::nullopt;
        }
        throw;
    }
    if (!alive) co_return;
    QString toast;
    if (mode == EntrySheetMode::record)
        toast = queued      ? l10n->wizardTexts().outboxSavedToast()
                : forgiving ? l10n->entriesTexts().discountRecordedToast()
                            : l10n->entriesTexts().entrySent(name);
    else if (mode == EntrySheetMode::editPending) toast = l10n->entriesTexts().entryEditedToast(name);
    else toast = l10n->wizardTexts().crSent(name);
    Toast::success(alive, toast);
    emit alive->closeRequested(true);
}

QCoro::Task<bool> showRecordEntrySheet(QObject* context, Debt debt, EntryKind kind, EntrySheetOptions options) {
    if (!context) co_return false;
    auto* model = new RecordEntrySheetModel(std::move(debt), kind, std::move(options), context);
    model->setOpener(context);
    if (fw::ProviderContainer* c = containerFor(context)) model->setContainer(c);
    // Empty after the await if the context, which is the model's parent, was destroyed while the
    // sheet was open.
    QPointer<RecordEntrySheetModel> guard = model;
    const auto sent = co_await showAppSheet<bool>(context, recordEntrySheetUrl(),
                                                  {{QStringLiteral("model"), QVariant::fromValue(model)}});
    // Released on a later turn: the closing sheet's bindings may still read it.
    if (guard) guard->deleteLater();
    // A sheet closed without a result counts as not sent.
    co_return sent.value_or(false);
}
