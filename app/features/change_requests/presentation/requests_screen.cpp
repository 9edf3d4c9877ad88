/*
 * Turns change requests into rows ready for display and runs the screen that lists them by tab.
 * The model loads once it has both a container and a tab, whichever comes first, and start() is
 * the one place where a list is made. Switching tabs replaces the list and binds the filter bar to
 * the new one. A change of texts or theme keeps the list and only invalidates its row values,
 * which are then worked out again from the current language and colours.
 */
#include "app/features/change_requests/presentation/requests_screen.h"

#include "app/core/data/friends_repository.h"
#include "app/core/debts/qml/changes/change_widgets.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/direction_marks.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/separators.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/bidi.h"
#include "app/features/change_requests/application/change_requests_providers.h"

namespace {
using RequestsHandle = PagedListHandleOf<ChangeRequestsController>;

// The array's order is the order of the status options in the filter group. A status left out here
// could not be picked as a filter, though a row would still show its label.
constexpr ChangeStatus kStatuses[] = {ChangeStatus::pending,   ChangeStatus::accepted,   ChangeStatus::rejected,
                                      ChangeStatus::cancelled, ChangeStatus::superseded, ChangeStatus::failed};
}  // namespace

// The same word is the tab name QML sees and the argument of changeRequestsProvider, so it has to
// match what requestsTabFromRoute and chooseTab compare with.
QString nameOf(ChangeRequestsTab tab) {
    return tab == ChangeRequestsTab::outgoing ? QStringLiteral("outgoing") : QStringLiteral("incoming");
}

// The comparison is case-sensitive: "Outgoing" gives the received list.
ChangeRequestsTab requestsTabFromRoute(const std::optional<QString>& tab) {
    return tab && *tab == u"outgoing" ? ChangeRequestsTab::outgoing : ChangeRequestsTab::incoming;
}

QList<FilterGroup> requestsFilterGroups(const AppLocalizations& l10n, const QList<Friend>& friends) {
    FilterGroup status{QStringLiteral("status"), l10n.homeTexts().fieldStatus(), {}, true};
    for (ChangeStatus s : kStatuses) status.options.append({wireOf(s), changeStatusLabel(l10n, s), {}, {}});
    FilterGroup action{QStringLiteral("action"),
                       l10n.wizardTexts().crFilterAction(),
                       {{wireOf(ChangeAction::edit), l10n.wizardTexts().crActionEdit(), {}, {}},
                        {wireOf(ChangeAction::delete_), l10n.wizardTexts().crActionDelete(), {}, {}},
                        {wireOf(ChangeAction::reschedule), l10n.wizardTexts().crReschedule(), {}, {}},
                        {wireOf(ChangeAction::close), l10n.wizardTexts().crClose(), {}, {}},
                        {wireOf(ChangeAction::extendDueDate), l10n.wizardTexts().crExtend(), {}, {}},
                        {wireOf(ChangeAction::addAttachments), l10n.wizardTexts().crActionAddPhotos(), {}, {}},
                        {wireOf(ChangeAction::removeAttachments), l10n.wizardTexts().crActionRemovePhotos(), {}, {}}},
                       true};
    // The option's value is the friend's id, so two friends with the same name stay apart. With no
    // friends loaded the group is still returned, without options.
    FilterGroup person{QStringLiteral("friend"), l10n.homeTexts().filterFriend(), {}, false};
    for (const Friend& f : friends) person.options.append({QString::number(f.person.id), f.person.name, {}, {}});
    return {status, action, person};
}

ChangeRequestTileView changeRequestTileView(const AppLocalizations& l10n, const ThemeData& theme,
                                            const ChangeRequest& r) {
    ChangeRequestTileView v;
    v.requestId = r.id;
    std::optional<PublicUser> person;
    if (r.requestedByMe) {
        if (r.debt && r.debt->otherParty) person = r.debt->otherParty;
    } else {
        person = r.requestedBy;
    }
    v.blankPerson = !person;
    if (person) {
        v.personName = person->name;
        v.avatarUrl = person->avatarUrl.value_or(QString());
        v.business = person->isBusiness();
    }
    v.badgeGlyph = changeIcon(r.action);
    v.what = changeWhat(l10n, r);
    // The date is isolated and so is the title: the mark keeps their order in the reader's direction.
    v.line = readingMark(appLanguageFromCode(l10n.localeName())) + DateL10n::fullDate(localDay(r.createdAt));
    if (r.debt) v.line += partSeparator() + isolate(r.debt->title);
    v.statusLabel = changeStatusLabel(l10n, r.status);
    const ToneColors tone = toneColors(theme, changeStatusTone(r.status));
    v.statusForeground = tone.foreground;
    v.statusBackground = tone.background;
    v.accessibleName = v.what + QStringLiteral(", ") + v.line + QStringLiteral(", ") + v.statusLabel;
    return v;
}

RequestsScreenModel::RequestsScreenModel(QObject* parent)
    : L10nViewModel(parent), filterBar_(new FilterBarModel(this)) {
    // The filter groups hold labels already translated, so new texts need them built again as well
    // as the rows. list_ is still null if the signal comes before the first start().
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        if (list_) list_->model()->invalidateValues();
        updateGroups();
    });
    // The tone colours are stored in each row's value, so a new theme makes them stale; the groups
    // hold no colours and stay.
    connect(&ThemeController::instance(), &ThemeController::changed, this, [this] {
        if (list_) list_->model()->invalidateValues();
    });
}

// Without a page nothing is marked as seen, so a later call can still take the tab from the route.
void RequestsScreenModel::onPageSet() {
    if (fw::PageContext* p = page()) {
        const ChangeRequestsTab tab = requestsTabFromRoute(p->state().query(QStringLiteral("tab")));
        // The route gives the first tab; afterwards only the toggle changes it.
        if (routeSeen_) return;
        // Set before start(), which refuses to load until a route or the toggle has named a tab.
        routeSeen_ = true;
        tab_ = tab;
        start();
    }
}

// The direct updateGroups() sets the groups at once with the friends loaded so far; the watch sets
// them again when that list changes.
void RequestsScreenModel::onContainerReady() {
    filterBar_->setContainer(container());
    watch(friendsListProvider, [this] { updateGroups(); });
    updateGroups();
    start();
}

// Also runs on textsChanged, possibly before there is a container; the friend group then has no
// options until onContainerReady.
void RequestsScreenModel::updateGroups() {
    QList<Friend> friends;
    if (container())
        for (const auto& f : read(friendsListProvider).items) friends.append(*f);
    filterBar_->setGroups(requestsFilterGroups(l10n(), friends));
}

void RequestsScreenModel::start() {
    fw::ProviderContainer* c = container();
    // Only a shown inbox loads: its page or its toggle says which tab.
    if (!c || (!routeSeen_ && !chosen_)) return;
    // The tab left behind is released with its handle: its items and filters go with it.
    delete list_;
    // Cleared at once, so nothing that runs while the new handle is made can reach the deleted
    // one.
    list_ = nullptr;
    static const QHash<int, QByteArray> roles{{RequestIdRole, "requestId"}, {EntryRole, "entry"}};
    // Language and theme are looked up inside the function rather than captured, so a row asked
    // for again after invalidateValues() comes out in the current ones.
    RequestsHandle::Model::RowValues values = [this](const ChangeRequest& row) {
        ChangeRequestTileView v = changeRequestTileView(l10n(), ThemeController::instance().current(), row);
        v.what = shaped(v.what);
        // Joined again because the name made by changeRequestTileView holds the text of `what`
        // before shaping.
        v.accessibleName = v.what + QStringLiteral(", ") + v.line + QStringLiteral(", ") + v.statusLabel;
        return QHash<int, QVariant>{{RequestIdRole, row.id}, {EntryRole, QVariant::fromValue(v)}};
    };
    list_ = makePagedListHandle(*c, changeRequestsProvider(nameOf(tab_)), roles, std::move(values), this);
    filterBar_->bindTo(list_);
    // Sent last: QML reads tab, list and emptyTitle again on this signal, and by now all of them
    // belong to the new tab.
    emit tabChanged();
}

QString RequestsScreenModel::title() const { return l10n().wizardTexts().requestsTitle(); }

QString RequestsScreenModel::emptyTitle() const {
    return tab_ == ChangeRequestsTab::outgoing ? l10n().wizardTexts().requestsEmptyOutgoing()
                                               : l10n().wizardTexts().requestsEmptyIncoming();
}

QString RequestsScreenModel::emptyBody() const { return l10n().wizardTexts().requestsEmptyBody(); }

QString RequestsScreenModel::emptyGlyph() const { return Icon::text(Icon::SwapHorizontalCircleOutline); }

// Choosing the tab already shown does nothing. While there is no list, though, even the default
// incoming tab counts as a choice and lets start() load.
void RequestsScreenModel::chooseTab(const QString& name) {
    const ChangeRequestsTab next = name == u"outgoing" ? ChangeRequestsTab::outgoing : ChangeRequestsTab::incoming;
    if (next == tab_ && list_) return;
    tab_ = next;
    chosen_ = true;
    start();
}

// Searches just the rows already loaded; an unknown id opens nothing. The cast holds because
// start() is the only place that fills list_, and a null list_ stays null through it.
void RequestsScreenModel::open(const QString& requestId) {
    const auto* handle = static_cast<const RequestsHandle*>(list_);
    if (!handle || !container()) return;
    for (const auto& row : handle->state().items)
        if (row && row->id == requestId) {
            // The loaded record travels with the route, so the request's page is handed the row
            // that was tapped.
            read(routerProvider)->router().push(Routes::changeRequest(requestId), *row);
            return;
        }
}
