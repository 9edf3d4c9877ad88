#include "app/features/friends/presentation/screens/friend_search_screen.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/routing/app_router.h"
#include "app/features/friends/presentation/user_identity.h"
#include "framework/async/detach.h"

FriendSearchScreenModel::FriendSearchScreenModel(QObject* parent) : L10nViewModel(parent) {}

void FriendSearchScreenModel::onContainerReady() {
    const auto values = [](const UserProfile& p) {
        PersonRow row = personRowOf(p.user);
        row.profile = QVariant::fromValue(p);
        return QHash<int, QVariant>{{PersonRole, QVariant::fromValue(row)}};
    };
    list_ = makePagedListHandle(*container(), userSearchProvider, {{PersonRole, "person"}}, values, this);
    emit changed();
}

std::shared_ptr<UserSearchController> FriendSearchScreenModel::controller() const {
    return list_ ? list_->controller() : nullptr;
}

QString FriendSearchScreenModel::title() const { return l10n().searchTitle(); }
QString FriendSearchScreenModel::hint() const { return l10n().searchHint(); }
QString FriendSearchScreenModel::exactNote() const { return l10n().searchExactNote(); }
QString FriendSearchScreenModel::idleTitle() const { return l10n().searchIdleTitle(); }
QString FriendSearchScreenModel::idleBody() const { return l10n().searchIdleBody(); }
QString FriendSearchScreenModel::noneTitle() const { return l10n().searchNoResultsTitle(); }
QString FriendSearchScreenModel::noneBody() const { return l10n().searchNoResultsBody(); }

void FriendSearchScreenModel::search(const QString& text) {
    if (!list_) return;
    fw::detach(list_->setQuery(list_->query().copyWith(text)), "[kivora.friends] search");
}

void FriendSearchScreenModel::open(const QVariant& profile) {
    if (!container() || !profile.canConvert<UserProfile>()) return;
    openUserProfile(read(routerProvider)->router(), profile.value<UserProfile>());
}

void FriendSearchScreenModel::attach(RelationshipButtonModel* button) {
    if (button) button->setHost(this, this);
}

void FriendSearchScreenModel::relationshipChanged(const UserProfile& profile) {
    if (auto c = controller())
        c->updateWhere([id = profile.user.id](const UserProfile& p) { return p.user.id == id; },
                       [&profile](const UserProfile&) { return profile; });
}

void FriendSearchScreenModel::personBlocked(const UserProfile& profile) {
    if (auto c = controller()) c->removeWhere([id = profile.user.id](const UserProfile& p) { return p.user.id == id; });
}
