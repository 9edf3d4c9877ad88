/*
 * Decides what the profile page displays and runs its actions. The username can come from QML or
 * from the route, before or after the provider container, so setUsername() and onContainerReady()
 * both lead to follow(), which starts watching once the two are there. The watch stores the load
 * state; body(), view() and the error texts are computed from it on demand, along with the profile
 * passed in and the one the relationship button reported. Blocking ends in leave(), whether it
 * began at the button or in the More sheet.
 */
#include "app/features/friends/presentation/screens/user_profile_screen.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/action_sheet.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "app/features/friends/presentation/friend_feedback.h"
#include "app/features/friends/presentation/user_identity.h"
#include "framework/async/detach.h"
#include "framework/ui/page_context.h"

#include <limits>

ProfilePageView profilePageView(const AppLocalizations& l10n, const UserProfile& profile,
                                const std::function<QString(const QString&)>& shape) {
    const PublicUser& u = profile.user;
    ProfilePageView v;
    v.userId = double(u.id);
    v.name = u.name;
    v.username = u.username.value_or(QString());
    v.avatarUrl = u.avatarUrl && u.avatarUrl->startsWith(QLatin1String("https://")) ? *u.avatarUrl : QString();
    v.heroTag = userAvatarHero(u.id);
    v.isBusiness = u.isBusiness();
    v.deleted = u.isDeleted;
    // A deleted account keeps -1 even when the record has a count. Otherwise the count is clamped,
    // so -2 gives 0 and not a value that means none.
    if (!u.isDeleted && u.deletionDaysLeft)
        v.deletionDaysLeft = int(std::clamp<qint64>(*u.deletionDaysLeft, 0, std::numeric_limits<int>::max()));
    v.friends = profile.relationship.status == RelationshipStatus::friends;
    if (v.friends && profile.relationship.friendsSince)
        v.friendsSince = shape(l10n.receiptsTexts().friendsSince(
            DateL10n::fullDate(friendsLocalDate(*profile.relationship.friendsSince))));
    if (v.deleted) v.deletedNote = l10n.receiptsTexts().deletedAccountNote();
    // A deleted friend still has friends set but gets no label, and so no bottom bar.
    if (v.friends && !v.deleted) v.newDebtLabel = shape(l10n.receiptsTexts().newDebtWith(u.name));
    return v;
}

UserProfileScreenModel::UserProfileScreenModel(QObject* parent) : L10nViewModel(parent) {
    // The view and the error texts are localized but notify through changed, so a change of
    // language has to be passed on to it.
    connect(this, &L10nViewModel::textsChanged, this, &UserProfileScreenModel::changed);
}

void UserProfileScreenModel::setUsername(const QString& username) {
    // QML and the route may both set the same name; the second call must not drop a button result
    // or start the watch again.
    if (username == username_) return;
    username_ = username;
    // The button's result belongs to the previous person, and as it ranks first it would otherwise
    // cover the new one.
    changed_.reset();
    emit inputsChanged();
    follow();
}

QVariant UserProfileScreenModel::initialProfile() const {
    return initial_ ? QVariant::fromValue(*initial_) : QVariant();
}

void UserProfileScreenModel::setInitialProfile(const QVariant& profile) {
    // A value of another type is ignored, and an earlier initial profile stays.
    if (!profile.canConvert<UserProfile>()) return;
    initial_ = profile.value<UserProfile>();
    emit inputsChanged();
    emit changed();
}

void UserProfileScreenModel::setClosable(bool closable) {
    if (closable == closable_) return;
    closable_ = closable;
    emit inputsChanged();
}

void UserProfileScreenModel::onPageSet() {
    fw::PageContext* p = page();
    if (!p) return;
    // Set before the username, because setUsername() can reach follow(), which emits changed; the
    // page then already has a profile to show.
    if (const UserProfile* passed = record<UserProfile>()) initial_ = *passed;
    if (const auto name = p->state().param(QStringLiteral("username"))) setUsername(*name);
    emit changed();
}

void UserProfileScreenModel::onContainerReady() { follow(); }

void UserProfileScreenModel::follow() {
    if (!container() || username_.isEmpty()) return;
    // The present state is taken from the return value, later ones from the callback. The name is
    // captured by copy, so the callback reads the provider it was registered for even after
    // username_ has changed.
    value_ = watch("profile", userProfileProvider(username_), [this, name = username_] {
        value_ = read(userProfileProvider(name));
        // A loaded profile replaces what the button handed back; a reload in flight still shows the old one.
        if (value_.hasValue() && !value_.isLoading()) changed_.reset();
        emit changed();
    });
    emit changed();
}

std::optional<UserProfile> UserProfileScreenModel::shownProfile() const {
    if (changed_) return changed_;
    if (auto v = value_.valueOrNull()) return v;
    return initial_;
}

QVariant UserProfileScreenModel::shownProfileValue() const {
    const auto p = shownProfile();
    return p ? QVariant::fromValue(*p) : QVariant();
}

std::optional<ApiException> UserProfileScreenModel::failure() const {
    // An error from the last attempt doesn't count while a new one is loading, so a retry with
    // nothing to show returns to the skeleton.
    if (!value_.hasError() || value_.isLoading()) return std::nullopt;
    try {
        // The error is kept as an exception pointer, and rethrowing is how its type is found.
        // Anything but an ApiException is reported as an invalid response.
        std::rethrow_exception(value_.error());
    } catch (const ApiException& e) { return e; } catch (...) {
        return ApiException::invalidResponse();
    }
}

bool UserProfileScreenModel::notFound() const {
    const auto f = failure();
    return f && f->code() == QLatin1String("USER_NOT_FOUND");
}

UserProfileScreenModel::Body UserProfileScreenModel::body() const {
    // A shown profile survives a failed load: with one passed by the opener, a network error
    // leaves the page up. USER_NOT_FOUND is the exception and replaces even a shown profile.
    if (!shownProfile()) return failure() ? Body::Error : Body::Skeleton;
    if (notFound()) return Body::Error;
    return Body::Page;
}

ProfilePageView UserProfileScreenModel::view() const {
    const auto p = shownProfile();
    if (!p) return {};
    return profilePageView(l10n(), *p, [this](const QString& s) { return shaped(s); });
}

bool UserProfileScreenModel::errorOffline() const {
    const auto f = failure();
    return f && f->isNetwork();
}

QString UserProfileScreenModel::errorTitle() const {
    // An unknown user gets its own wording before the general error text is tried. errorMessage()
    // tests in the same order, so title and message match.
    if (notFound()) return l10n().receiptsTexts().userUnavailable();
    if (!value_.hasError()) return QString();
    return errorStateText(value_.error(), l10n()).title;
}

QString UserProfileScreenModel::errorMessage() const {
    if (notFound()) return l10n().receiptsTexts().friendsNoMatchBody();
    if (!value_.hasError()) return QString();
    return errorStateText(value_.error(), l10n()).message;
}

QString UserProfileScreenModel::moreLabel() const { return l10n().detailTexts().moreActions(); }

void UserProfileScreenModel::relationshipChanged(const UserProfile& profile) {
    // Laid over the loaded profile without reloading it; it lasts until a load finishes with a
    // value or the username changes.
    changed_ = profile;
    emit changed();
}

void UserProfileScreenModel::personBlocked(const UserProfile&) { leave(); }

void UserProfileScreenModel::attach(RelationshipButtonModel* button) {
    if (button) button->setHost(this, this);
}

void UserProfileScreenModel::leave() {
    // The desktop pane has no route of its own: its close callback clears the selection instead.
    if (closable_) {
        emit closeRequested();
        return;
    }
    if (container()) read(routerProvider)->router().pop();
}

QList<UiAction> profileMoreActions(const AppLocalizations& l10n) {
    UiAction block{QStringLiteral("block"), l10n.receiptsTexts().block(),
                   Icon::text(Icon::Cancel)};  // cancel: the block mark
    block.destructive = true;
    return {block};
}

QCoro::QmlTask UserProfileScreenModel::more() { return moreTask(); }

QCoro::Task<void> UserProfileScreenModel::moreTask() {
    const auto shown = shownProfile();
    if (!shown || shown->user.isDeleted || !container()) co_return;
    QPointer<UserProfileScreenModel> self(this);
    fw::ProviderContainer* c = container();
    // Copied before the sheet opens, so the block applies to the person named in its title even if
    // the shown profile changes meanwhile.
    const PublicUser person = shown->user;
    const auto l10n = catalog();
    const auto choice =
        co_await showActionSheet(this, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/FriendsScreens/ProfileMoreSheet.qml")),
                                 person.name, profileMoreActions(*l10n));
    // Both the sheet and the confirmation suspend this task, so self is tested after each. Closing
    // the sheet without choosing "block" ends here.
    if (!self || choice != QLatin1String("block")) co_return;
    try {
        const bool done = co_await confirmBlock(self, c, person);
        // A confirmation that doesn't return true leaves the page open.
        if (done && self) self->leave();
    } catch (const ApiException& e) {
        if (self) presentFriendError(self, e);
    }
}

void UserProfileScreenModel::newDebt() {
    const auto shown = shownProfile();
    if (!shown || !container()) return;
    read(routerProvider)->router().push(Routes::newDebt(), shown->user);
}

QCoro::QmlTask UserProfileScreenModel::refresh() {
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary lambda, which is gone once the task
    // first suspends.
    return [](QPointer<UserProfileScreenModel> self, fw::ProviderContainer* c, QString username) -> QCoro::Task<void> {
        if (!c || username.isEmpty()) co_return;
        // Must come before future(), so that the wait is for a new load and not for the result
        // already held.
        c->invalidate(userProfileProvider(username));
        try {
            co_await c->future(userProfileProvider(username));
        } catch (...) {
            // The failure shows through the member's state.
        }
        Q_UNUSED(self);
    }(this, container(), username_);
}

void UserProfileScreenModel::retry() {
    // Doesn't wait for the answer; the watch set up in follow() brings the new state to the page.
    if (container() && !username_.isEmpty()) container()->invalidate(userProfileProvider(username_));
}
