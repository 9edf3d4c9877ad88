/*
 * Supplies the friends page with its tab, badge and texts, and the requests tab with two paged
 * lists, received and sent, plus the actions on their rows. The page starts from the route's "tab"
 * query, and a provider feeds the badge. The lists are made once the provider container is there,
 * so the methods that use them test for null first. A row hands back its request id, and find()
 * looks the record up among the loaded items before an action runs or a profile opens. Accept,
 * decline and cancel share one coroutine, which doesn't edit the lists itself.
 */
#include "app/features/friends/presentation/screens/friends_screen.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/feedback.h"
#include "app/features/friends/presentation/friend_feedback.h"
#include "app/features/friends/presentation/user_identity.h"
#include "framework/async/settle.h"
#include "framework/routing/router.h"

#include <QCoro/QCoroFuture>
#include <algorithm>

// The match is exact, so "Requests" or an empty value gives "friends". The route and chooseTab()
// both go through here, which keeps a third value out of the two tab members.
QString friendsTabOf(const std::optional<QString>& tab) {
    return tab && *tab == QLatin1String("requests") ? QStringLiteral("requests") : QStringLiteral("friends");
}

FriendsScreenModel::FriendsScreenModel(QObject* parent) : L10nViewModel(parent) {}

void FriendsScreenModel::onPageSet() {
    // Without a page the default "friends" stays. A tab already chosen with the toggle isn't lost
    // here, since currentTab() prefers currentTab_ to startingTab_.
    if (fw::PageContext* p = page()) startingTab_ = friendsTabOf(p->state().query(QStringLiteral("tab")));
    emit changed();
}

void FriendsScreenModel::onContainerReady() {
    const auto take = [this] {
        requestCount_ = requestBadgeOf(read(incomingRequestCountAsyncProvider));
        emit changed();
    };
    watch(incomingRequestCountAsyncProvider, take);
    // The direct call fills the badge with the present count, without depending on the watch to
    // report before the first change.
    take();
}

QString FriendsScreenModel::title() const { return l10n().frameTexts().navFriends(); }
QString FriendsScreenModel::searchTooltip() const { return l10n().frameTexts().searchTitle(); }

QVariantList FriendsScreenModel::tabOptions(bool glyphs) const {
    return {QVariantMap{{"value", QStringLiteral("friends")},
                        {"label", l10n().receiptsTexts().friendsTabFriends()},
                        {"glyph", glyphs ? Icon::text(Icon::AccountGroup) : QString()}},
            QVariantMap{{"value", QStringLiteral("requests")},
                        {"label", l10n().receiptsTexts().friendsTabRequests()},
                        {"glyph", glyphs ? Icon::text(Icon::AccountPlus) : QString()}}};
}

void FriendsScreenModel::chooseTab(const QString& tab) {
    const QString next = friendsTabOf(tab);
    // Compares with the tab in effect, not with currentTab_: on a page opened with "requests", a
    // tap on "requests" emits nothing and leaves currentTab_ unset.
    if (next == currentTab()) return;
    currentTab_ = next;
    emit changed();
}

void FriendsScreenModel::openSearch() {
    if (container()) read(routerProvider)->router().push(QStringLiteral("/friends/search"));
}

// ---- Requests tab ------------------------------------------------------------------------------------------

QString requestsTotalText(std::optional<qint64> total) {
    return total && *total > 0 ? QString::number(*total) : QString();
}

RequestsTabModel::RequestsTabModel(QObject* parent) : L10nViewModel(parent) {
    // Row values hold dates already formatted in the current language, so a change of texts must
    // invalidate them. The handles are null until the container is ready.
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        if (incoming_) incoming_->model()->invalidateValues();
        if (outgoing_) outgoing_->model()->invalidateValues();
    });
}

void RequestsTabModel::onContainerReady() {
    // Both lists build their rows with this. A request without a creation time gets an empty
    // subtitle. The id becomes a double for QML, which is exact up to 2^53.
    const auto values = [this](const FriendRequest& r) {
        const QString date = r.createdAt ? DateL10n::fullDate(friendsLocalDate(*r.createdAt)) : QString();
        RequestRow row{double(r.id), personRowOf(r.user, shaped(date))};
        return QHash<int, QVariant>{{RequestRole, QVariant::fromValue(row)}};
    };
    const QHash<int, QByteArray> roles{{RequestRole, "request"}};
    incoming_ = makePagedListHandle(*container(), incomingRequestsProvider, roles, values, this);
    outgoing_ = makePagedListHandle(*container(), outgoingRequestsProvider, roles, values, this);
    // A failing refresh of the sent requests says nothing; the received ones toast once.
    outgoing_->setFailureToast([](const ApiException&) {});
    // Totals have their own signal, so a new count makes QML read the two title strings again but
    // not the list handles.
    watch(incomingRequestsProvider, [this] { emit totalsChanged(); });
    watch(outgoingRequestsProvider, [this] { emit totalsChanged(); });
    emit changed();
}

QString RequestsTabModel::incomingTotal() const {
    return incoming_ ? requestsTotalText(incoming_->state().total) : QString();
}
QString RequestsTabModel::outgoingTotal() const {
    return outgoing_ ? requestsTotalText(outgoing_->state().total) : QString();
}

void RequestsTabModel::scrolled(double maxExtent, double position) {
    // With an extent of 2000, position 1700 leaves 300 and loads, while 1500 leaves 500 and
    // doesn't. Overscroll to 2050 counts as 0 left.
    if (outgoing_ && std::max(0.0, maxExtent - position) < kNearEnd) outgoing_->loadMore();
}

QCoro::QmlTask RequestsTabModel::refresh() { return refreshBoth(); }

QCoro::Task<void> RequestsTabModel::refreshBoth() {
    if (!incoming_ || !outgoing_) co_return;
    auto a = incoming_->controller();
    auto b = outgoing_->controller();
    // Both refreshes are called before the first co_await, so the second doesn't wait for the
    // first to finish. No member is touched after that point.
    auto first = fw::settle(a->refresh(), "[kivora.friends] incoming refresh");
    auto second = fw::settle(b->refresh(), "[kivora.friends] outgoing refresh");
    co_await first;
    co_await second;
}

// Searches the items loaded so far, on one side. The result is a copy, so it stays valid while the
// list changes during an await.
std::optional<FriendRequest> RequestsTabModel::find(qint64 requestId, bool incoming) const {
    if (incoming && incoming_)
        for (const auto& r : incoming_->state().items)
            if (r->id == requestId) return *r;
    if (!incoming && outgoing_)
        for (const auto& r : outgoing_->state().items)
            if (r->id == requestId) return *r;
    return std::nullopt;
}

QCoro::QmlTask RequestsTabModel::accept(double requestId) { return act(Act::accept, qint64(requestId)); }
QCoro::QmlTask RequestsTabModel::decline(double requestId) { return act(Act::decline, qint64(requestId)); }
QCoro::QmlTask RequestsTabModel::cancel(double requestId) { return act(Act::cancel, qint64(requestId)); }

QCoro::Task<void> RequestsTabModel::act(Act what, qint64 requestId) {
    if (!container()) co_return;
    // Cancel looks among the sent requests, accept and decline among the received ones. An id that
    // is no longer loaded ends the task quietly.
    const auto request = find(requestId, what != Act::cancel);
    if (!request) co_return;
    // The model can be destroyed while the action is awaited, so self is tested before each later
    // use. The texts are fetched up front for the same reason.
    QPointer<RequestsTabModel> self(this);
    auto actions = read(friendActionsProvider);
    const auto l10n = catalog();
    try {
        switch (what) {
        case Act::accept: co_await actions->acceptIncoming(*request); break;
        case Act::decline: co_await actions->declineIncoming(*request); break;
        case Act::cancel: co_await actions->cancelOutgoing(*request); break;
        }
    } catch (const ApiException& e) {
        if (self) presentFriendError(self, e);
        co_return;
    }
    // Accepting is confirmed with a haptic and a toast; a successful decline or cancel gives no
    // feedback here.
    if (what == Act::accept && self) {
        playHaptic(self, fw::HapticKind::medium);
        Toast::success(self, l10n->receiptsTexts().friendAdded(request->user.name));
    }
}

void RequestsTabModel::open(double requestId, bool incoming) {
    if (!container()) return;
    const auto request = find(qint64(requestId), incoming);
    if (!request) return;
    // The profile is put together from the request instead of being loaded. The side of the list
    // decides the status, and fields not set here keep their defaults.
    UserProfile profile;
    profile.user = request->user;
    profile.relationship.status = incoming ? RelationshipStatus::requestReceived : RelationshipStatus::requestSent;
    profile.relationship.requestId = request->id;
    openUserProfile(read(routerProvider)->router(), profile);
}

void FriendsScreenModel::openMyQr() {
    if (container()) read(routerProvider)->router().push(Routes::qr(QStringLiteral("mine")));
}
