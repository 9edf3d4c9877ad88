/*
 * Gathers the records that wait for the user's answer, shows them as uniform cards and carries out
 * what is tapped. update() turns the pending actions into one list, all_, and filters it by person
 * into items_; card(), open() and answer() all take an index into items_. An index therefore holds
 * only until the next update. Card texts and colours are worked out on each card() call and are
 * not stored. Debts and entries can be answered on the spot, while change requests and transfers
 * are only opened for review.
 */
#include "app/features/debt_detail/presentation/widgets/waiting_cards.h"

#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/domain/transfer_texts.h"
#include "app/core/debts/qml/changes/change_widgets.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/separators.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "app/features/debt_detail/presentation/widgets/entry_widgets.h"

namespace {
// A task that finishes at once, so a refused answer still gives QML something to await.
QCoro::Task<void> nothing() { co_return; }

// For outgoing money the other person is the receiver, otherwise the sender. The reference points
// into the entry and must not outlive it.
const PublicUser& otherOf(const Entry& e) { return e.direction == MoneyFlow::outgoing ? e.toUser : e.fromUser; }

WaitingCardView debtCard(const AppLocalizations& l10n, const Debt& d) {
    WaitingCardView v;
    v.type = d.type;
    v.title = l10n.detailTexts().waitSentDebt(isolate(d.otherParty.name));
    v.subtitle = d.title;
    v.amount = d.principal;
    v.detail = debtDirectionSentence(l10n, d);
    v.canOpen = true;
    // Permissions may be missing on a debt; then neither button is offered.
    v.canAccept = d.permissions && d.permissions->canAccept;
    v.canReject = d.permissions && d.permissions->canReject;
    return v;
}

WaitingCardView entryCard(const AppLocalizations& l10n, const ThemeData& theme, const Entry& e) {
    const AppLanguage language = appLanguageFromCode(l10n.localeName());
    const QString name = isolate(otherOf(e).name);
    // An entry that only forgives has its discount as the main amount, so it gets its own title
    // and no separate discount line in the subtitle.
    const bool forgiveOnly = e.isForgiveOnly();
    WaitingCardView v;
    // An entry may come without its debt. The type then falls back to one-time, and the subtitle
    // starts with the date because there is no debt title.
    v.type = e.debt ? e.debt->type : DebtType::oneTime;
    v.title = forgiveOnly                    ? l10n.detailTexts().waitDiscount(name)
              : e.kind == EntryKind::payment ? l10n.detailTexts().waitPayment(name)
                                             : l10n.detailTexts().waitCharge(name);
    QStringList parts;
    if (e.debt) parts.append(e.debt->title);
    parts.append(DateL10n::fullDate(e.occurredAt));
    if (e.hasDiscount() && !forgiveOnly)
        parts.append(l10n.reportsTexts().discountLine(e.discount().display(language, true)));
    v.subtitle = parts.join(partSeparator());
    // The paid amount wins when there is one: an entry of 100 with 90 paid shows 90, and without a
    // paid amount it shows 100.
    v.amount = forgiveOnly ? e.discount() : e.paidAmount.value_or(e.amount);
    v.amountColor = e.direction == MoneyFlow::incoming ? theme.colors.positive : theme.colors.negative;
    v.detail = entrySentence(l10n, e, name);
    // Uses the same lookup as open(), so a card offers opening exactly when there is a debt id to
    // go to.
    v.canOpen = !waitingEntryDebtId(e).isEmpty();
    v.canAccept = e.permissions.canConfirm;
    v.canReject = e.permissions.canReject;
    return v;
}

// Sets no amount, so card() reports hasAmount as false. It is marked for review because answer()
// does nothing for a change request.
WaitingCardView changeCard(const AppLocalizations& l10n, const ChangeRequest& r) {
    WaitingCardView v;
    v.type = r.debt ? r.debt->type : DebtType::oneTime;
    v.title = l10n.detailTexts().waitChange(isolate(r.requestedBy.name));
    v.subtitle = changeWhat(l10n, r);
    if (r.debt) v.subtitle += partSeparator() + r.debt->title;
    v.canOpen = true;
    v.review = true;
    return v;
}

// Offered a debt: the requester's ask, the debt and what it leaves, who will owe whom once accepted, and only a
// review (the answer is given on the review screen).
WaitingCardView transferCard(const AppLocalizations& l10n, const ThemeData& theme, const DebtTransfer& t) {
    WaitingCardView v;
    v.type = t.debt.type;
    v.title = l10n.receiptsTexts().waitTransfer(isolate(t.requestedBy.name));
    v.subtitle = t.debt.title;
    // Shows what is still owed and not the original principal, with the colour taken from the
    // direction of that balance.
    v.amount = t.debt.balance.remaining;
    v.amountColor = balanceColor(theme, t.debt.balance.direction);
    v.detail = transferSentence(l10n, t);
    v.canOpen = true;
    v.review = true;
    return v;
}
}  // namespace

// Groups stay in this fixed order and are not merged by date: with two debts and one entry, the
// entry has index 2.
QList<WaitingItem> waitingCards(const PendingActions& pending) {
    QList<WaitingItem> out;
    for (const Debt& d : pending.debts) out.append(d);
    for (const Entry& e : pending.entries) out.append(e);
    for (const ChangeRequest& c : pending.changeRequests) out.append(c);
    for (const DebtTransfer& t : pending.transfers) out.append(t);
    return out;
}

// An empty string stands for an entry without a debt; callers test for it before they navigate.
QString waitingEntryDebtId(const Entry& entry) { return entry.debt ? entry.debt->id : QString(); }

// The person the filter goes by: the other party for debts and entries, the requester for the
// rest. The last branch serves both remaining types, so a new record type without requestedBy
// would not compile.
qint64 waitingPersonOf(const WaitingItem& item) {
    return std::visit(
        [](const auto& record) -> qint64 {
            using T = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<T, Debt>) return record.otherParty.id;
            else if constexpr (std::is_same_v<T, Entry>) return otherOf(record).id;
            else return record.requestedBy.id;
        },
        item);
}

WaitingCardView waitingCardView(const AppLocalizations& l10n, const ThemeData& theme, const WaitingItem& item) {
    return std::visit(
        [&](const auto& record) -> WaitingCardView {
            using T = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<T, Debt>) return debtCard(l10n, record);
            else if constexpr (std::is_same_v<T, Entry>) return entryCard(l10n, theme, record);
            else if constexpr (std::is_same_v<T, ChangeRequest>) return changeCard(l10n, record);
            else return transferCard(l10n, theme, record);
        },
        item);
}

WaitingCardsModel::WaitingCardsModel(QObject* parent) : L10nViewModel(parent) {
    // Forwarding the signal is enough here: card() formats everything anew, so a language or theme
    // change needs no new list.
    connect(this, &L10nViewModel::textsChanged, this, &WaitingCardsModel::changed);
    connect(&ThemeController::instance(), &ThemeController::changed, this, &WaitingCardsModel::changed);
}

void WaitingCardsModel::onContainerReady() {
    watch(pendingActionsProvider, [this] { update(); });
    // Takes in whatever the provider already holds, without waiting for its next change.
    update();
}

void WaitingCardsModel::update() {
    const auto pending = read(pendingActionsProvider);
    // The last good list stays while it reloads or after a failed reload.
    if (const auto value = pending.valueOrNull()) {
        // From now on a missing value leaves all_ as it is; only before the first good answer is
        // the list emptied.
        loaded_ = true;
        all_ = waitingCards(*value);
    } else if (!loaded_) {
        all_.clear();
    }
    // Filtered from the full list each time, so a new filter needs no reload. No people means
    // everyone; otherwise ids are compared as text, so a filter of "7" keeps the records whose
    // person has id 7.
    items_.clear();
    for (const WaitingItem& item : all_)
        if (people_.isEmpty() || people_.contains(QString::number(waitingPersonOf(item)))) items_.append(item);
    emit changed();
}

void WaitingCardsModel::setPeople(const QStringList& people) {
    if (people == people_) return;
    people_ = people;
    // Without a container the provider cannot be read. The filter is kept and takes effect when
    // onContainerReady() runs update().
    if (container()) update();
    else emit changed();
}

WaitingCardRow WaitingCardsModel::card(int index) const {
    if (index < 0 || index >= items_.size()) return {};
    const WaitingCardView v = waitingCardView(l10n(), ThemeController::instance().current(), items_[index]);
    WaitingCardRow row;
    row.type = QString::fromLatin1(wireWordOf(v.type));
    row.title = shaped(v.title);
    row.subtitle = shaped(v.subtitle);
    row.hasAmount = v.amount.has_value();
    // QML numbers are doubles, which hold whole numbers exactly up to 2^53. The 0.0 is only a
    // filler, so check hasAmount to tell a missing amount from a real zero.
    row.amount = v.amount ? double(v.amount->amount) : 0.0;
    row.currency = v.amount ? v.amount->currency.code() : QString();
    row.hasAmountColor = v.amountColor.has_value();
    row.amountColor = v.amountColor.value_or(QColor());
    row.detail = v.detail;
    row.canAccept = v.canAccept;
    row.canReject = v.canReject;
    row.review = v.review;
    row.accessibleName = row.title + QStringLiteral(", ") + row.subtitle;
    return row;
}

void WaitingCardsModel::open(int index) {
    // The container is needed as well as a valid index, since the router is read from it.
    if (index < 0 || index >= items_.size() || !container()) return;
    const auto app = read(routerProvider);
    fw::Router& router = app->router();
    std::visit(
        [&](const auto& record) {
            using T = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<T, Debt>) router.push(Routes::debt(record.id), record);
            else if constexpr (std::is_same_v<T, Entry>) {
                // Only an entry that carries its debt leads anywhere; the page loads the debt itself.
                const QString debtId = waitingEntryDebtId(record);
                if (!debtId.isEmpty()) router.push(Routes::debt(debtId));
            } else if constexpr (std::is_same_v<T, ChangeRequest>)
                router.push(Routes::changeRequest(record.id), record);
            else router.push(Routes::debtTransfer(record.id), record);
        },
        items_[index]);
}

// Reviewing is plain opening: the answer is not given from the card.
void WaitingCardsModel::review(int index) { open(index); }

QCoro::QmlTask WaitingCardsModel::accept(int index) { return answer(index, true); }
QCoro::QmlTask WaitingCardsModel::reject(int index) { return answer(index, false); }

QCoro::QmlTask WaitingCardsModel::answer(int index, bool accept) {
    // The list may have been rebuilt since the tap, so a stale index ends quietly with a finished
    // task.
    if (index < 0 || index >= items_.size()) return nothing();
    const WaitingItem& item = items_[index];
    if (const Debt* d = std::get_if<Debt>(&item)) {
        // The permission is checked again here and not left to the button's visibility, because
        // QML can call accept() and reject() directly.
        const bool allowed = d->permissions && (accept ? d->permissions->canAccept : d->permissions->canReject);
        if (!allowed) return nothing();
        return answerDebt(this, accept, *d);
    }
    // The two answers differ in what they hand on: rejecting passes the reject answer ahead, while
    // accepting passes none and leaves the choice open to answerEntry.
    if (const Entry* e = std::get_if<Entry>(&item)) {
        if (!(accept ? e->permissions.canConfirm : e->permissions.canReject)) return nothing();
        // The name as it is: the answer's own sheets isolate it.
        return answerEntry(this, waitingEntryDebtId(*e), *e, otherOf(*e).name,
                           accept ? std::nullopt : std::optional(EntryAnswer::reject));
    }
    // Change requests and transfers end up here, as they are answered from their own pages.
    return nothing();
}
