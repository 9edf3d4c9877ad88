/*
 * Drives the button that shows and changes the relationship with one person. The profile
 * determines the action and its label; press, accept and decline copy what they need and pass a
 * step to run(), which allows one step at a time and reports refusals. A finished step sends the
 * new profile to the host and the button's signals through Delivery. It is not stored here: the
 * button shows the new state once setProfile brings it in. Confirmation sheets and network calls
 * suspend these coroutines, so the button is checked again before use after each wait.
 */
#include "app/features/friends/presentation/relationship_button.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/action_sheet.h"
#include "app/core/widgets/feedback.h"
#include "app/features/friends/application/friends_providers.h"
#include "app/features/friends/presentation/friend_feedback.h"
#include "framework/platform/app_clock.h"

namespace RelationshipAfter {

// Sending can make two people friends at once, when the result is auto-accepted. Otherwise the
// request's id is kept, because cancelling needs it: a result with request 17 gives requestSent
// with requestId 17, which a later press passes to cancel().
Relationship sent(const SendRequestResult& result) {
    Relationship r;
    if (result.autoAccepted) {
        r.status = RelationshipStatus::friends;
        // The local clock fills in when the answer carries no acceptance time, so friendsSince is
        // set either way.
        r.friendsSince = result.request.acceptedAt.value_or(AppClock::now());
    } else {
        r.status = RelationshipStatus::requestSent;
        r.requestId = result.request.id;
    }
    return r;
}

Relationship accepted(const FriendRequest& request) {
    Relationship r;
    r.status = RelationshipStatus::friends;
    r.friendsSince = request.acceptedAt.value_or(AppClock::now());
    return r;
}

}  // namespace RelationshipAfter

// The ids "unfriend" and "block" are what pressTask compares the chosen entry with, so they must
// change together.
QList<UiAction> friendMenuActions(const AppLocalizations& l10n) {
    UiAction block{QStringLiteral("block"), l10n.receiptsTexts().block(),
                   Icon::text(Icon::Cancel)};  // cancel: the block mark
    block.destructive = true;
    return {{QStringLiteral("unfriend"), l10n.receiptsTexts().unfriend(), Icon::text(Icon::AccountPlus)}, block};
}

namespace {

// Works on its own copy, leaving the caller's profile untouched. Cancelling, declining and
// unfriending pass a default Relationship.
UserProfile withRelationship(UserProfile profile, Relationship relationship) {
    profile.relationship = std::move(relationship);
    return profile;
}

// Asks first, then runs the change and shows a toast. It returns true only after the server call
// succeeded; a dismissed sheet or a missing container gives false, and a failed call throws. The
// person is taken by value because the name and id are needed after the waits.
QCoro::Task<bool> confirmThen(QObject* context, fw::ProviderContainer* container, PublicUser person, bool block) {
    QPointer<QObject> guard(context);
    const auto l10n = catalogFor(context);
    const bool confirmed =
        block ? co_await confirmSheet(context, l10n->receiptsTexts().blockTitle(person.name),
                                      l10n->receiptsTexts().blockBody(), l10n->receiptsTexts().block(), true)
              : co_await confirmSheet(context, l10n->receiptsTexts().unfriendTitle(person.name),
                                      l10n->receiptsTexts().unfriendBody(), l10n->receiptsTexts().unfriend(), true);
    if (!confirmed || !container) co_return false;
    auto actions = container->read(friendActionsProvider);
    if (block) co_await actions->block(person.id);
    else co_await actions->unfriend(person.id);
    // The context may have been destroyed during the sheet or the call; the change still counts as
    // done, only the toast is left out.
    if (guard)
        Toast::show(guard, block ? l10n->receiptsTexts().blockedToast(person.name)
                                 : l10n->frameTexts().unfriendedToast(person.name));
    co_return true;
}

}  // namespace

QCoro::Task<bool> confirmUnfriend(QObject* context, fw::ProviderContainer* container, PublicUser person) {
    return confirmThen(context, container, std::move(person), false);
}

QCoro::Task<bool> confirmBlock(QObject* context, fw::ProviderContainer* container, PublicUser person) {
    return confirmThen(context, container, std::move(person), true);
}

RelationshipButtonModel::RelationshipButtonModel(QObject* parent) : L10nViewModel(parent) {
    // The label depends on both the language and the profile, so both signals feed the one that
    // covers either change.
    connect(this, &L10nViewModel::textsChanged, this, &RelationshipButtonModel::textsOrProfileChanged);
    connect(this, &RelationshipButtonModel::profileChanged, this, &RelationshipButtonModel::textsOrProfileChanged);
}

void RelationshipButtonModel::setProfileValue(const QVariant& value) {
    // A value that is not a profile is ignored and the previous one stays.
    if (value.canConvert<UserProfile>()) setProfile(value.value<UserProfile>());
}

void RelationshipButtonModel::setProfile(const UserProfile& profile) {
    if (profile == profile_) return;
    // The id decides whether this is another person. A new state of the same person keeps the
    // running mark, so an update that arrives during a call does not make the button pressable
    // again.
    const bool another = profile.user.id != profile_.user.id;
    profile_ = profile;
    if (another) {
        // Marks steps already under way as belonging to an earlier person. They are not cancelled;
        // run() compares this number when they finish.
        ++shown_;
        setRunning(Running::None);
    }
    emit profileChanged();
}

void RelationshipButtonModel::setCompact(bool compact) {
    if (compact == compact_) return;
    compact_ = compact;
    // The compact flag changes the label of the add action, so the profile signal is reused to
    // have it read again.
    emit profileChanged();
}

void RelationshipButtonModel::setQrToken(const QString& token) {
    if (token == qrToken_) return;
    qrToken_ = token;
    emit profileChanged();
}

// Both arguments are needed: Delivery calls the host only while hostObject is alive, since the
// plain interface pointer cannot tell when its object is gone. With a null hostObject the host
// hears nothing.
void RelationshipButtonModel::setHost(RelationshipHost* host, QObject* hostObject) {
    host_ = host;
    hostObject_ = hostObject;
}

RelationshipButtonModel::Action RelationshipButtonModel::actionFor(const UserProfile& profile) {
    switch (relationshipActionOf(profile)) {
    case RelationshipAction::add: return Action::Add;
    case RelationshipAction::requested: return Action::Requested;
    case RelationshipAction::respond: return Action::Respond;
    case RelationshipAction::friends: return Action::Friends;
    case RelationshipAction::unavailable: return Action::Unavailable;
    }
    // Reached only by a value outside the enum; the switch has no default, which lets a compiler
    // warn when a new action is not handled.
    return Action::Unavailable;
}

// Only the add label has a compact form. Unavailable has no text, so its label is empty.
QString RelationshipButtonModel::labelFor(Action action, bool compact, const AppLocalizations& l10n) {
    switch (action) {
    case Action::Add: return compact ? l10n.receiptsTexts().actionAdd() : l10n.receiptsTexts().addFriend();
    case Action::Requested: return l10n.receiptsTexts().relRequested();
    case Action::Friends: return l10n.receiptsTexts().relFriends();
    case Action::Respond: return l10n.receiptsTexts().actionAccept();
    case Action::Unavailable: return QString();
    }
    return QString();
}

QString RelationshipButtonModel::label() const { return labelFor(action(), compact_, l10n()); }

QString RelationshipButtonModel::acceptLabel() const { return l10n().receiptsTexts().actionAccept(); }
QString RelationshipButtonModel::declineLabel() const { return l10n().receiptsTexts().actionDecline(); }

void RelationshipButtonModel::setRunning(Running running) {
    if (running == running_) return;
    running_ = running;
    emit runningChanged();
}

void RelationshipButtonModel::deliverChanged(const UserProfile& profile) {
    emit changedTo(QVariant::fromValue(profile));
}

void RelationshipButtonModel::deliverBlocked(const UserProfile&) { emit blocked(); }

namespace {

// Where a step's results go: the button while it lives, and its host while that lives.
struct Delivery {
    QPointer<RelationshipButtonModel> button;
    RelationshipHost* host = nullptr;
    QPointer<QObject> hostObject;

    // Informs the host first, then the button. The button is tested after the host call because
    // the host may destroy it in response, and shows() filters out a result for a person the
    // button no longer displays. emitOn runs before this returns, so callers may capture locals by
    // reference.
    void changed(const UserProfile& p, const std::function<void(RelationshipButtonModel*)>& emitOn) const {
        if (host && hostObject) host->relationshipChanged(p);
        if (button && button->shows(p.user.id)) emitOn(button);
    }
};

}  // namespace

// Runs one step under the given running mark. API refusals end here as a toast, so the awaiting
// caller sees normal completion; other exceptions are rethrown once the mark is cleared.
QCoro::Task<void> RelationshipButtonModel::run(Running what, Step steps) {
    // Checked again although pressTask tests it too: another step may have started while a sheet
    // was open.
    if (running_ != Running::None) co_return;
    QPointer<RelationshipButtonModel> self(this);
    setRunning(what);
    const quint64 shown = shown_;
    std::exception_ptr failure;
    try {
        co_await steps(self);
    } catch (const ApiException& e) {
        // With the button gone there is no context to show the message on, so the refusal is
        // dropped.
        if (self) presentFriendError(self, e);
    } catch (...) { failure = std::current_exception(); }
    // Clears the mark only for the person the step began with. If it began at shown_ 3 and the
    // button moved on to 4, the mark may belong to the new person's step and is left alone.
    if (self && self->shown_ == shown) self->setRunning(Running::None);
    if (failure) std::rethrow_exception(failure);
}

QCoro::QmlTask RelationshipButtonModel::press() { return pressTask(); }
QCoro::QmlTask RelationshipButtonModel::accept() { return acceptTask(); }
QCoro::QmlTask RelationshipButtonModel::decline() { return declineTask(); }

// Adds, cancels or opens the friend menu, depending on the action. Respond does nothing here,
// because that state is answered through accept and decline.
QCoro::Task<void> RelationshipButtonModel::pressTask() {
    if (running_ != Running::None || !container()) co_return;
    QPointer<RelationshipButtonModel> self(this);
    fw::ProviderContainer* c = container();
    // These copies fix the person and the receivers at the moment of the press; the button may
    // show someone else, or be gone, by the time the answer arrives.
    const UserProfile profile = profile_;
    const Delivery delivery{self, host_, hostObject_};
    const auto l10n = catalog();
    switch (action()) {
    case Action::Add: {
        const QString token = qrToken_;
        co_await run(
            Running::Adding,
            [c, profile, token, delivery, l10n](QPointer<RelationshipButtonModel> button) -> QCoro::Task<void> {
                // The inner lambda captures nothing and gets everything as parameters. Captures of
                // a coroutine lambda live in the lambda object, while parameters by value are
                // stored in the coroutine frame and last through each suspension. The other steps
                // follow the same pattern.
                return [](fw::ProviderContainer* c, UserProfile profile, QString token, Delivery delivery,
                          std::shared_ptr<const AppLocalizations> l10n,
                          QPointer<RelationshipButtonModel> button) -> QCoro::Task<void> {
                    auto actions = c->read(friendActionsProvider);
                    // Exactly one of the two is sent. An empty token with user 42 sends only the
                    // id 42; a token sends only the token.
                    const SendRequestResult result =
                        co_await actions->send(token.isEmpty() ? std::nullopt : std::optional(token),
                                               token.isEmpty() ? std::optional(profile.user.id) : std::nullopt);
                    if (button) playHaptic(button, fw::HapticKind::medium);
                    const UserProfile next = withRelationship(profile, RelationshipAfter::sent(result));
                    delivery.changed(next, [&next](RelationshipButtonModel* b) { b->deliverChanged(next); });
                    // The toast is for a friendship made at once; a request that is merely sent
                    // shows through the new state.
                    if (result.autoAccepted && button)
                        Toast::success(button, l10n->receiptsTexts().friendAdded(profile.user.name));
                }(c, profile, token, delivery, l10n, button);
            });
        co_return;
    }
    case Action::Requested: {
        // The confirmation comes before the running mark: no spinner while it is open.
        const bool confirmed = co_await confirmSheet(this, l10n->receiptsTexts().cancelRequestTitle(),
                                                     l10n->receiptsTexts().cancelRequestBody(profile.user.name),
                                                     l10n->receiptsTexts().cancelRequest(), false);
        // The button can be destroyed while the sheet is open, so it must be tested before run()
        // is called on it.
        if (!confirmed || !self) co_return;
        const qint64 requestId = profile.relationship.requestId.value_or(0);
        co_await self->run(Running::Cancelling, [c, profile, requestId, delivery](QPointer<RelationshipButtonModel>) {
            return [](fw::ProviderContainer* c, UserProfile profile, qint64 requestId,
                      Delivery delivery) -> QCoro::Task<void> {
                co_await c->read(friendActionsProvider)->cancel(requestId);
                const UserProfile next = withRelationship(profile, Relationship{});
                delivery.changed(next, [&next](RelationshipButtonModel* b) { b->deliverChanged(next); });
            }(c, profile, requestId, delivery);
        });
        co_return;
    }
    case Action::Friends: {
        const auto choice =
            co_await showActionSheet(this, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Friends/FriendMenuSheet.qml")),
                                     profile.user.name, friendMenuActions(*l10n));
        // No choice means the menu was closed, and nothing is changed.
        if (!self || !choice) co_return;
        const bool block = *choice == QLatin1String("block");
        if (!block && *choice != QLatin1String("unfriend")) co_return;
        // Here the confirmation opens inside the step, so the Menu mark stays on while it is shown
        // and a second press is refused meanwhile.
        co_await self->run(Running::Menu, [c, profile, block, delivery](QPointer<RelationshipButtonModel> button) {
            return [](fw::ProviderContainer* c, UserProfile profile, bool block, Delivery delivery,
                      QPointer<RelationshipButtonModel> button) -> QCoro::Task<void> {
                // The sheet needs a living object to open from: the button, or the host's object
                // when the button is gone.
                QObject* context = button ? static_cast<QObject*>(button) : delivery.hostObject.data();
                if (block) {
                    if (!co_await confirmBlock(context, c, profile.user)) co_return;
                    // A block is reported through its own calls rather than as a changed
                    // relationship. The button is tested after the host has been told, since the
                    // host may remove it.
                    if (delivery.host && delivery.hostObject) delivery.host->personBlocked(profile);
                    if (delivery.button) delivery.button->deliverBlocked(profile);
                    co_return;
                }
                if (!co_await confirmUnfriend(context, c, profile.user)) co_return;
                const UserProfile next = withRelationship(profile, Relationship{});
                delivery.changed(next, [&next](RelationshipButtonModel* b) { b->deliverChanged(next); });
            }(c, profile, block, delivery, button);
        });
        co_return;
    }
    case Action::Respond:
    case Action::Unavailable: co_return;
    }
}

QCoro::Task<void> RelationshipButtonModel::acceptTask() {
    // Accepting is valid only while the person's request awaits an answer, so a late tap after the
    // profile changed does nothing.
    if (action() != Action::Respond || !container()) co_return;
    QPointer<RelationshipButtonModel> self(this);
    fw::ProviderContainer* c = container();
    const UserProfile profile = profile_;
    const Delivery delivery{self, host_, hostObject_};
    const auto l10n = catalog();
    co_await run(Running::Accepting, [c, profile, delivery, l10n](QPointer<RelationshipButtonModel> button) {
        return [](fw::ProviderContainer* c, UserProfile profile, Delivery delivery,
                  std::shared_ptr<const AppLocalizations> l10n,
                  QPointer<RelationshipButtonModel> button) -> QCoro::Task<void> {
            const FriendRequest accepted =
                co_await c->read(friendActionsProvider)->acceptById(profile.relationship.requestId.value_or(0));
            if (button) playHaptic(button, fw::HapticKind::medium);
            // The new state is built from the accepted request, so friendsSince takes its
            // acceptance time when there is one.
            const UserProfile next = withRelationship(profile, RelationshipAfter::accepted(accepted));
            delivery.changed(next, [&next](RelationshipButtonModel* b) { b->deliverChanged(next); });
            if (button) Toast::success(button, l10n->receiptsTexts().friendAdded(profile.user.name));
        }(c, profile, delivery, l10n, button);
    });
}

// Follows the accept path without haptic or toast; the changed button is the only sign of success.
QCoro::Task<void> RelationshipButtonModel::declineTask() {
    if (action() != Action::Respond || !container()) co_return;
    QPointer<RelationshipButtonModel> self(this);
    fw::ProviderContainer* c = container();
    const UserProfile profile = profile_;
    const Delivery delivery{self, host_, hostObject_};
    co_await run(Running::Declining, [c, profile, delivery](QPointer<RelationshipButtonModel>) {
        return [](fw::ProviderContainer* c, UserProfile profile, Delivery delivery) -> QCoro::Task<void> {
            co_await c->read(friendActionsProvider)->declineById(profile.relationship.requestId.value_or(0));
            // A declined request leaves a default Relationship, so the old request id is not
            // carried into the new profile.
            const UserProfile next = withRelationship(profile, Relationship{});
            delivery.changed(next, [&next](RelationshipButtonModel* b) { b->deliverChanged(next); });
        }(c, profile, delivery);
    });
}
