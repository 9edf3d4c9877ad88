/*
 * Searches for people and runs the relationship steps of the result rows. Rows carry only the
 * button's state; the steps themselves run in a RelationshipButtonModel kept by this screen for
 * each person acted on. A press goes through stepsFor to that model, whose running state comes
 * back through showRunning, and whose result comes back through the host calls that replace or
 * remove the person's rows. A step therefore does not depend on the row that started it, which may
 * scroll away.
 */
#include "app/features/friends/presentation/screens/friend_search_screen.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/routing/app_router.h"
#include "app/features/friends/presentation/user_identity.h"
#include "framework/async/detach.h"

FriendSearchScreenModel::FriendSearchScreenModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        if (list_) list_->rows()->invalidateValues();
    });
}

void FriendSearchScreenModel::onContainerReady() {
    const auto values = [this](const UserProfile& p) {
        PersonRow row = personRowOf(p.user);
        row.profile = QVariant::fromValue(p);
        const auto action = RelationshipButtonModel::actionFor(p);
        row.buttonAction = int(action);
        // Looks up without inserting: a person on whom no step was started has no model, and the
        // row shows Running::None.
        const RelationshipButtonModel* steps = steps_.value(p.user.id);
        row.buttonRunning = int(steps ? steps->running() : RelationshipButtonModel::Running::None);
        // The compact form, to match setCompact(true) in stepsFor.
        row.buttonLabel = RelationshipButtonModel::labelFor(action, true, l10n());
        return QHash<int, QVariant>{{PersonRole, QVariant::fromValue(row)}};
    };
    list_ = makePagedListHandle(*container(), userSearchProvider, {{PersonRole, "person"}}, values, this);
    emit changed();
}

std::shared_ptr<UserSearchController> FriendSearchScreenModel::controller() const {
    // Null until the container is ready; the host calls below check for it.
    return list_ ? list_->controller() : nullptr;
}

QString FriendSearchScreenModel::title() const { return l10n().frameTexts().searchTitle(); }
QString FriendSearchScreenModel::hint() const { return l10n().receiptsTexts().searchHint(); }
QString FriendSearchScreenModel::exactNote() const { return l10n().receiptsTexts().searchExactNote(); }
QString FriendSearchScreenModel::idleTitle() const { return l10n().receiptsTexts().searchIdleTitle(); }
QString FriendSearchScreenModel::idleBody() const { return l10n().receiptsTexts().searchIdleBody(); }
QString FriendSearchScreenModel::noneTitle() const { return l10n().receiptsTexts().searchNoResultsTitle(); }
QString FriendSearchScreenModel::noneBody() const { return l10n().receiptsTexts().searchNoResultsBody(); }
QString FriendSearchScreenModel::acceptLabel() const { return l10n().receiptsTexts().actionAccept(); }
QString FriendSearchScreenModel::declineLabel() const { return l10n().receiptsTexts().actionDecline(); }

void FriendSearchScreenModel::search(const QString& text) {
    if (!list_) return;
    // Only the search text is passed to copyWith. The query runs detached, so typing does not wait
    // for its answer.
    fw::detach(list_->setQuery(list_->query().copyWith(text)), "[kivora.friends] search");
}

void FriendSearchScreenModel::open(const QVariant& profile) {
    if (!container() || !profile.canConvert<UserProfile>()) return;
    openUserProfile(read(routerProvider)->router(), profile.value<UserProfile>());
}

void FriendSearchScreenModel::attach(RelationshipButtonModel* button) {
    // For a button that exists on its own: its results then update this list as well. The screen
    // is passed twice, as the receiver and as the object whose lifetime is tracked.
    if (button) button->setHost(this, this);
}

void FriendSearchScreenModel::relationshipChanged(const UserProfile& profile) {
    // Replaces the whole profile in each row of that person, from which the action and label are
    // worked out again.
    if (auto c = controller())
        c->updateWhere([id = profile.user.id](const UserProfile& p) { return p.user.id == id; },
                       [&profile](const UserProfile&) { return profile; });
}

void FriendSearchScreenModel::personBlocked(const UserProfile& profile) {
    if (auto c = controller()) c->removeWhere([id = profile.user.id](const UserProfile& p) { return p.user.id == id; });
}

// Finds or makes the person's model and gives it the row's current profile. Null when the
// container is not ready or the value is not a UserProfile.
RelationshipButtonModel* FriendSearchScreenModel::stepsFor(const QVariant& profile) {
    if (!container() || !profile.canConvert<UserProfile>()) return nullptr;
    const UserProfile p = profile.value<UserProfile>();
    // A reference into the map, so the assignment below also stores the new model. Later calls for
    // the same id reuse it, and with it any step still running.
    RelationshipButtonModel*& steps = steps_[p.user.id];
    if (!steps) {
        // A child: it takes this screen's texts, and its toasts and sheets find the window through it.
        steps = new RelationshipButtonModel(this);
        steps->setContainer(container());
        steps->setCompact(true);
        steps->setHost(this, this);
        // Connected once, when the model is made, so repeated presses do not add further
        // connections.
        connect(steps, &RelationshipButtonModel::runningChanged, this, [this, id = p.user.id] { showRunning(id); });
    }
    // Done on every call, since a kept model may hold an older relationship, and its action is
    // worked out from the profile it holds.
    steps->setProfile(p);
    return steps;
}

void FriendSearchScreenModel::showRunning(qint64 personId) {
    if (!list_) return;
    auto* rows = list_->rows();
    // Looks rows up by person and not by a remembered index, which may have shifted while the step
    // ran. Without a role list, dataChanged tells views that every role may have changed.
    for (int i = 0; i < rows->rows().size(); ++i)
        if (rows->rows().at(i)->user.id == personId) emit rows->dataChanged(rows->index(i), rows->index(i));
}

namespace {

// A task that finishes at once, so QML gets something to wait for even when there is no model to
// run a step.
QCoro::Task<void> none() { co_return; }

}  // namespace

QCoro::QmlTask FriendSearchScreenModel::press(const QVariant& profile) {
    auto* steps = stepsFor(profile);
    return steps ? steps->press() : QCoro::QmlTask(none());
}

QCoro::QmlTask FriendSearchScreenModel::accept(const QVariant& profile) {
    auto* steps = stepsFor(profile);
    return steps ? steps->accept() : QCoro::QmlTask(none());
}

QCoro::QmlTask FriendSearchScreenModel::decline(const QVariant& profile) {
    auto* steps = stepsFor(profile);
    return steps ? steps->decline() : QCoro::QmlTask(none());
}
