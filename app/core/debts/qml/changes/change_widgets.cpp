/*
 * Pure mappings turn a change request's enums and wire names into catalog wording, icon glyphs and
 * colour tones, and changeBanner assembles them into one display-ready value. Nothing is stored
 * here, so the texts follow whichever catalog the caller passes in. The switches have no default
 * branch; a value without a case falls to the return after the switch, which gives an empty string
 * or the neutral tone.
 */
#include "app/core/debts/qml/changes/change_widgets.h"

#include "app/core/debts/domain/change_logic.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"

#include <QDateTime>

namespace {
QString glyph(char32_t code) { return QString::fromUcs4(&code, 1); }

// The target record may be absent, so it is tested before its kind is read. An entry request
// without one gives false and is therefore worded as a charge.
bool forPayment(const ChangeRequest& r) {
    return r.targetType == ChangeTargetType::entry && r.target && r.target->kind == EntryKind::payment;
}
}  // namespace

// Only edit and delete distinguish a debt from an entry, and then a payment from a charge; the
// other actions are worded the same for either target. For attachments the count comes from the
// request's own list, so three added photos pass 3 to the catalog.
QString changeWhat(const AppLocalizations& l10n, const ChangeRequest& request) {
    const bool entry = request.targetType == ChangeTargetType::entry;
    switch (request.action) {
    case ChangeAction::edit:
        if (!entry) return l10n.wizardTexts().crEditDetails();
        return forPayment(request) ? l10n.wizardTexts().crEditPayment() : l10n.wizardTexts().crEditCharge();
    case ChangeAction::delete_:
        if (!entry) return l10n.wizardTexts().crDeleteDebt();
        return forPayment(request) ? l10n.wizardTexts().crDeletePayment() : l10n.wizardTexts().crDeleteCharge();
    case ChangeAction::reschedule: return l10n.wizardTexts().crReschedule();
    case ChangeAction::close: return l10n.wizardTexts().crClose();
    case ChangeAction::extendDueDate: {
        // A proposed value that is not a plain date reads as the general wording.
        ChangeValue value = NoValue{};
        // The parser can throw on a malformed proposal. The assignment then never happens, value
        // keeps NoValue, get_if gives null and the text without a date is returned, so one bad
        // request can't break a whole screen.
        try {
            value = parseChangeValue(QStringLiteral("due_date"), request.proposed());
        } catch (const std::exception&) {}
        if (const auto* date = std::get_if<DateValue>(&value))
            return l10n.wizardTexts().crExtendTo(DateL10n::fullDate(date->value));
        return l10n.wizardTexts().crExtend();
    }
    case ChangeAction::addAttachments: return l10n.wizardTexts().crAddPhotos(int(request.attachments.size()));
    case ChangeAction::removeAttachments: return l10n.wizardTexts().crRemovePhotos(int(request.attachments.size()));
    }
    return {};
}

QString changeFieldLabel(const AppLocalizations& l10n, const QString& field) {
    if (field == u"title") return l10n.wizardTexts().fieldTitle();
    if (field == u"note") return l10n.wizardTexts().fieldNote();
    if (field == u"amount") return l10n.receiptsTexts().fieldAmount();
    if (field == u"paid_amount") return l10n.wizardTexts().fieldPaidAmount();
    if (field == u"discount_amount") return l10n.receiptsTexts().fieldDiscount();
    if (field == u"occurred_at") return l10n.entriesTexts().fieldMoneyMovedOn();
    if (field == u"direction") return l10n.wizardTexts().fieldDirection();
    if (field == u"due_date") return l10n.wizardTexts().fieldDueDate();
    return field;
}

QString changeIcon(ChangeAction action) {
    switch (action) {
    case ChangeAction::edit: return glyph(Icon::PencilOutline);
    case ChangeAction::delete_: return glyph(Icon::DeleteOutline);
    case ChangeAction::reschedule: return glyph(Icon::CalendarMonth);
    case ChangeAction::close: return glyph(Icon::BookCheckOutline);
    case ChangeAction::extendDueDate: return glyph(Icon::Calendar);
    case ChangeAction::addAttachments:
    case ChangeAction::removeAttachments: return glyph(Icon::Image);
    }
    return {};
}

QString changeStatusLabel(const AppLocalizations& l10n, ChangeStatus status) {
    switch (status) {
    case ChangeStatus::pending: return l10n.wizardTexts().crStatusPending();
    case ChangeStatus::accepted: return l10n.wizardTexts().crStatusAccepted();
    case ChangeStatus::rejected: return l10n.wizardTexts().crStatusRejected();
    case ChangeStatus::cancelled: return l10n.wizardTexts().crStatusCancelled();
    case ChangeStatus::superseded: return l10n.wizardTexts().crStatusSuperseded();
    case ChangeStatus::failed: return l10n.wizardTexts().crStatusFailed();
    }
    return {};
}

// A rejected and a failed request share the danger tone. Cancelled and superseded ones leave the
// switch for the neutral tone, since they call for no attention.
ChipTone changeStatusTone(ChangeStatus status) {
    switch (status) {
    case ChangeStatus::pending: return ChipTone::warning;
    case ChangeStatus::accepted: return ChipTone::success;
    case ChangeStatus::rejected:
    case ChangeStatus::failed: return ChipTone::danger;
    case ChangeStatus::cancelled:
    case ChangeStatus::superseded: break;
    }
    return ChipTone::neutral;
}

// fromLatin1 maps each byte to one character, which is enough for wire words as they are plain
// ASCII.
QString wireOf(ChangeStatus status) { return QString::fromLatin1(wireWordOf(status)); }
QString wireOf(ChangeAction action) { return QString::fromLatin1(wireWordOf(action)); }

// The conversion to local time must come before the date is cut off. On a device at UTC+3, 22:30
// UTC is 01:30 of the next day, so the next day is returned; taking the date first would be a day
// short.
QDate localDay(fw::Instant at) { return QDateTime::fromMSecsSinceEpoch(at.millis(), Qt::UTC).toLocalTime().date(); }

// The two sides use different flags: compact matters only for the other party's request, hasCancel
// only for the user's own.
ChangeBannerView changeBanner(const AppLocalizations& l10n, const ChangeRequest& request, const QString& name,
                              bool compact, bool hasCancel) {
    ChangeBannerView v;
    v.icon = changeIcon(request.action);
    const QString what = changeWhat(l10n, request);
    const QString who = isolate(name);
    if (request.requestedByMe) {
        v.first = l10n.wizardTexts().crYouAsked(what);
        v.second = l10n.wizardTexts().crWaitingFor(who);
        // Without a cancel action the view keeps Button::none and an empty label, so the banner
        // only informs.
        if (hasCancel) {
            v.button = ChangeBannerView::Button::cancel;
            v.buttonLabel = l10n.wizardTexts().crCancel();
        }
        return v;
    }
    v.theirTurn = true;
    // Compact swaps the lines: the change itself comes first and who asks second, while the full
    // banner leads with the person.
    v.first = compact ? what : l10n.wizardTexts().crTheyAsk(who);
    v.second = compact ? l10n.wizardTexts().crTheyAsk(who) : what;
    v.button = ChangeBannerView::Button::review;
    v.buttonLabel = l10n.wizardTexts().crReview();
    return v;
}
