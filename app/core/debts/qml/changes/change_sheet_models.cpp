/*
 * Runs the three forms that ask for a change to a debt: its wording, its due date or its photos. A
 * request function creates the model, and openForm shows it in its sheet and disposes of it when
 * the sheet ends. Sending goes from the model's send through FormSubmit to run, which builds a
 * body with ChangeBodies and awaits sendChangeRequest. Only a successful send emits
 * closeRequested, so after a refusal the form stays open with its input.
 */
#include "app/core/debts/qml/changes/change_sheet_models.h"

#include "app/core/debts/application/photo_queue.h"
#include "app/core/debts/domain/change_logic.h"
#include "app/core/debts/qml/changes/change_sheets.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"

#include <QPointer>
#include <QTimer>

namespace {
const QString kSheets = QStringLiteral("qrc:/qt/qml/Kivora/DebtKernel/changes/");

// Owns the model for the life of the sheet: gives it the provider container first, waits until the
// sheet closes, then schedules its deletion.
template <typename Model>
QCoro::Task<void> openForm(QObject* context, Model* model, const QString& file) {
    if (fw::ProviderContainer* c = containerFor(context)) model->setContainer(c);
    // The model is a child of the context and dies with it. If that happens while the sheet is
    // open, the guard turns null and the deletion below is skipped.
    QPointer<Model> guard = model;
    co_await showAppSheet<bool>(context, QUrl(kSheets + file), {{QStringLiteral("model"), QVariant::fromValue(model)}});
    if (guard) guard->deleteLater();
}
}  // namespace

static QString agreementText(const AppLocalizations& l10n, const Debt& debt) {
    return l10n.entriesTexts().crNeedsAgreement(isolate(debt.otherParty.name));
}

// --- the debt's reason and note

DebtEditSheetModel::DebtEditSheetModel(Debt debt, QObject* parent) : L10nViewModel(parent), debt_(std::move(debt)) {
    // Trimmed before the test, so a reason of spaces counts as empty. The note gets no such check
    // and may be blank.
    reason_ = new FieldState(
        [this](const std::optional<QString>& text) -> std::optional<QString> {
            if (text.value_or(QString()).trimmed().isEmpty()) return l10n().frameTexts().validationRequired();
            return std::nullopt;
        },
        this);
    note_ = new FieldState({}, this);
    // The fields start with the debt's current words, so sending them untouched can be recognized
    // in run as no change.
    reason_->setText(debt_.title);
    note_->setText(debt_.note.value_or(QString()));
    form_ = FormValidation{reason_, note_};
    submit_ = new FormSubmit(this, &form_);
    submit_->setParent(this);
    // Both a change of the submit state and a change of language run rebuild: labels are pushed
    // into the fields, so nothing would renew them by itself.
    connect(submit_, &FormSubmit::changed, this, &DebtEditSheetModel::rebuild);
    connect(this, &L10nViewModel::textsChanged, this, &DebtEditSheetModel::rebuild);
    rebuild();
}

void DebtEditSheetModel::rebuild() {
    reason_->setLabel(l10n().wizardTexts().fieldTitle());
    note_->setLabel(l10n().wizardTexts().fieldNoteOptional());
    emit changed();
}

QString DebtEditSheetModel::agreementNote() const { return agreementText(l10n(), debt_); }
QString DebtEditSheetModel::sheetTitle() const { return l10n().wizardTexts().crEditDetailsTitle(); }

// QML reads a plain string here, so no error becomes an empty one.
QString DebtEditSheetModel::generalError() const { return submit_->generalError({}, l10n()).value_or(QString()); }

QCoro::QmlTask DebtEditSheetModel::send() {
    return submit_->submit([this] { return run(); });
}

QCoro::Task<void> DebtEditSheetModel::run() {
    // The sheet can close during the await below and take the model with it; the pointer tells
    // afterwards whether the signal can still be emitted.
    QPointer<DebtEditSheetModel> alive = this;
    const auto body = ChangeBodies::editDebt(debt_, note_->text(), reason_->text());
    // No body means the texts differ in nothing worth sending. The user gets a toast, and the
    // sheet stays open because closeRequested is not emitted.
    if (!body) {
        Toast::show(this, l10n().wizardTexts().crNothingChanged());
        co_return;
    }
    const bool sent = co_await sendChangeRequest(this, debt_, *body);
    if (sent && alive) emit alive->closeRequested();
}

// --- more time

ExtensionDates extensionDates(const std::optional<QDate>& dueDate, QDate today) {
    // With today 10 June and a due date of 20 June, base is 20 June and first is 21 June. Overdue
    // since 1 June, base is today and first is today as well, since 2 June has passed. Without a
    // due date, base is today and first is tomorrow.
    ExtensionDates d;
    d.base = dueDate && *dueDate >= today ? *dueDate : today;
    // Counts from the real due date, not from base: for an overdue debt today itself is already
    // later than the old date and can be picked.
    const QDate next = (dueDate ? *dueDate : today).addDays(1);
    d.first = next < today ? today : next;
    d.last = d.first.addYears(10);
    return d;
}

// The dates are computed from debt_, not from the parameter, which has been moved from by then.
// This works because debt_ is declared before dates_.
ExtendSheetModel::ExtendSheetModel(Debt debt, QDate today, QObject* parent)
    : L10nViewModel(parent), debt_(std::move(debt)), dates_(extensionDates(debt_.dueDate, today)) {
    date_ = new DateFieldModel(this);
    date_->setRange(dates_.first, dates_.last);
    reason_ = new FieldState({}, this);
    submit_ = new FormSubmit(this);
    submit_->setParent(this);
    // A new date changes no label, so it goes straight to changed and skips rebuild.
    connect(date_, &DateFieldModel::changed, this, &ExtendSheetModel::changed);
    connect(submit_, &FormSubmit::changed, this, &ExtendSheetModel::rebuild);
    connect(this, &L10nViewModel::textsChanged, this, &ExtendSheetModel::rebuild);
    rebuild();
}

void ExtendSheetModel::rebuild() {
    date_->setLabel(l10n().wizardTexts().crNewDueDate());
    reason_->setLabel(l10n().wizardTexts().crReasonOptional());
    emit changed();
}

QString ExtendSheetModel::agreementNote() const { return agreementText(l10n(), debt_); }
QString ExtendSheetModel::sheetTitle() const { return l10n().wizardTexts().crExtendTitle(); }

QString ExtendSheetModel::message() const {
    return debt_.dueDate ? l10n().wizardTexts().crExtendCurrent(DateL10n::fullDate(*debt_.dueDate)) : QString();
}

// From a base of 20 June the chips stand for 27 June and 20 July. Their order must match
// chipLabels, since a chip is known by its index alone.
QList<QDate> ExtendSheetModel::chipDates() const { return {dates_.base.addDays(7), addMonths(dates_.base, 1)}; }

QStringList ExtendSheetModel::chipLabels() const {
    return {l10n().wizardTexts().plusOneWeek(), l10n().wizardTexts().plusOneMonth()};
}

// Derived from the picked date rather than stored, so a date chosen in the picker also lights its
// chip. No date, or one that matches no chip, gives -1.
int ExtendSheetModel::selectedChip() const {
    const auto picked = date_->date();
    if (!picked) return -1;
    const QList<QDate> chips = chipDates();
    return int(chips.indexOf(*picked));
}

void ExtendSheetModel::chooseChip(int index) {
    const QList<QDate> chips = chipDates();
    // An index outside the list is ignored and the current date stays.
    if (index >= 0 && index < chips.size()) date_->setDate(chips[index]);
}

QString ExtendSheetModel::generalError() const { return submit_->generalError({}, l10n()).value_or(QString()); }

QCoro::QmlTask ExtendSheetModel::send() { return sendTask(); }

QCoro::Task<void> ExtendSheetModel::sendTask() {
    // Tested again here because QML can call send directly, whatever state its button shows.
    if (!canSend()) co_return;
    co_await submit_->submit([this] { return run(); }, false);
}

QCoro::Task<void> ExtendSheetModel::run() {
    const auto picked = date_->date();
    if (!picked) co_return;
    QPointer<ExtendSheetModel> alive = this;
    const bool sent = co_await sendChangeRequest(this, debt_, ChangeBodies::extendDueDate(*picked, reason_->text()));
    if (sent && alive) emit alive->closeRequested();
}

// --- photos

PhotoChangeSheetModel::PhotoChangeSheetModel(Debt debt, std::optional<Entry> entry, QObject* parent)
    : L10nViewModel(parent), debt_(std::move(debt)), entry_(std::move(entry)) {
    // Built from the debt's id and, for an entry's photos, the entry's id; the same key then finds
    // the queue everywhere in this model.
    key_ = photoRequestKey(debt_.id, entry_ ? std::optional(entry_->id) : std::nullopt);
    submit_ = new FormSubmit(this);
    submit_->setParent(this);
    connect(submit_, &FormSubmit::changed, this, &PhotoChangeSheetModel::changed);
}

// Follows the queue so that canSend is asked again as uploads progress, then tells it how many
// photos may be added. The target holds one photo at most: with none the limit is 1, with one it
// is 0, and with three the result of -2 is raised to 0.
void PhotoChangeSheetModel::onContainerReady() {
    watch("queue", photoQueueProvider(key_), [this] { emit changed(); });
    // On the next turn: the queue's first state belongs to its own build.
    const int limit = std::max(0, 1 - int(current().size()));
    QPointer<PhotoChangeSheetModel> alive = this;
    // The pointer and the container are checked again when the timer fires, since the sheet may
    // have gone in between.
    QTimer::singleShot(0, this, [alive, limit] {
        if (alive && alive->container())
            alive->read(photoQueueProvider(alive->key_).notifier())->setExisting({}, limit);
    });
}

QString PhotoChangeSheetModel::agreementNote() const { return agreementText(l10n(), debt_); }
QString PhotoChangeSheetModel::sheetTitle() const { return l10n().wizardTexts().crPhotosTitle(); }

QVariantList PhotoChangeSheetModel::tiles() const {
    QVariantList out;
    int n = 0;
    for (const Attachment& a : current())
        out.append(QVariantMap{{QStringLiteral("id"), a.id},
                               {QStringLiteral("url"), a.url.value_or(QString())},
                               {QStringLiteral("thumbnailUrl"), a.thumbnailUrl.value_or(QString())},
                               {QStringLiteral("chosen"), chosen_.contains(a.id)},
                               {QStringLiteral("name"), l10n().receiptsTexts().photoNumber(++n)}});
    return out;
}

// Removing needs at least one chosen photo. Adding needs at least one upload id and a queue that
// reports itself ready, so a form without a container cannot send.
bool PhotoChangeSheetModel::canSend() const {
    if (removing_) return !chosen_.isEmpty();
    if (!container()) return false;
    const PhotoQueueState q = read(photoQueueProvider(key_));
    return !q.uploadIds().isEmpty() && q.ready();
}

QString PhotoChangeSheetModel::generalError() const { return submit_->generalError({}, l10n()).value_or(QString()); }

void PhotoChangeSheetModel::setRemoving(bool removing) {
    // Without photos of its own the target only takes new ones.
    const bool next = removing && showToggle();
    if (next == removing_) return;
    // The chosen photos are kept, so switching to adding and back shows the same selection.
    removing_ = next;
    emit changed();
}

void PhotoChangeSheetModel::toggle(const QString& attachmentId) {
    bool known = false;
    for (const Attachment& a : current()) known = known || a.id == attachmentId;
    // An id that is not among the target's photos is ignored, so a removal can name only photos
    // that are there.
    if (!known) return;
    // removeOne returns false when the id was not in the list, which makes one call both the test
    // and the removal.
    if (!chosen_.removeOne(attachmentId)) chosen_.append(attachmentId);
    emit changed();
}

QCoro::QmlTask PhotoChangeSheetModel::send() { return sendTask(); }

QCoro::Task<void> PhotoChangeSheetModel::sendTask() {
    if (!canSend()) co_return;
    co_await submit_->submit([this] { return run(); }, false);
}

QCoro::Task<void> PhotoChangeSheetModel::run() {
    fw::ProviderContainer* c = container();
    if (!c) co_return;
    // The queue stays while the request is in flight, so a closing sheet cannot delete the uploads it names.
    fw::Subscription hold = c->listen(photoQueueProvider(key_), [](const auto&, const auto&) {});
    auto queue = c->read(photoQueueProvider(key_).notifier());
    // A null entry stands for the debt's own photos.
    const Entry* entry = entry_ ? &*entry_ : nullptr;
    const auto body = removing_ ? ChangeBodies::removePhotos(entry, chosen_)
                                : ChangeBodies::addPhotos(entry, queue->state().uploadIds());
    QPointer<PhotoChangeSheetModel> alive = this;
    const bool sent = co_await sendChangeRequest(this, debt_, body);
    if (sent && !removing_) queue->markSent();
    if (sent && alive) emit alive->closeRequested();
}

QCoro::Task<void> requestDebtEdit(QObject* context, Debt debt) {
    if (!context) co_return;
    co_await openForm(context, new DebtEditSheetModel(std::move(debt), context), QStringLiteral("DebtEditSheet.qml"));
}

QCoro::Task<void> requestExtension(QObject* context, Debt debt) {
    if (!context) co_return;
    // Today is read once on opening, so the range and the chips do not shift if midnight passes
    // while the sheet is open.
    co_await openForm(context, new ExtendSheetModel(std::move(debt), baghdadToday(), context),
                      QStringLiteral("ExtendSheet.qml"));
}

// With an entry the form works on that entry's photos, without one on the debt's own.
QCoro::Task<void> requestPhotoChange(QObject* context, Debt debt, std::optional<Entry> entry) {
    if (!context) co_return;
    co_await openForm(context, new PhotoChangeSheetModel(std::move(debt), std::move(entry), context),
                      QStringLiteral("PhotoChangeSheet.qml"));
}
