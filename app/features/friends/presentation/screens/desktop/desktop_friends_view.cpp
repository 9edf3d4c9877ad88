/*
 * Holds the chosen friend in a provider shared by the desktop view and the friends list, and turns
 * friends into display-ready rows. In selecting mode a tap writes the friend's profile to that
 * provider; both models watch it, so the view shows the profile and the list marks the row.
 * Without selecting, the same tap opens the profile as a page. Row values depend on language,
 * theme, mode and selection, so a change of any of these has to invalidate them.
 */
#include "app/features/friends/presentation/screens/desktop/desktop_friends_view.h"

#include "app/core/data/account_scope.h"
#include "app/core/debts/qml/widgets/balance_line.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/theme_controller.h"
#include "app/features/friends/presentation/user_identity.h"
#include "framework/routing/router.h"

const fw::NotifierProvider<SelectedFriend> selectedFriendProvider(
    "selectedFriendProvider",
    [](fw::Ref& ref) {
        // Ties the notifier to the account, so one account's chosen friend is not shown to the
        // next.
        AccountScope::watchAccount(ref);
        return std::make_shared<SelectedFriend>();
    },
    fw::Lifetime::Kept);

UserProfile friendProfileOf(const Friend& f) {
    UserProfile p;
    p.user = f.person;
    p.relationship.status = RelationshipStatus::friends;
    p.relationship.friendsSince = f.friendsSince;
    return p;
}

namespace {
// Any text but "requests", the empty one included, falls back to "friends", so the view never
// holds an unknown tab.
QString tabOf(const QString& tab) {
    return tab == QLatin1String("requests") ? QStringLiteral("requests") : QStringLiteral("friends");
}
// No selection, a missing username and an empty one all come out as nullopt, so callers have a
// single case for "nobody to name".
std::optional<QString> usernameOf(const std::optional<UserProfile>& p) {
    if (!p || !p->user.username || p->user.username->isEmpty()) return std::nullopt;
    return p->user.username;
}
}  // namespace

// ---- Desktop view ------------------------------------------------------------------------------------------

DesktopFriendsViewModel::DesktopFriendsViewModel(QObject* parent) : L10nViewModel(parent) {}

void DesktopFriendsViewModel::setInitialTab(const QString& tab) {
    // The first value wins, even if it is the default. The current tab reads through to it until
    // the user chooses one, hence the shared changed signal.
    if (initialTab_) return;
    initialTab_ = tabOf(tab);
    emit changed();
}

void DesktopFriendsViewModel::onContainerReady() {
    const auto take = [this] {
        const auto next = read(selectedFriendProvider);
        // Compares whole profiles, not just ids, so the same friend with a changed relationship
        // still reaches the view.
        if (next == selected_) return;
        selected_ = next;
        emit selectionChanged();
    };
    watch(selectedFriendProvider, take);
    take();
}

QString DesktopFriendsViewModel::selectedUsername() const { return usernameOf(selected_).value_or(QString()); }
QVariant DesktopFriendsViewModel::selectedProfile() const {
    return selected_ ? QVariant::fromValue(*selected_) : QVariant();
}
QString DesktopFriendsViewModel::pickTitle() const { return l10n().receiptsTexts().desktopPickFriendTitle(); }
QString DesktopFriendsViewModel::pickBody() const { return l10n().receiptsTexts().desktopPickFriendBody(); }

void DesktopFriendsViewModel::chooseTab(const QString& tab) {
    const QString next = tabOf(tab);
    // Compares with the tab in effect, not the stored choice: choosing "friends" while it shows by
    // default stores nothing, so the tab still follows initialTab.
    if (next == currentTab()) return;
    currentTab_ = next;
    emit changed();
}

void DesktopFriendsViewModel::clear() {
    if (container()) read(selectedFriendProvider.notifier())->clear();
}

// ---- Friends list tab --------------------------------------------------------------------------------------

FriendsListTabModel::FriendsListTabModel(QObject* parent) : L10nViewModel(parent) {
    // Made here and not with the list, because the filterBar property is CONSTANT and must have
    // its final value from the start.
    bar_ = new FilterBarModel(this);
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        // The captions are plain strings held by the bar, so a new language means setting them
        // again. The keys "name", "newest" and "oldest" stay the same in every language.
        bar_->setSearch(true, l10n().wizardTexts().friendsSearchHint());
        bar_->setSorts({{QStringLiteral("name"), l10n().receiptsTexts().friendsSortName(), {}, {}},
                        {QStringLiteral("newest"), l10n().receiptsTexts().friendsSortNewest(), {}, {}},
                        {QStringLiteral("oldest"), l10n().receiptsTexts().friendsSortOldest(), {}, {}}},
                       QStringLiteral("name"));
        if (list_) list_->model()->invalidateValues();
        emit changed();
    });
    // The balance lines carry the theme's colours.
    connect(&ThemeController::instance(), &ThemeController::changed, this, [this] {
        if (list_) list_->model()->invalidateValues();
    });
}

void FriendsListTabModel::setSelecting(bool selecting) {
    if (selecting == selecting_) return;
    selecting_ = selecting;
    // The selected mark depends on the mode, so rows already computed would keep the old mark.
    if (list_) list_->model()->invalidateValues();
    emit inputsChanged();
}

void FriendsListTabModel::onContainerReady() {
    // Gives the bar its texts and sorts before it is bound to the list below.
    bar_->setSearch(true, l10n().wizardTexts().friendsSearchHint());
    bar_->setSorts({{QStringLiteral("name"), l10n().receiptsTexts().friendsSortName(), {}, {}},
                    {QStringLiteral("newest"), l10n().receiptsTexts().friendsSortNewest(), {}, {}},
                    {QStringLiteral("oldest"), l10n().receiptsTexts().friendsSortOldest(), {}, {}}},
                   QStringLiteral("name"));
    const auto values = [this](const Friend& f) {
        // A friend has either balance lines or a "friends since" subtitle, never both: with one
        // balance the subtitle stays empty even if the date is known, and with neither balance nor
        // date the row shows just the person.
        const bool balances = !f.balances.isEmpty();
        const QString since =
            !balances && f.friendsSince
                ? shaped(l10n().receiptsTexts().friendsSince(DateL10n::fullDate(friendsLocalDate(*f.friendsSince))))
                : QString();
        FriendRowView row;
        row.person = personRowOf(f.person, since);
        // Once per friend and kept by the list's model: a reused row only takes them.
        row.lines = balanceLinesView(l10n(), ThemeController::instance().current(), f.person.name, f.balances);
        row.hasBalances = balances;
        // The empty check matters: with nobody selected the stored name is "", which would
        // otherwise match a friend whose username is an empty string.
        row.selected = selecting_ && !selectedUsername_.isEmpty() && f.person.username == selectedUsername_;
        return QHash<int, QVariant>{{FriendRole, QVariant::fromValue(row)}};
    };
    list_ = makePagedListHandle(*container(), friendsListProvider, {{FriendRole, "friendRow"}}, values, this);
    bar_->bindTo(list_);
    // The empty texts depend on the search text, so a new query must have them read again.
    connect(list_, &PagedListHandle::queryChanged, this, &FriendsListTabModel::changed);
    const auto follow = [this] {
        const QString name = usernameOf(read(selectedFriendProvider)).value_or(QString());
        if (name == selectedUsername_) return;
        // Stored even when not selecting, so that turning the mode on later marks the right row
        // without reading the provider again.
        selectedUsername_ = name;
        if (selecting_ && list_) list_->model()->invalidateValues();
    };
    watch(selectedFriendProvider, follow);
    follow();
    emit changed();
}

// Spaces alone do not count as a search: "  " trims to "" and gives the texts for an empty friends
// list, with the add-friend action.
bool FriendsListTabModel::searching() const { return list_ && !list_->query().search().trimmed().isEmpty(); }
QString FriendsListTabModel::emptyTitle() const {
    return searching() ? l10n().receiptsTexts().friendsNoMatchTitle() : l10n().receiptsTexts().friendsEmptyTitle();
}
QString FriendsListTabModel::emptyBody() const {
    return searching() ? l10n().receiptsTexts().friendsNoMatchBody() : l10n().receiptsTexts().friendsEmptyBody();
}
QString FriendsListTabModel::emptyAction() const {
    return searching() ? QString() : l10n().receiptsTexts().addFriend();
}

void FriendsListTabModel::tap(int index) {
    // The index comes from the view and may be out of step with the loaded items, so one outside
    // them is ignored.
    if (!list_ || index < 0 || index >= list_->state().items.size()) return;
    const UserProfile profile = friendProfileOf(*list_->state().items.at(index));
    if (selecting_) {
        // Marks nothing itself: the provider's change comes back through the watch in
        // onContainerReady, which invalidates the rows.
        read(selectedFriendProvider.notifier())->select(profile);
        return;
    }
    openUserProfile(read(routerProvider)->router(), profile);
}

void FriendsListTabModel::addFriend() {
    if (container()) read(routerProvider)->router().push(QStringLiteral("/friends/search"));
}

void DesktopFriendsViewModel::openMyQr() {
    if (container()) read(routerProvider)->router().push(Routes::qr(QStringLiteral("mine")));
}
