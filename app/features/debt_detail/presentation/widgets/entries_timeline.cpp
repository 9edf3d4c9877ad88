/*
 * Turns a debt's entries into ready-to-draw cards and runs the commands a card can trigger. Free
 * functions compute one entry's texts, colours and menu rows from the entry, its debt, the theme
 * and the language. EntriesTimelineModel feeds them to a paged list through a callback that reads
 * the current debt and highlight whenever row values are computed, so a change to either has to
 * invalidate those values. The list starts once both a container and a debt are present, in
 * whichever order they arrive. Card commands take an entry id and look the entry up again in the
 * loaded list before acting.
 */
#include "app/features/debt_detail/presentation/widgets/entries_timeline.h"

#include "app/core/debts/qml/changes/change_sheet_models.h"
#include "app/core/debts/qml/changes/change_sheets.h"
#include "app/core/debts/qml/changes/change_widgets.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/images/qml/attachment_rows.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/separators.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/widgets/feedback.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "app/features/debt_detail/presentation/widgets/entry_widgets.h"
#include "framework/async/detach.h"

#include <QPointer>

namespace {

// An already finished task, for commands that must return a task to QML but find no entry or
// permission to act on.
QCoro::Task<void> nothing() { co_return; }

using EntriesHandle = PagedListHandleOf<DebtEntriesController>;

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with a factor
// of 0.5 ends at 0.25.
QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(c.alphaF() * alpha);
    return c;
}

}  // namespace

std::optional<QString> entryMonthHeading(const AppLocalizations& l10n, const Entry& row, const Entry* before) {
    // Year and month are both compared, so March 2024 after March 2023 still gets a heading. A
    // null before, meaning the first row, gets one too.
    const QDate day = row.occurredAt;
    if (before && before->occurredAt.year() == day.year() && before->occurredAt.month() == day.month())
        return std::nullopt;
    return l10n.reportsTexts().monthYear(DateL10n::monthName(l10n, day.month()), day.year());
}

QString entryMetaLine(const AppLocalizations& l10n, const Entry& entry, const QString& name) {
    QString who;
    // The order of these tests matters. Principal and down payment come first whatever their
    // source, and a QR payment reads as paid via QR even when createdByMe is set; only the
    // remaining entries name the person who recorded them.
    if (entry.isPrincipal || entry.isDownPayment) who = l10n.detailTexts().recordedOnAccept();
    else if (entry.source == EntrySource::paymentQr) who = l10n.detailTexts().paidViaQr();
    else if (entry.createdByMe) who = l10n.detailTexts().recordedByYou();
    else who = l10n.detailTexts().recordedByName(name);
    QString line = DateL10n::fullDate(entry.occurredAt) + partSeparator() + who;
    if (entry.autoAccepted) line += partSeparator() + l10n.detailTexts().autoAcceptedLabel();
    if (entry.recordedAfterDeletion) line += partSeparator() + l10n.detailTexts().recordedAfterDeletionLabel();
    return line;
}

// These names go to the menu sheet and come back as its result, where menu() matches them to a
// row, so each must stay distinct.
QString nameOf(EntryMenuItem item) {
    switch (item) {
    case EntryMenuItem::editPending: return QStringLiteral("editPending");
    case EntryMenuItem::withdraw: return QStringLiteral("withdraw");
    case EntryMenuItem::requestEdit: return QStringLiteral("requestEdit");
    case EntryMenuItem::photos: return QStringLiteral("photos");
    case EntryMenuItem::requestDelete: return QStringLiteral("requestDelete");
    case EntryMenuItem::receipt: return QStringLiteral("receipt");
    }
    // Reached only by a value outside the enumerators; the empty name matches no menu row.
    return {};
}

QList<EntryMenuRow> entryMenuRows(const AppLocalizations& l10n, const Entry& entry) {
    QList<EntryMenuRow> rows;
    // entryMenuItems decides which items apply and in what order; this loop only adds name, label
    // and glyph. There is no default case, so an item without a case of its own would be dropped
    // from the menu silently.
    for (EntryMenuItem item : entryMenuItems(entry)) {
        switch (item) {
        case EntryMenuItem::editPending:
            rows.append(
                {item, nameOf(item), l10n.entriesTexts().editEntryTitle(), Icon::text(Icon::PencilOutline), false});
            break;
        case EntryMenuItem::withdraw:
            rows.append(
                {item, nameOf(item), l10n.entriesTexts().actionWithdraw(), Icon::text(Icon::UndoVariant), false});
            break;
        case EntryMenuItem::requestEdit:
            rows.append(
                {item, nameOf(item), l10n.entriesTexts().crEditEntryTitle(), Icon::text(Icon::PencilOutline), false});
            break;
        case EntryMenuItem::receipt:
            rows.append(
                {item, nameOf(item), l10n.receiptsTexts().receiptTitle(), Icon::text(Icon::ReceiptTextOutline), false});
            break;
        case EntryMenuItem::photos:
            rows.append({item, nameOf(item), l10n.detailTexts().morePhotos(), Icon::text(Icon::Image), false});
            break;
        // The one row marked destructive; the flag travels to the sheet beside the label.
        case EntryMenuItem::requestDelete:
            rows.append(
                {item, nameOf(item), l10n.wizardTexts().crDeleteEntryTitle(), Icon::text(Icon::DeleteOutline), true});
            break;
        }
    }
    return rows;
}

ChangeBannerItem changeBannerItem(const AppLocalizations& l10n, const std::optional<ChangeRequest>& request,
                                  const QString& name, bool compact) {
    // A default item has shown false and button "none", so the view needs no separate check for a
    // missing request.
    if (!request) return {};
    // The host offers cancelling only where the request's own permissions allow it.
    const ChangeBannerView v = changeBanner(l10n, *request, name, compact, request->permissions.canCancel);
    // Indexed by the numeric value of v.button, so the order here must match that enum, and a new
    // enumerator needs its string here or the index runs past the end.
    static const char* const buttons[] = {"none", "cancel", "review"};
    // Filled by position in the field order of ChangeBannerItem. Several neighbours are strings,
    // so swapping two of them would still compile.
    return {true, v.icon, v.first, v.second, QString::fromLatin1(buttons[int(v.button)]), v.buttonLabel, v.theirTurn};
}

// Works from three cases: pending, confirmed, and everything else, which is drawn muted. Fields
// left untouched keep their defaults, and the view takes an empty text as nothing to draw. Of the
// debt only the other party's name is used, which setDebt() relies on when it decides whether rows
// must be recomputed.
EntryCardView entryCardView(const AppLocalizations& l10n, const ThemeData& theme, const Debt& debt, const Entry& entry,
                            const Entry* before, bool highlighted) {
    const AppLanguage language = appLanguageFromCode(l10n.localeName());
    const QString name = debt.otherParty.name;
    const KivoraColors& k = theme.colors;
    EntryCardView v;
    v.entryId = entry.id;
    if (const auto heading = entryMonthHeading(l10n, entry, before)) v.heading = *heading;
    v.firstHeading = before == nullptr;
    v.sentence = entrySentence(l10n, entry, name);
    v.meta = entryMetaLine(l10n, entry, name);
    v.note = entry.note.value_or(QString());
    const EntryAmountParts parts = entryAmountParts(l10n, language, entry);
    v.amount = parts.main.display(language);
    v.discountLine = parts.discountLine.value_or(QString());
    const bool pending = entry.status == EntryStatus::pending;
    const bool confirmed = entry.status == EntryStatus::confirmed;
    // Green or red style colouring by direction is kept for confirmed money; pending and rejected
    // amounts get the neutral colour whichever way they flow.
    v.amountColor =
        confirmed ? (entry.direction == MoneyFlow::incoming ? k.positive : k.negative) : theme.scheme.onSurfaceVariant;
    // An unconfirmed entry shows its status in the pill. A confirmed one shows a pill only when it
    // was amended, so a plain confirmed entry has an empty pillLabel.
    if (!confirmed) {
        const EntryStatusInfo info = entryStatusInfo(l10n, theme, entry.status);
        v.pillLabel = info.label;
        v.pillBackground = info.tone.background;
        v.pillForeground = info.tone.foreground;
    } else if (entry.amendedAt) {
        v.amended = true;
        v.pillLabel = l10n.detailTexts().entryAmended();
        v.pillBackground = neutralTone(theme).background;
        v.pillForeground = neutralTone(theme).foreground;
    }
    if (pending) {
        v.background = withAlpha(k.warningContainer, theme.isDark() ? 0.35 : 0.45);
        v.border = withAlpha(k.warning, 0.5);
    } else {
        v.background = k.card;
        v.border = k.cardBorder;
    }
    // Must follow the pending and default styling, because it overrides the border and leaves the
    // background: a highlighted pending entry keeps its warning tint inside a primary border 2
    // wide instead of 1.
    if (highlighted) {
        v.border = theme.scheme.primary;
        v.borderWidth = 2;
    }
    const bool muted = !pending && !confirmed;
    const Tone flow = flowTone(theme, entry.direction, muted);
    v.flowGlyph = flowGlyph(entry.direction);
    v.flowBackground = flow.background;
    v.flowForeground = flow.foreground;
    // Uses the full image's url when there is no thumbnail. An attachment with neither is skipped,
    // so this list can be shorter than the entry's attachments.
    for (const Attachment& a : entry.attachments)
        if (const auto url = a.thumbnailUrl ? a.thumbnailUrl : a.url) v.thumbnails.append(*url);
    if (entry.status == EntryStatus::rejected && entry.rejectReason && !entry.rejectReason->isEmpty())
        v.rejectLine = l10n.detailTexts().rejectReasonLine(*entry.rejectReason);
    // Permissions are copied only for a pending entry; in other states the three flags stay false
    // whatever the entry's permissions say. The waiting text goes with canWithdraw, the side that
    // waits for the other party.
    if (pending) {
        const EntryPermissions& p = entry.permissions;
        v.canWithdraw = p.canWithdraw;
        v.canReject = p.canReject;
        v.canConfirm = p.canConfirm;
        if (p.canWithdraw) v.waitingText = l10n.detailTexts().waitingForConfirm(name);
    }
    // Asks the same function that menu() uses, so the menu button appears exactly when the menu
    // would have rows.
    v.hasMenu = !entryMenuRows(l10n, entry).isEmpty();
    v.changeBanner = changeBannerItem(l10n, entry.pendingChangeRequest, name, true);
    return v;
}

// Takes the meta line separately because v.meta is still unshaped, while the spoken text should
// match the screen. Empty parts are skipped before joining: with only a sentence "A" and an amount
// "B", the result is "A. B", with no stray separators.
QString entrySpokenName(const EntryCardView& v, const QString& shownMeta) {
    QStringList spoken;
    for (const QString& part : {v.sentence, v.amount, v.discountLine, v.pillLabel, shownMeta, v.note, v.rejectLine,
                                v.changeBanner.first, v.changeBanner.second, v.waitingText})
        if (!part.isEmpty()) spoken << part;
    return spoken.join(QStringLiteral(". "));
}

EntriesTimelineModel::EntriesTimelineModel(QObject* parent) : L10nViewModel(parent) {
    // Row values hold finished translated texts, so a language change has to recompute them;
    // changed is emitted as well because emptyText is translated too.
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        if (list_) list_->model()->invalidateValues();
        emit changed();
    });
    // Colours are also computed into the row values. No changed signal is needed here, since
    // emptyText does not depend on the theme.
    connect(&ThemeController::instance(), &ThemeController::changed, this, [this] {
        if (list_) list_->model()->invalidateValues();
    });
}

void EntriesTimelineModel::setDebt(const std::optional<Debt>& debt) {
    // Rows depend on the debt only through its id and the other party's name. A reload that
    // changes, say, just the status keeps the computed rows, while a first, cleared or different
    // debt counts as not the same.
    const bool sameRows = debt_ && debt && debt_->id == debt->id && debt_->otherParty.name == debt->otherParty.name;
    // Stored before the signal and the invalidation, so that whoever reads emptyText or row values
    // in response sees the new debt.
    debt_ = debt;
    emit changed();
    if (!sameRows && list_) list_->model()->invalidateValues();
    start();
}

void EntriesTimelineModel::setHighlight(const QString& entryId) {
    // Avoids recomputing the rows when the same id is set again. An empty id clears the highlight,
    // and an id not in the list highlights nothing.
    if (entryId == highlight_) return;
    highlight_ = entryId;
    if (list_) list_->model()->invalidateValues();
}

// Covers the case where the debt was set before the container existed; in the opposite order
// setDebt() does the starting.
void EntriesTimelineModel::onContainerReady() { start(); }

void EntriesTimelineModel::start() {
    fw::ProviderContainer* c = container();
    // Makes repeated calls harmless: the list is built once per debt id, so refreshing the same
    // debt keeps the loaded pages. Clearing the debt does not reset startedFor_, so the old list
    // stays until a debt with another id arrives.
    if (!c || !debt_ || startedFor_ == debt_->id) return;
    startedFor_ = debt_->id;
    // Replaces the previous debt's list. On the first start list_ is null, and deleting null does
    // nothing.
    delete list_;
    // Built once and shared by all instances. A new role needs an enumerator, a name here and a
    // value in the callback below.
    static const QHash<int, QByteArray> roles{{EntryIdRole, "entryId"},
                                              {HeadingRole, "heading"},
                                              {FirstHeadingRole, "firstHeading"},
                                              {SentenceRole, "sentence"},
                                              {MetaRole, "meta"},
                                              {NoteRole, "note"},
                                              {AmountRole, "amount"},
                                              {AmountColorRole, "amountColor"},
                                              {DiscountLineRole, "discountLine"},
                                              {PillLabelRole, "pillLabel"},
                                              {PillBackgroundRole, "pillBackground"},
                                              {PillForegroundRole, "pillForeground"},
                                              {AmendedRole, "amended"},
                                              {BackgroundRole, "cardBackground"},
                                              {BorderRole, "cardBorder"},
                                              {BorderWidthRole, "cardBorderWidth"},
                                              {FlowGlyphRole, "flowGlyph"},
                                              {FlowBackgroundRole, "flowBackground"},
                                              {FlowForegroundRole, "flowForeground"},
                                              {ThumbnailsRole, "thumbnails"},
                                              {AttachmentsRole, "attachments"},
                                              {RejectLineRole, "rejectLine"},
                                              {WaitingTextRole, "waitingText"},
                                              {CanWithdrawRole, "canWithdraw"},
                                              {CanRejectRole, "canReject"},
                                              {CanConfirmRole, "canConfirm"},
                                              {HasMenuRole, "hasMenu"},
                                              {ChangeBannerRole, "changeBanner"},
                                              {AccessibleNameRole, "accessibleName"},
                                              {TimelineRole, "timeline"}};
    // Captures this rather than copies, so each computation sees the current debt, highlight,
    // language and theme. The row before is needed for the month heading; the row after is
    // ignored.
    EntriesHandle::Model::NeighbourValues values = [this](const Entry& row, const Entry* before, const Entry*) {
        // The debt can be cleared while its list is still alive, so an empty Debt stands in rather
        // than reading an empty optional.
        const Debt debt = debt_.value_or(Debt{});
        // The check for an empty highlight keeps a row with an empty id from lighting up when
        // nothing is highlighted.
        const EntryCardView v = entryCardView(l10n(), ThemeController::instance().current(), debt, row, before,
                                              !highlight_.isEmpty() && row.id == highlight_);
        // Heading and meta line are shaped here because entryCardView leaves them raw; the
        // accessible name gets the same shaped meta line. The timeline role hands each card this
        // model, so its buttons can call the commands below.
        return QHash<int, QVariant>{{EntryIdRole, v.entryId},
                                    {HeadingRole, shaped(v.heading)},
                                    {FirstHeadingRole, v.firstHeading},
                                    {SentenceRole, v.sentence},
                                    {MetaRole, shaped(v.meta)},
                                    {NoteRole, v.note},
                                    {AmountRole, v.amount},
                                    {AmountColorRole, v.amountColor},
                                    {DiscountLineRole, v.discountLine},
                                    {PillLabelRole, v.pillLabel},
                                    {PillBackgroundRole, v.pillBackground},
                                    {PillForegroundRole, v.pillForeground},
                                    {AmendedRole, v.amended},
                                    {BackgroundRole, v.background},
                                    {BorderRole, v.border},
                                    {BorderWidthRole, v.borderWidth},
                                    {FlowGlyphRole, v.flowGlyph},
                                    {FlowBackgroundRole, v.flowBackground},
                                    {FlowForegroundRole, v.flowForeground},
                                    {ThumbnailsRole, v.thumbnails},
                                    {AttachmentsRole, QVariant::fromValue(AttachmentList{row.attachments})},
                                    {RejectLineRole, v.rejectLine},
                                    {WaitingTextRole, v.waitingText},
                                    {CanWithdrawRole, v.canWithdraw},
                                    {CanRejectRole, v.canReject},
                                    {CanConfirmRole, v.canConfirm},
                                    {HasMenuRole, v.hasMenu},
                                    {ChangeBannerRole, QVariant::fromValue(v.changeBanner)},
                                    {AccessibleNameRole, entrySpokenName(v, shaped(v.meta))},
                                    {TimelineRole, QVariant::fromValue(this)}};
    };
    list_ = makePagedListHandle(*c, debtEntriesProvider(debt_->id), roles, std::move(values), this);
    // Emitted only after list_ points to the new handle, so a binding that reads the property
    // again does not get the deleted one.
    emit listChanged();
}

QString EntriesTimelineModel::emptyText() const {
    if (debt_ && debt_->status == DebtStatus::pending) return l10n().detailTexts().entriesEmptyPending();
    return l10n().detailTexts().entriesEmpty();
}

std::optional<Entry> EntriesTimelineModel::entry(const QString& entryId) const {
    // list_ is stored as the general handle type. The cast holds because start() is the only place
    // that sets it, with the handle of debtEntriesProvider; any other kind of list would break it.
    const auto* handle = static_cast<const EntriesHandle*>(list_);
    if (!handle) return std::nullopt;
    // Slots may be empty, so each is tested before its id is read. The caller gets a copy, which
    // stays valid when the list changes.
    for (const auto& row : handle->state().items)
        if (row && row->id == entryId) return *row;
    return std::nullopt;
}

QCoro::QmlTask EntriesTimelineModel::answer(const QString& entryId, bool reject) {
    const auto e = entry(entryId);
    if (!e || !debt_) return nothing();
    // With reject false no answer is passed at all, rather than an accept; with reject true the
    // answer is already chosen.
    return answerEntry(this, debt_->id, *e, debt_->otherParty.name,
                       reject ? std::optional(EntryAnswer::reject) : std::nullopt);
}

QCoro::QmlTask EntriesTimelineModel::withdraw(const QString& entryId) {
    const auto e = entry(entryId);
    if (!e || !debt_) return nothing();
    return withdrawEntry(this, debt_->id, *e);
}

// The id is taken by reference here but by value in menu(), whose coroutine needs its own copy
// after it suspends and the caller's string may be gone.
QCoro::QmlTask EntriesTimelineModel::openMenu(const QString& entryId) { return menu(entryId); }

// Builds the rows, shows them in a sheet, waits for the chosen name and runs the matching item on
// a freshly read entry.
QCoro::Task<void> EntriesTimelineModel::menu(QString entryId) {
    const auto e = entry(entryId);
    if (!e || !debt_) co_return;
    const QList<EntryMenuRow> rows = entryMenuRows(l10n(), *e);
    if (rows.isEmpty()) co_return;
    // Four parallel lists in which one index describes one row, so every row must append to each
    // of them.
    QStringList names, labels, glyphs;
    QList<bool> destructive;
    for (const EntryMenuRow& r : rows) {
        names.append(r.name);
        labels.append(r.label);
        glyphs.append(r.glyph);
        destructive.append(r.destructive);
    }
    // Taken before the wait, because the model can be destroyed while the sheet is open; after it,
    // members may be reached only through this pointer once it is checked.
    QPointer<EntriesTimelineModel> alive = this;
    const auto chosen =
        co_await showAppSheet<QString>(this, entryMenuSheetUrl(),
                                       {{QStringLiteral("title"), entrySentence(l10n(), *e, debt_->otherParty.name)},
                                        {QStringLiteral("names"), names},
                                        {QStringLiteral("labels"), labels},
                                        {QStringLiteral("glyphs"), glyphs},
                                        {QStringLiteral("destructive"), QVariant::fromValue(destructive)}});
    // Nothing after a dismissal, once the page is gone or the entry left the list.
    if (!chosen || !alive) co_return;
    // Read again instead of reusing e, since the list may have been refreshed while the sheet was
    // open; the command then works on the entry's current data.
    const auto still = alive->entry(entryId);
    if (!still) co_return;
    // Names are distinct, so at most one item runs, and an unknown name runs none.
    for (const EntryMenuRow& r : rows)
        if (r.name == *chosen) co_await alive->runItem(r.item, *still);
}

QCoro::Task<void> EntriesTimelineModel::runItem(EntryMenuItem item, Entry entry) {
    if (!debt_) co_return;
    // A copy, so a setDebt() call during one of the waits below cannot change the debt the command
    // is working on.
    const Debt debt = *debt_;
    switch (item) {
    // Both edits share one sheet, prefilled through options.entry; only the mode tells a change to
    // a pending entry from a request to change it.
    case EntryMenuItem::editPending:
    case EntryMenuItem::requestEdit: {
        EntrySheetOptions options;
        options.entry = entry;
        options.mode = item == EntryMenuItem::editPending ? EntrySheetMode::editPending : EntrySheetMode::request;
        co_await showRecordEntrySheet(this, debt, entry.kind, options);
        break;
    }
    case EntryMenuItem::withdraw: co_await withdrawEntry(this, debt.id, entry); break;
    case EntryMenuItem::receipt:
        if (container()) read(routerProvider)->router().push(Routes::receipt(entry.id));
        break;
    case EntryMenuItem::photos: co_await requestPhotoChange(this, debt, entry); break;
    case EntryMenuItem::requestDelete: co_await requestDelete(this, debt, entry); break;
    }
}

void EntriesTimelineModel::openChange(const QString& entryId) {
    const auto e = entry(entryId);
    if (!e || !e->pendingChangeRequest || !container()) return;
    // Passes the request itself along with the route, in addition to the id within it.
    read(routerProvider)->router().push(Routes::changeRequest(e->pendingChangeRequest->id), *e->pendingChangeRequest);
}

QCoro::QmlTask EntriesTimelineModel::cancelChange(const QString& entryId) {
    const auto e = entry(entryId);
    // Tests the same permission that decides whether the banner offers cancelling, so a call
    // without it ends in a finished task.
    if (!e || !e->pendingChangeRequest || !e->pendingChangeRequest->permissions.canCancel) return nothing();
    return cancelChangeRequest(this, *e->pendingChangeRequest);
}

void EntriesTimelineModel::refreshImages() {
    if (fw::ProviderContainer* c = container(); c && debt_) refreshDebtImages(*c, debt_->id);
}
