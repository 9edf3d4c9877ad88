/*
 * Drives the debts screen: it joins the paged list, the filter bar, the quick filter pills, the
 * outbox section and the desktop selection. The list's query is the one source of truth. The bar,
 * pills, column headers and links all ask for a new query through setQuery, and the list's
 * queryChanged then brings the bar and the shown properties up to date. Routes may arrive before
 * the provider container; they are kept and applied in onContainerReady, which creates the list
 * before anything that reads it. Most texts are read from the current catalog on demand.
 */
#include "app/features/debts/presentation/debts_screen.h"

#include "app/core/data/friends_repository.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/qml/widgets/debt_list_card.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/network/catalog_error_texts.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"
#include "app/features/debts/presentation/desktop/desktop_debts_table.h"
#include "app/features/debts/presentation/desktop/selected_debt.h"
#include "framework/async/microtasks.h"
#include "framework/async/settle.h"

namespace {

struct QuickPill {
    QuickFilter filter;
    char32_t glyph;
    bool bold;
    const char* accent;
};
// The position in this array is the index chooseQuickFilter receives, since quickFilters hands the
// pills to QML in the same order.
constexpr QuickPill kPills[] = {
    {QuickFilter::all, Icon::FormatListBulleted, false, "primary"},
    {QuickFilter::owedToMe, Icon::ArrowBottomLeftThick, true, "owed"},
    {QuickFilter::iOwe, Icon::ArrowTopRightThick, true, "owe"},
    {QuickFilter::overdue, Icon::AlertCircleOutline, false, "danger"},
    {QuickFilter::settled, Icon::CheckCircleOutline, false, "muted"},
    {QuickFilter::archived, Icon::ArchiveOutline, false, "muted"},
};

QString pillLabel(const AppLocalizations& l10n, QuickFilter f) {
    switch (f) {
    case QuickFilter::all: return l10n.homeTexts().filterAll();
    case QuickFilter::owedToMe: return l10n.homeTexts().filterOwedToMe();
    case QuickFilter::iOwe: return l10n.homeTexts().filterIOwe();
    case QuickFilter::overdue: return l10n.homeTexts().filterOverdue();
    case QuickFilter::settled: return l10n.homeTexts().filterSettled();
    case QuickFilter::archived: return l10n.homeTexts().filterArchived();
    }
    return {};
}

using DebtsHandle = PagedListHandleOf<DebtsListController>;

// The catalog's error texts, keeping the catalog they read alive.
struct HeldErrorTexts {
    // The member order matters: catalog is initialised before texts, which reads the member
    // because the parameter has already been moved from. The catalog must not be null.
    explicit HeldErrorTexts(std::shared_ptr<const AppLocalizations> c) : catalog(std::move(c)), texts(*catalog) {}
    std::shared_ptr<const AppLocalizations> catalog;
    CatalogErrorTexts texts;
};

std::shared_ptr<const ErrorTexts> errorTextsOf(std::shared_ptr<const AppLocalizations> catalog) {
    auto held = std::make_shared<HeldErrorTexts>(std::move(catalog));
    // This shared pointer points at texts but shares ownership of the whole holder, so the catalog
    // lives as long as anyone keeps the error texts.
    return std::shared_ptr<const ErrorTexts>(held, &held->texts);
}

}  // namespace

DebtsScreenModel::DebtsScreenModel(QObject* parent)
    : L10nViewModel(parent), filterBar_(new FilterBarModel(this)), moreActions_(new ActionList(this)) {
    // Edits in the bar pass through changeQuery, so removing the currency there also drops the
    // amount bounds.
    filterBar_->setOnChanged([this](const ListQuery& next) { changeQuery(next); });
    connect(moreActions_, &ActionList::triggered, this, [this](const QString& id) {
        if (id == u"requests") openRequests();
    });
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        moreActions();
        if (list_) list_->model()->invalidateValues();
        // Rebuilt only if it was made before: makeOutbox reads providers, which needs the
        // container.
        if (outboxItems_) makeOutbox();
        updateGroups();
        emit changed();
    });
}

DebtsScreenModel::~DebtsScreenModel() = default;

ActionList* DebtsScreenModel::moreActions() const {
    // Reading the getter also refills the list in the current language, which is why the
    // textsChanged handler calls it and ignores the result.
    moreActions_->setActions({{QStringLiteral("requests"), l10n().detailTexts().moreRequests()}});
    return moreActions_;
}

void DebtsScreenModel::setRoute(const QVariantMap& route) {
    // routeSeen_ lets a first route through even when it is empty and so equals the initial
    // route_; later repeats are ignored.
    if (routeSeen_ && route == route_) return;
    route_ = route;
    const DebtsLink next = DebtsLink::fromQuery(route.value(QStringLiteral("query")).toMap());
    const DebtsLink previous = link_;
    link_ = next;
    const bool first = !routeSeen_;
    routeSeen_ = true;
    emit routeChanged();
    updateGroups();
    if (!container()) return;  // the first show applies once the container is there
    // The first link is laid over the filters already there, whereas a later, different link
    // replaces them. A route that differs only in the friend's name does neither, though the
    // groups above have taken the new name.
    if (first) applyLinkFilters(false);
    else if (linkChanged(previous, next)) applyLinkFilters(true);
}

void DebtsScreenModel::setDesktop(bool desktop) {
    if (desktop == desktop_) return;
    desktop_ = desktop;
    // On desktop the search field is always shown, so the switch has to update the bar.
    showSearch();
    emit desktopChanged();
}

void DebtsScreenModel::onContainerReady() {
    // Comes first because query(), showSearch and the selection lookups all go through list_.
    list_ = makePagedListHandle(
        *container(), debtsListProvider, debtTableRoles(),
        [this](const Debt& d) { return debtTableRowValues(l10n(), d); }, this);
    // Row values are invalidated on a theme change, as they are on a language change.
    connect(&ThemeController::instance(), &ThemeController::changed, list_->model(), &PagedListModel::invalidateValues);
    connect(list_, &PagedListHandle::queryChanged, this, [this] {
        filterBar_->setQuery(query());
        showSearch();
        emit changed();
    });
    // The known debt, title and reference are looked up among the loaded rows, so rows arriving or
    // leaving can change them while the selected id stays the same.
    connect(list_->model(), &PagedListModel::countChanged, this, &DebtsScreenModel::selectionChanged);
    emit listChanged();
    filterBar_->setSorts(debtSortOptions(l10n()), QStringLiteral("newest"));
    showSearch();
    filterBar_->setQuery(query());
    // Must precede the outbox watch, as updateOutbox uses outboxItems_ without a null test.
    makeOutbox();
    watch(outboxItemsProvider, [this] { updateOutbox(); });
    watch(friendsListProvider, [this] { updateGroups(); });
    watch(selectedDebtProvider, [this] { emit selectionChanged(); });
    updateGroups();
    // Applies a route that came before the container. If several came, link_ holds the last one,
    // and no reset is made.
    if (routeSeen_) applyLinkFilters(false);
}

void DebtsScreenModel::applyLinkFilters(bool reset) {
    const ListQuery::Filters filters = link_.linkFilters();
    // An empty link has nothing to lay, but with a reset it must still go on, to clear the filters
    // of the link before it.
    if (filters.empty() && !reset) return;
    // Never during a build: the list changes on the next turn, if the screen is still there.
    QPointer<DebtsScreenModel> self(this);
    // The link filters are copied now, while the query is read when the task runs, so a query
    // change made in between is built upon and not overwritten.
    fw::postMicrotask([self, filters, reset] {
        if (!self || !self->list_) return;
        self->setQuery(withLinkFilters(self->query(), filters, reset));
    });
}

void DebtsScreenModel::makeOutbox() {
    // The section's models speak one catalog: a new language makes new ones.
    if (outboxItems_) outboxItems_->deleteLater();
    // deleteLater keeps the old objects alive until the event loop gets to them, so views still
    // holding them can move to the new ones after outboxChanged.
    if (outboxActions_) outboxActions_->deleteLater();
    const auto catalog = this->catalog();
    outboxItems_ = new OutboxItemsModel(catalog, this);
    outboxActions_ = new OutboxListState(read(outboxActionsProvider), catalog, errorTextsOf(catalog), this);
    connect(outboxItems_, &OutboxItemsModel::countChanged, this, &DebtsScreenModel::outboxShownChanged);
    // Fills the new model at once; otherwise the cards would be missing until the outbox next
    // changed.
    updateOutbox();
    emit outboxChanged();
    emit outboxShownChanged();
}

void DebtsScreenModel::updateOutbox() {
    // Loading keeps the cards shown last.
    if (const auto items = read(outboxItemsProvider).valueOrNull()) outboxItems_->setItems(*items);
}

void DebtsScreenModel::updateGroups() {
    QList<Friend> friends;
    // Without a container the groups are still built, with the link's friend as the only possible
    // friend choice.
    if (container()) {
        for (const auto& f : read(friendsListProvider).items) friends.append(*f);
    }
    groups_ = debtFilterGroups(l10n(), ThemeController::instance().current(), link_, friends);
    filterBar_->setGroups(groups_);
    filterBar_->setSorts(debtSortOptions(l10n()), QStringLiteral("newest"));
    showSearch();
}

ListQuery DebtsScreenModel::query() const { return list_ ? list_->query() : ListQuery(); }

void DebtsScreenModel::setQuery(const ListQuery& next) {
    if (!list_) return;
    // Not awaited: callers go on at once, and whatever depends on the new query follows from
    // queryChanged.
    fw::detach(list_->setQuery(next), "[kivora.debts] debts query");
}

// For changes that can touch the currency or the bounds. setQuery itself applies no rule.
void DebtsScreenModel::changeQuery(const ListQuery& next) { setQuery(sanitizeDebtsQuery(next)); }

QString DebtsScreenModel::heading() const { return l10n().frameTexts().navDebts(); }
QString DebtsScreenModel::searchTooltip() const { return l10n().homeTexts().searchDebtsTooltip(); }
QString DebtsScreenModel::moreTooltip() const { return l10n().detailTexts().moreActions(); }

QVariantList DebtsScreenModel::quickFilters() const {
    // No value when the filters fit no pill, for example with status "pending"; every comparison
    // below is then false and no pill is selected.
    const auto current = quickFilterOf(query());
    QVariantList out;
    for (const QuickPill& p : kPills)
        out.append(QVariantMap{{"label", pillLabel(l10n(), p.filter)},
                               {"glyph", Icon::text(p.glyph)},
                               {"bold", p.bold},
                               {"accent", QString::fromLatin1(p.accent)},
                               {"selected", current == p.filter}});
    return out;
}

QString DebtsScreenModel::waitingTitle() const { return l10n().homeTexts().waitingForYou(); }

QStringList DebtsScreenModel::listPeople() const {
    return query().filter(QStringLiteral("friend")).value_or(QStringList());
}

// An applied search keeps its field in view (with its text), so what narrows the list can be seen and cleared.
void DebtsScreenModel::showSearch() {
    filterBar_->setSearch(desktop_ || searchVisible_ || !query().search().isEmpty(),
                          l10n().homeTexts().debtsSearchHint());
}

// Hiding the field ends its search: a search left applied behind a hidden field narrows the list unseen.
void DebtsScreenModel::toggleSearch() {
    const bool hide = searchVisible();
    searchVisible_ = !hide;
    // An empty string clears the search, where nullopt would keep it.
    if (hide && !query().search().isEmpty()) setQuery(query().copyWith(QString()));
    // Needed for the case where the query stays the same and no queryChanged follows.
    showSearch();
    emit changed();
}

void DebtsScreenModel::chooseQuickFilter(int index) {
    // The index comes from QML, so one outside the pills is ignored.
    if (index < 0 || index >= int(std::size(kPills))) return;
    const ListQuery next = applyQuickFilter(query(), kPills[index].filter);
    if (desktop_) changeQuery(next);
    else setQuery(next);
}

QString DebtsScreenModel::emptyGlyph() const { return Icon::text(emptyNoMatch() ? Icon::Magnify : Icon::FileDocument); }
QString DebtsScreenModel::emptyTitle() const {
    return emptyNoMatch() ? l10n().homeTexts().debtsNoMatchTitle() : l10n().homeTexts().noDebtsTitle();
}
QString DebtsScreenModel::emptyBody() const {
    return emptyNoMatch() ? l10n().homeTexts().debtsNoMatchBody() : l10n().homeTexts().noDebtsBody();
}
QString DebtsScreenModel::emptyAction() const {
    return emptyNoMatch() ? l10n().frameTexts().filtersClear() : l10n().homeTexts().newDebt();
}

void DebtsScreenModel::emptyActionTriggered() {
    // Branches on the same test as emptyAction, so the button does what its label says: clear the
    // filters and search, or start a new debt.
    if (emptyNoMatch()) {
        setQuery(clearedDebtsQuery(query()));
        return;
    }
    if (container()) read(routerProvider)->router().push(Routes::newDebt());
}

void DebtsScreenModel::openRequests() {
    if (container()) read(routerProvider)->router().push(QStringLiteral("/requests"));
}

std::optional<Debt> DebtsScreenModel::debtOf(const QString& id) const {
    // The cast holds because list_ is made from debtsListProvider; another provider there would
    // need another handle type here.
    auto* handle = static_cast<DebtsHandle*>(list_);
    if (!handle) return std::nullopt;
    for (const auto& row : handle->rows()->rows())
        if (row && row->id == id) return *row;
    // No result means that the debt is not among the loaded rows, not that it does not exist.
    return std::nullopt;
}

void DebtsScreenModel::openDebt(const QString& debtId) {
    if (!container() || debtId.isEmpty()) return;
    // Desktop only marks the debt as selected and pushes no page.
    if (desktop_) {
        read(selectedDebtProvider.notifier())->select(debtId);
        return;
    }
    const auto debt = debtOf(debtId);
    auto& router = read(routerProvider)->router();
    // A loaded row travels with the route; for any other debt the page gets the id alone.
    if (debt) router.push(Routes::debt(debtId), *debt);
    else router.push(Routes::debt(debtId));
}

void DebtsScreenModel::clearSelection() {
    if (container()) read(selectedDebtProvider.notifier())->clear();
}

void DebtsScreenModel::keepSelectionOpen() {
    // The id is copied before clearSelection empties it. The desktop flag must already be off:
    // then openDebt pushes the debt's page, where on desktop it would merely select it again.
    const QString id = selectedId();
    if (id.isEmpty() || desktop_) return;
    clearSelection();
    openDebt(id);
}

QString DebtsScreenModel::selectedId() const {
    if (!container()) return {};
    return read(selectedDebtProvider).value_or(QString());
}

QVariant DebtsScreenModel::knownDebt() const {
    const auto debt = debtOf(selectedId());
    // An invalid QVariant reaches QML as undefined.
    return debt ? QVariant::fromValue(*debt) : QVariant();
}

QString DebtsScreenModel::knownTitle() const {
    const auto debt = debtOf(selectedId());
    return debt ? debt->title : QString();
}

QString DebtsScreenModel::knownReference() const {
    const auto debt = debtOf(selectedId());
    return debt ? debt->reference : QString();
}

QVariantList DebtsScreenModel::columns() const {
    const auto sort = query().sort();
    QVariantList out;
    for (DebtsColumn c : kDebtsColumns) {
        // Without a sort in the query no column is active, even though the bar shows "newest" as
        // its default.
        const bool active = sort && sortKeysOf(c).contains(*sort);
        // Only "amount_asc" points up; every other sort, "oldest" included, points down. The arrow
        // is shown on the active column alone.
        const char32_t arrow = sort == QStringLiteral("amount_asc") ? Icon::ArrowUp : Icon::ArrowDown;
        out.append(QVariantMap{{"label", columnLabel(l10n(), c)},
                               {"flex", flexOf(c)},
                               {"active", active},
                               {"arrow", active ? Icon::text(arrow) : QString()}});
    }
    return out;
}

void DebtsScreenModel::headerTap(int column) {
    if (column < 0 || column >= int(std::size(kDebtsColumns))) return;
    const auto sort = sortAfterHeaderTap(kDebtsColumns[column], query().sort());
    // No result from sortAfterHeaderTap means the tap changes nothing.
    if (sort) changeQuery(query().copyWith(std::nullopt, *sort));
}

bool DebtsScreenModel::tableMode(bool wide, double listWidth) { return debtsTableMode(wide, listWidth); }

// QCoro's QmlTask is the form of a coroutine that QML can wait on, so the view can tell when the
// refresh has ended.
QCoro::QmlTask DebtsScreenModel::refresh() { return runRefresh(); }

QCoro::Task<void> DebtsScreenModel::runRefresh() {
    fw::ProviderContainer* c = container();
    if (!c || !list_) co_return;
    auto page = list_->refreshTask();
    // Invalidated before the future is asked for, so that the wait is for a new result and not the
    // one already held.
    c->invalidate(pendingActionsProvider);
    auto pending = c->future(pendingActionsProvider);
    // Both refreshes have been started by now, so they run side by side and the whole takes about
    // as long as the slower one. Nothing of the model is read after this point.
    co_await fw::settle(std::move(page), "[kivora.debts] debts list refresh");
    co_await fw::settle(std::move(pending), "[kivora.debts] pending actions refresh");
}

QCoro::QmlTask DebtsScreenModel::refreshPending() { return runRefreshPending(); }

// The lighter refresh: it leaves the list alone and so works before the list exists, as long as
// there is a container.
QCoro::Task<void> DebtsScreenModel::runRefreshPending() {
    fw::ProviderContainer* c = container();
    if (!c) co_return;
    c->invalidate(pendingActionsProvider);
    co_await fw::settle(c->future(pendingActionsProvider), "[kivora.debts] pending actions refresh");
}
