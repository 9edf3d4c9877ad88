/*
 * Runs the debt page: it listens to the debt's provider, keeps the latest value and passes it to
 * the bar, quick actions, tabs and promise card. Setting the id and receiving the container both
 * lead to start, which subscribes once both are there; each value then passes through take, which
 * stores it, ends a waiting refresh, updates the blocks and may start the celebration. What is
 * displayed comes from shown(), the loaded debt or else the copy handed in, while what the user
 * may do comes from loaded(). The getters compute from this state on each call, and changed tells
 * QML to read them again.
 */
#include "app/features/debt_detail/presentation/debt_detail_screen.h"

#include "app/core/debts/application/celebrations.h"
#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/domain/debt_logic.h"
#include "app/core/debts/qml/changes/change_sheets.h"
#include "app/core/debts/qml/changes/change_widgets.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/debts/qml/widgets/debt_style_qml.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "app/features/debt_detail/presentation/celebration/celebration.h"
#include "app/features/debt_detail/presentation/changes/debt_menu.h"
#include "app/features/debt_detail/presentation/widgets/read_only_banner.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"
#include "framework/async/timeout.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/clipboard.h"
#include "framework/ui/after_next_frame.h"

#include <QTimer>

namespace {

// Gives the QML-callable methods a task that finishes by itself when there is nothing to do, so
// the caller can await the result either way.
QCoro::Task<void> nothing() { co_return; }

// True only for an ApiException whose code is NOT_FOUND. Any other failure, such as one of another
// exception type, stays an ordinary error and leads to the error page state instead.
bool isNotFound(const fw::AsyncValue<Debt>& value) {
    if (!value.hasError()) return false;
    const auto error = fw::errorAs<ApiException>(value.error());
    return error && error->code() == QStringLiteral("NOT_FOUND");
}

QString tabGlyph(DetailTab tab) {
    switch (tab) {
    case DetailTab::entries: return Icon::text(Icon::SwapVertical);
    case DetailTab::schedule: return Icon::text(Icon::CalendarMonth);
    case DetailTab::photos: return Icon::text(Icon::Image);
    case DetailTab::history: return Icon::text(Icon::History);
    }
    return {};
}

QString tabLabel(const AppLocalizations& l10n, DetailTab tab) {
    switch (tab) {
    case DetailTab::entries: return l10n.detailTexts().tabEntries();
    case DetailTab::schedule: return l10n.detailTexts().tabSchedule();
    case DetailTab::photos: return l10n.detailTexts().tabPhotos();
    case DetailTab::history: return l10n.detailTexts().tabHistory();
    }
    return {};
}

}  // namespace

QString nameOf(DetailTab tab) {
    switch (tab) {
    case DetailTab::entries: return QStringLiteral("entries");
    case DetailTab::schedule: return QStringLiteral("schedule");
    case DetailTab::photos: return QStringLiteral("photos");
    case DetailTab::history: return QStringLiteral("history");
    }
    return {};
}

// Goes through nameOf, so the two directions cannot drift apart. The match is exact and
// case-sensitive: "photos" is found, "Photos" and an empty string are not.
std::optional<DetailTab> detailTabFromName(const QString& name) {
    for (DetailTab t : {DetailTab::entries, DetailTab::schedule, DetailTab::photos, DetailTab::history})
        if (nameOf(t) == name) return t;
    return std::nullopt;
}

// The order here is the order on screen. An instalment debt gets four tabs, entries, schedule,
// photos and history; another type gets three, with photos moving up to index 1.
QList<DetailTab> offeredTabs(const Debt& shown) {
    QList<DetailTab> tabs{DetailTab::entries};
    if (shown.type == DebtType::installment) tabs.append(DetailTab::schedule);
    tabs.append(DetailTab::photos);
    tabs.append(DetailTab::history);
    return tabs;
}

// Falls back to entries when the schedule is wanted for a debt that has none. The choice itself is
// not altered, so it takes effect again if the shown debt turns out to be an instalment one, for
// example once loading replaces the copy at hand.
DetailTab effectiveTab(DetailTab chosen, const Debt& shown) {
    if (chosen == DetailTab::schedule && shown.type != DebtType::installment) return DetailTab::entries;
    return chosen;
}

// Flattens the debt into plain fields for QML. Optional parts come with a flag, such as
// hasProgress or hasDue, and the fields that belong to a flag keep their defaults when it is
// false, so the flag must be read first.
DebtHeaderView debtHeaderView(const AppLocalizations& l10n, const ThemeData& theme, const Debt& debt) {
    const AppLanguage language = appLanguageFromCode(l10n.localeName());
    DebtHeaderView v;
    const DebtTypeStyle type = DebtTypeStyle::of(theme, l10n, debt.type);
    v.typeGlyph = Icon::text(type.icon);
    v.typeLabel = type.label;
    v.typeAccent = type.colors.accent;
    v.typeStrong = type.colors.label;
    v.typeTint = type.colors.container;
    v.chipCount = int(debtStatusKinds(debt).size());
    v.name = debt.otherParty.name;
    v.avatarUrl = debt.otherParty.avatarUrl.value_or(QString());
    // The countdown is for an account still waiting to be deleted; once it is deleted, the days
    // are left out even if the record has them.
    if (!debt.otherParty.isDeleted && debt.otherParty.deletionDaysLeft)
        v.deletionDays = int(*debt.otherParty.deletionDaysLeft);
    const HeroSentence hero = heroSentence(l10n, language, theme, debt);
    v.sentence = hero.sentence;
    v.value = hero.value;
    v.emphasised = hero.emphasised;
    // An invalid colour means the value has none of its own, and QML is told so by this flag
    // rather than having to test the colour.
    v.valueColored = hero.valueColor.isValid();
    v.valueColor = hero.valueColor;
    v.badgeName = hero.badgeName;
    if (const auto p = progressValue(debt)) {
        v.hasProgress = true;
        v.progress = *p;
        v.progressCaption = progressCaption(l10n, language, debt);
    }
    v.openNote = showsOpenAccountNote(debt);
    v.pendingNote = showsPendingNote(debt);
    if (const auto box = dueBox(l10n, language, debt)) {
        v.hasDue = true;
        v.dueOverdue = box->overdue;
        v.dueFirst = box->first;
        v.dueSecond = box->second;
    }
    return v;
}

// Creates the blocks as children of the model, so they live exactly as long as it does. They hold
// no container or debt yet: onContainerReady supplies the first and updateBlocks the second.
// Changes in the entries and history lists are passed on as changed because list() hands those
// lists out.
DebtDetailScreenModel::DebtDetailScreenModel(QObject* parent) : L10nViewModel(parent) {
    bar_ = new DebtActionBarModel(this);
    quick_ = new DebtQuickActionsModel(this);
    entries_ = new EntriesTimelineModel(this);
    connect(entries_, &EntriesTimelineModel::listChanged, this, &DebtDetailScreenModel::changed);
    schedule_ = new ScheduleViewModel(this);
    history_ = new HistoryViewModel(this);
    connect(history_, &HistoryViewModel::listChanged, this, &DebtDetailScreenModel::changed);
    // An entry's event returns to the entries tab.
    history_->onOpenEntry = [this](const QString&) { chooseTab(QStringLiteral("entries")); };
    promise_ = new PromiseCardModel(this);
    connect(this, &L10nViewModel::textsChanged, this, &DebtDetailScreenModel::changed);
}

DebtDetailScreenModel::~DebtDetailScreenModel() {
    // A refresh still waiting ends now rather than at its limit.
    if (settled_) settled_->complete(false);
}

// Setting the first id just starts loading. Replacing an id also clears what belonged to the old
// debt, and does so before start, which would otherwise subscribe on top of the old state.
void DebtDetailScreenModel::setDebtId(const QString& id) {
    if (id == debtId_) return;
    const bool another = !debtId_.isEmpty();
    debtId_ = id;
    if (another) {
        // A pane kept for another debt starts over as a new page would: on its first tab, with nothing of the last
        // debt on screen while the new one loads, and the last one's refresh ended.
        tab_.reset();
        // The copy at hand survives if it is already the new debt's, because callers may set the
        // copy before the id. With debt A on screen, a copy of B followed by id B keeps the copy,
        // while id B alone drops A's.
        if (atHand_ && atHand_->id != id) atHand_.reset();
        subscription_ = {};
        startedFor_.clear();
        value_ = {};
        if (settled_) {
            settled_->complete(false);
            settled_.reset();
        }
    }
    emit inputsChanged();
    // Empties the blocks, or fills them from the copy at hand, before the new debt's first value
    // arrives. For a first id there is nothing old to clear.
    if (another) updateBlocks();
    start();
}

void DebtDetailScreenModel::setEntryId(const QString& id) {
    if (id == entryId_) return;
    entryId_ = id;
    entries_->setHighlight(id);
    emit inputsChanged();
}

QVariant DebtDetailScreenModel::debtAtHand() const { return atHand_ ? QVariant::fromValue(*atHand_) : QVariant(); }

QVariant DebtDetailScreenModel::shownDebt() const {
    const auto debt = shown();
    return debt ? QVariant::fromValue(*debt) : QVariant();
}

// The variant must hold exactly a Debt, not merely something convertible to one. An empty variant
// or another type turns into nullopt, which clears the copy at hand.
void DebtDetailScreenModel::setDebtAtHand(const QVariant& debt) {
    // Anything other than a debt is ignored.
    setDebtAtHand(debt.canConvert<Debt>() && debt.metaType() == QMetaType::fromType<Debt>()
                      ? std::optional<Debt>(debt.value<Debt>())
                      : std::nullopt);
}

// The blocks are updated as well, since until the debt has loaded this copy is what shown()
// returns.
void DebtDetailScreenModel::setDebtAtHand(std::optional<Debt> debt) {
    if (debt == atHand_) return;
    atHand_ = std::move(debt);
    emit inputsChanged();
    updateBlocks();
}

// An unknown or empty name means entries. The initial tab matters only until the user picks one,
// so changed is emitted only while tab_ is unset; inputsChanged reports the property itself in
// either case.
void DebtDetailScreenModel::setInitialTab(const QString& name) {
    const DetailTab tab = detailTabFromName(name).value_or(DetailTab::entries);
    if (tab == initialTab_) return;
    initialTab_ = tab;
    emit inputsChanged();
    if (!tab_) emit changed();
}

void DebtDetailScreenModel::setClosable(bool closable) {
    if (closable == closable_) return;
    closable_ = closable;
    emit inputsChanged();
}

// A page that cannot be closed has no pane keys. Otherwise there is one, so id 42 gives
// "debt(42)".
QStringList DebtDetailScreenModel::paneKeys() const {
    if (!closable_ || debtId_.isEmpty()) return {};
    return {QStringLiteral("debt(%1)").arg(debtId_)};
}

void DebtDetailScreenModel::setFrameItem(QQuickItem* item) {
    if (item == frameItem_) return;
    frameItem_ = item;
    emit inputsChanged();
}

void DebtDetailScreenModel::onPageSet() {
    // A routed page: the id from the path, the entry from "entry", the debt handed along if any.
    if (fw::PageContext* p = page()) {
        if (const auto entry = p->state().query(QStringLiteral("entry"))) setEntryId(*entry);
        if (const Debt* d = record<Debt>()) setDebtAtHand(*d);
        // The id comes last because setting it can start the subscription at once; by then the
        // entry to highlight and the copy at hand are in place, so the page can show the copy
        // while the debt loads. A missing parameter leaves its property as it was.
        if (const auto id = p->state().param(QStringLiteral("id"))) setDebtId(*id);
    }
}

// The blocks get the container before start runs, because start takes the current value straight
// away and that value is passed on to them. An id set earlier has been waiting for this call.
void DebtDetailScreenModel::onContainerReady() {
    bar_->setContainer(container());
    quick_->setContainer(container());
    entries_->setContainer(container());
    schedule_->setContainer(container());
    history_->setContainer(container());
    promise_->setContainer(container());
    start();
}

void DebtDetailScreenModel::start() {
    fw::ProviderContainer* c = container();
    // Reached from both setDebtId and onContainerReady, in either order: the first call finds
    // something missing and returns, the second does the work. startedFor_ keeps a repeated call
    // for the same debt from subscribing twice.
    if (!c || debtId_.isEmpty() || startedFor_ == debtId_) return;
    startedFor_ = debtId_;
    // The photo list and the outbox are bound to one debt id, so they cannot be reused. The outbox
    // is made again here, the photo list by updateBlocks when its tab is opened.
    delete photos_;
    photos_ = nullptr;
    delete outbox_;
    outbox_ = new DebtOutbox(*c, catalog(), debtId_, this);
    connect(outbox_, &DebtOutbox::shownChanged, this, &DebtDetailScreenModel::outboxChanged);
    emit outboxChanged();
    // One listener for the page's life: the current value at once (the celebration reads it), then every change.
    subscription_ = c->listen(
        debtDetailProvider(debtId_),
        [this](const std::optional<fw::AsyncValue<Debt>>&, const fw::AsyncValue<Debt>& next) { take(next); }, true);
    // Takes the current value explicitly as well. If the listener has already delivered it, take
    // sees an equal debt and does not consider a celebration again.
    take(c->read(debtDetailProvider(debtId_)));
}

// Entry point for each new state of the debt, whether loading, data or error. The blocks are
// updated before a celebration is considered, so the page already reflects the value that causes
// it.
void DebtDetailScreenModel::take(const fw::AsyncValue<Debt>& value) {
    const bool hadDebt = value_.hasValue();
    // Must be worked out before value_ is overwritten. A reload that brings back an equal debt
    // counts as the same, while the first value never does, so a debt that is already cleared when
    // the page opens is still considered.
    const bool same = hadDebt && value.hasValue() && value_.value() == value.value();
    value_ = value;
    // A loading state does not end the refresh; data and errors both do. The completer is dropped
    // afterwards so that a later value cannot complete it a second time.
    if (settled_ && !value.isLoading()) {
        settled_->complete(true);
        settled_.reset();
    }
    updateBlocks();
    if (value.hasValue() && !same) maybeCelebrate(value.value());
}

// Asks shouldCelebrate, giving it the current time and the ids already celebrated, and shows the
// celebration at most once for a debt that is marked there.
void DebtDetailScreenModel::maybeCelebrate(const Debt& debt) {
    fw::ProviderContainer* c = container();
    if (!c) return;
    const QStringList seen = c->read(celebratedDebtsProvider);
    if (!shouldCelebrate(debt, AppClock::now(), seen)) return;
    // Marked first: the next value cannot celebrate again.
    c->read(celebratedDebtsProvider.notifier())->markSeen(debt.id);
    // The celebration is shown later, not from inside the provider's callback, so the model may be
    // gone by then and the debt is captured by copy. With a frame item it waits for the next
    // frame; without one a zero timer runs it on a later pass of the event loop.
    QPointer<DebtDetailScreenModel> alive = this;
    auto show = [alive, debt] {
        if (alive) fw::detach(showCelebration(alive, debt), "[kivora.debts] celebration");
    };
    if (frameItem_) fw::afterNextFrame(frameItem_, show);
    else QTimer::singleShot(0, this, show);
}

// Holds the debt only while its transfer is pending; a debt without a transfer, or with one in
// another status, gives an empty variant.
QVariant DebtDetailScreenModel::transferDebt() const {
    const auto d = shown();
    if (!d || !d->transfer || d->transfer->status != DebtTransferStatus::pending) return {};
    return QVariant::fromValue(*d);
}

std::optional<Debt> DebtDetailScreenModel::loaded() const { return value_.valueOrNull(); }

// The loaded debt wins over the copy at hand as soon as it exists. Both can be missing, so callers
// must check the result before using it.
std::optional<Debt> DebtDetailScreenModel::shown() const {
    if (auto d = loaded()) return d;
    return atHand_;
}

// The order of the checks matters. Not-found comes first, so a debt that no longer exists is not
// hidden by a copy at hand. Other errors come after shown(), so a failed reload leaves a debt that
// can still be shown on screen, and the error state appears only when there is nothing to show.
DebtDetailScreenModel::PageState DebtDetailScreenModel::pageState() const {
    if (isNotFound(value_)) return PageState::NotFound;
    if (shown()) return PageState::Full;
    if (value_.hasError()) return PageState::Error;
    return PageState::Skeleton;
}

QString DebtDetailScreenModel::title() const {
    if (pageState() != PageState::Full) return {};
    // Dereferencing is fine here because the Full state is returned only when shown() has a debt.
    return shown()->title;
}

bool DebtDetailScreenModel::errorOffline() const { return errorStateText(value_.error(), l10n()).offline; }
QString DebtDetailScreenModel::errorTitle() const { return errorStateText(value_.error(), l10n()).title; }
QString DebtDetailScreenModel::errorMessage() const { return errorStateText(value_.error(), l10n()).message; }
QString DebtDetailScreenModel::notFoundTitle() const { return l10n().entriesTexts().debtNotFound(); }
QString DebtDetailScreenModel::notFoundBody() const { return l10n().entriesTexts().debtNotFoundBody(); }
QString DebtDetailScreenModel::copyTooltip() const { return l10n().detailTexts().copyReference(); }

DebtHeaderView DebtDetailScreenModel::header() const {
    const auto d = shown();
    return d ? debtHeaderView(l10n(), ThemeController::instance().current(), *d) : DebtHeaderView();
}

QList<InfoRow> DebtDetailScreenModel::infoRows() const {
    const auto d = shown();
    return d ? debtInfoRows(l10n(), appLanguageFromCode(l10n().localeName()), *d) : QList<InfoRow>();
}

// Builds the whole list for one row. An index outside it gives an empty row, so a delegate that
// outlives a shrinking list reads blanks instead of running past the end.
InfoRow DebtDetailScreenModel::infoRow(int index) const {
    const auto rows = infoRows();
    return index >= 0 && index < rows.size() ? rows[index] : InfoRow();
}

StatusChip DebtDetailScreenModel::chip(int index) const {
    const auto d = shown();
    if (!d) return {};
    const auto chips = headerChips(l10n(), ThemeController::instance().current(), *d);
    return index >= 0 && index < chips.size() ? chips[index] : StatusChip();
}

QString DebtDetailScreenModel::note() const {
    const auto d = shown();
    return d ? d->note.value_or(QString()) : QString();
}

// Prefers the thumbnail and falls back to the full picture. An attachment with neither is skipped,
// so this list can be shorter than attachments() and the indexes of the two need not match.
QStringList DebtDetailScreenModel::photoUrls() const {
    QStringList out;
    if (const auto d = shown())
        for (const Attachment& a : d->attachments)
            if (const auto url = a.thumbnailUrl ? a.thumbnailUrl : a.url) out.append(*url);
    return out;
}

AttachmentList DebtDetailScreenModel::attachments() const {
    const auto d = shown();
    return d ? AttachmentList{d->attachments} : AttachmentList();
}

QString DebtDetailScreenModel::otherName() const {
    const auto d = shown();
    return d ? d->otherParty.name : QString();
}

// Needs the loaded debt, because permissions of a copy handed in may be out of date. updateBlocks
// relies on this: when it is true, both loaded() and shown() have a value.
bool DebtDetailScreenModel::showQuickActions() const {
    const auto l = loaded();
    const auto s = shown();
    return l && s && !quickDebtActions(l->permissions, s->promise).isEmpty();
}

bool DebtDetailScreenModel::showReadOnly() const {
    const auto l = loaded();
    return l && l->permissions && l->permissions->readOnlyReason;
}

namespace {
std::optional<ReadOnlyTexts> bannerOf(const DebtDetailScreenModel& m, const AppLocalizations& l10n) {
    const auto l = m.loaded();
    if (!l || !m.showReadOnly()) return std::nullopt;
    // The loaded debt's reason, told of the shown debt (they are the same copy once loaded).
    return readOnlyTexts(l10n, *l);
}
}  // namespace

QString DebtDetailScreenModel::readOnlyTitle() const {
    const auto t = bannerOf(*this, l10n());
    return t ? t->title : QString();
}
QString DebtDetailScreenModel::readOnlyBody() const {
    const auto t = bannerOf(*this, l10n());
    return t ? t->body : QString();
}
bool DebtDetailScreenModel::readOnlyGreen() const {
    const auto t = bannerOf(*this, l10n());
    return t && t->green;
}
QString DebtDetailScreenModel::readOnlyGlyph() const {
    const auto t = bannerOf(*this, l10n());
    return t ? t->glyph : QString();
}

// Waits for loaded permissions and then for at least one allowed action, so the bar does not
// appear empty.
bool DebtDetailScreenModel::showActionBar() const {
    const auto l = loaded();
    return l && l->permissions && !allowedDebtActions(l->permissions).isEmpty();
}

int DebtDetailScreenModel::tabCount() const {
    const auto d = shown();
    return d ? int(offeredTabs(*d).size()) : 0;
}

// The user's choice comes first, then the initial tab, and the result is fitted to the shown debt.
// With no debt to judge by, the choice is returned unchecked, so schedule can be current while the
// page is still loading.
DetailTab DebtDetailScreenModel::currentTab() const {
    const DetailTab chosen = tab_.value_or(initialTab_);
    const auto d = shown();
    return d ? effectiveTab(chosen, *d) : chosen;
}

// The index counts the tabs offered for this debt, not the enum values: index 1 is the schedule
// for an instalment debt and photos for the others. Outside the range, or without a debt, the chip
// is empty.
TabChip DebtDetailScreenModel::tab(int index) const {
    const auto d = shown();
    if (!d) return {};
    const auto tabs = offeredTabs(*d);
    if (index < 0 || index >= tabs.size()) return {};
    const DetailTab t = tabs[index];
    return TabChip{nameOf(t), tabLabel(l10n(), t), tabGlyph(t), t == currentTab()};
}

QString DebtDetailScreenModel::effectiveTabName() const { return nameOf(currentTab()); }

// The photo list is null until updateBlocks has created it, and the schedule has no paged list, so
// callers must expect null.
PagedListHandle* DebtDetailScreenModel::list() const {
    switch (currentTab()) {
    case DetailTab::photos: return photos_;
    case DetailTab::entries: return entries_->list();
    case DetailTab::history: return history_->list();
    default: return nullptr;
    }
}

// An unknown name is ignored and leaves the current tab. Updating the blocks is what fills the
// newly opened tab, since some of them get their data only once they are current.
void DebtDetailScreenModel::chooseTab(const QString& name) {
    const auto t = detailTabFromName(name);
    if (!t) return;
    tab_ = *t;
    updateBlocks();
}

// Hands the current debt to each block and then emits changed. It has to run after any change to
// the value, the copy at hand or the tab, because the blocks keep what they were last given.
// Blocks whose conditions no longer hold are given nullopt, which takes the previous debt away
// from them.
void DebtDetailScreenModel::updateBlocks() {
    const auto l = loaded();
    bar_->setDebt(l && showActionBar() ? l : std::nullopt);
    if (showQuickActions()) {
        Debt d = *shown();
        d.permissions = l->permissions;
        quick_->setDebt(d);
    } else {
        quick_->setDebt(std::nullopt);
    }
    // The entries' commands wait for the loaded debt; its rows read the shown one's names.
    entries_->setDebt(shown());
    // History and schedule get their debt only while their tab is current, so an unopened tab is
    // not set up. They are not cleared on leaving, and a later update passes the newest debt once
    // the tab is current again.
    if (const auto d = shown(); d && currentTab() == DetailTab::history) history_->setDebt(d);
    if (const auto d = shown(); d && currentTab() == DetailTab::schedule) schedule_->setDebtId(d->id);
    if (auto d = shown(); d && d->promise) {
        // Until the debt has loaded, the card shows the promise from the copy at hand but with its
        // permissions removed, so that it does not act on rights that may be out of date.
        d->permissions = l ? l->permissions : std::optional<DebtPermissions>();
        promise_->setDebt(d);
    } else {
        promise_->setDebt(std::nullopt);
    }
    fw::ProviderContainer* c = container();
    // The photo list is created the first time its tab is shown and kept when the user switches
    // away; start deletes it for another debt. Its role numbers begin above Qt::UserRole, clear of
    // Qt's own, and the names given with them are what QML delegates use.
    if (c && !photos_ && !debtId_.isEmpty() && shown() && currentTab() == DetailTab::photos) {
        enum { UrlRole = Qt::UserRole + 1, IdRole };
        photos_ = makePagedListHandle(
            *c, debtPhotosProvider(debtId_), {{UrlRole, "url"}, {IdRole, "photoId"}},
            [](const Attachment& a, int role) -> QVariant {
                if (role == IdRole) return a.id;
                return a.thumbnailUrl.value_or(a.url.value_or(QString()));
            },
            this);
    }
    emit changed();
}

OutboxItemsModel* DebtDetailScreenModel::outboxItems() const { return outbox_ ? outbox_->items() : nullptr; }
OutboxListState* DebtDetailScreenModel::outboxActions() const { return outbox_ ? outbox_->actions() : nullptr; }
bool DebtDetailScreenModel::outboxShown() const { return outbox_ && outbox_->shown(); }

// Invalidates the provider and leaves the rest to the existing subscription, which delivers the
// new states through take.
void DebtDetailScreenModel::retry() {
    if (fw::ProviderContainer* c = container(); c && !debtId_.isEmpty()) c->invalidate(debtDetailProvider(debtId_));
}

QCoro::QmlTask DebtDetailScreenModel::refresh() { return runRefresh(); }

QCoro::Task<void> DebtDetailScreenModel::runRefresh() {
    fw::ProviderContainer* c = container();
    if (!c || debtId_.isEmpty()) co_return;
    // A second refresh ends the first one's wait, because settled_ can hold only one completer and
    // the earlier one would otherwise run to its time limit.
    if (settled_) settled_->complete(false);
    fw::Completer<bool> done;
    // Stored before refreshAll is called, so that a result arriving immediately already finds it.
    // The coroutine waits on its local copy and touches no member after the wait, which lets the
    // destructor end it.
    settled_ = done;
    c->read(debtActionsProvider)->refreshAll(debtId_);
    // The indicator ends with the reload's data or error; a reload that never comes ends it at the limit.
    try {
        co_await fw::withTimeout(done.wait(), std::chrono::milliseconds(kRefreshLimitMs));
    } catch (const fw::TimeoutError&) {}
}

// Copies the shown debt's reference, so it works before loading has finished too. The toast
// follows only when there was something to copy.
void DebtDetailScreenModel::copyReference() {
    const auto d = shown();
    fw::ProviderContainer* c = container();
    if (!d || !c) return;
    c->read(fw::clipboardProvider)->setText(d->reference);
    Toast::show(this, l10n().detailTexts().copied());
}

void DebtDetailScreenModel::refreshImages() {
    if (fw::ProviderContainer* c = container(); c && !debtId_.isEmpty()) refreshDebtImages(*c, debtId_);
}

ChangeBannerItem DebtDetailScreenModel::changeBanner() const {
    const auto d = shown();
    return d ? changeBannerItem(l10n(), d->pendingChangeRequest, d->otherParty.name, false) : ChangeBannerItem();
}

QString DebtDetailScreenModel::moreTooltip() const { return l10n().detailTexts().moreActions(); }

// Passes the request itself along with its route, so the page opened has the record besides the
// id.
void DebtDetailScreenModel::openChange() {
    const auto d = shown();
    if (!d || !d->pendingChangeRequest || !container()) return;
    read(routerProvider)->router().push(Routes::changeRequest(d->pendingChangeRequest->id), *d->pendingChangeRequest);
}

// Checks canCancel again even though the button may be hidden, since the request can change
// between drawing and tapping. The answer is then a finished task and nothing is sent.
QCoro::QmlTask DebtDetailScreenModel::cancelChange() {
    const auto d = shown();
    if (!d || !d->pendingChangeRequest || !d->pendingChangeRequest->permissions.canCancel) return nothing();
    return cancelChangeRequest(this, *d->pendingChangeRequest);
}

// With nothing to show yet, it returns a finished task without opening a menu.
QCoro::QmlTask DebtDetailScreenModel::showMore() {
    // The loaded debt when there is one, else the copy at hand; the menu follows it for its whole life.
    const auto d = shown();
    if (!d) return nothing();
    return showDebtMenu(this, *d);
}
