/*
 * Turns a person token into the content of the result view, and a friend's profile into debts,
 * balances and their actions. QrResultContentState watches the lookup for its token; its person
 * properties go through shown(), and its error texts through appearance(). FriendQrContentModel
 * watches the open debts and loads the balances separately, so a failed summary does not hold back
 * the debts. Both models can get their input before or after their container, and follow() starts
 * work only once both are there. Answers for a replaced token or person are dropped by comparing
 * it with the current one.
 */
#include "app/features/qr/presentation/qr_result.h"

#include "app/core/data/link_targets.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "app/features/qr/application/qr_ports.h"
#include "app/features/qr/application/qr_providers.h"
#include "app/features/qr/domain/friend_qr.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

#include <QDebug>
#include <QPointer>

namespace {

const QUrl kResultSheet(QStringLiteral("qrc:/qt/qml/Kivora/Qr/QrResultSheet.qml"));

// An absent and an empty username both give an empty line. The "@" goes inside the isolate with
// the name, so right-to-left text around it cannot part the two.
QString usernameLineOf(const PublicUser& user) {
    if (!user.username || user.username->isEmpty()) return QString();
    return isolateLtr(QStringLiteral("@") + *user.username);
}

// The debt through its detail, once that is no longer loading.
QCoro::Task<Debt> freshDebt(fw::ProviderContainer& container, QString id) {
    // The registry and the held reads are locals of the coroutine, so they last until the awaited
    // read has finished.
    const auto registry = container.read(appRegistryProvider);
    LinkTargetReads::Held held;
    co_return co_await registry->linkTargets().debt(container, held, std::move(id));
}

QCoro::Task<FriendSummary> friendSummaryOf(fw::ProviderContainer& container, qint64 id) {
    const auto registry = container.read(appRegistryProvider);
    LinkTargetReads::Held held;
    co_return co_await registry->linkTargets().friendSummary(container, held, id);
}

}  // namespace

QCoro::Task<void> showQrResultSheet(QObject* context, QString token) {
    co_await showAppSheet<bool>(context, kResultSheet, {{QStringLiteral("token"), token}});
}

// ---- QrResultContentState

QrResultContentState::QrResultContentState(QObject* parent) : L10nViewModel(parent) {
    // The shaped name and the error texts depend on the catalog, so a change of language has to
    // refresh the properties.
    connect(this, &L10nViewModel::textsChanged, this, &QrResultContentState::changed);
}

void QrResultContentState::setToken(const QString& token) {
    if (token == token_) return;
    token_ = token;
    // The button's answer belongs to the person of the old token. Kept, it would win in shown()
    // over the lookup of the new one.
    override_.reset();
    emit inputsChanged();
    follow();
}

void QrResultContentState::setInSheet(bool inSheet) {
    if (inSheet == inSheet_) return;
    inSheet_ = inSheet;
    emit inputsChanged();
    emit changed();
}

// On a routed page the token comes from the route's parameters. It takes the same way as a token
// set as a property, and a route without one changes nothing.
void QrResultContentState::onPageSet() {
    if (fw::PageContext* p = page())
        if (auto token = p->state().param(QStringLiteral("token"))) setToken(*token);
}

void QrResultContentState::onContainerReady() { follow(); }

void QrResultContentState::follow() {
    if (!container() || token_.isEmpty()) return;
    const QString token = token_;
    // The callback remembers the token it was made for and ignores a notification once token_ has
    // moved on, so a late answer cannot show the earlier person.
    lookup_ = watch("lookup", qrLookupProvider(token), [this, token] {
        if (token == token_) {
            lookup_ = read(qrLookupProvider(token));
            emit changed();
        }
    });
    emit changed();
}

// The relationship button's answer comes first, then the lookup. An error beside a value does not
// hide the person, because only the value is asked for.
std::optional<UserProfile> QrResultContentState::shown() const {
    if (override_) return override_;
    if (lookup_.hasValue()) return lookup_.value();
    return std::nullopt;
}

// A person to show wins over loading and errors. A deleted user with status friends is still
// Person, so no friend actions appear for them. Without a person, an error counts only once
// loading is over: "USER_NOT_FOUND" gives Expired, another code or another kind of exception gives
// Error.
QrResultContentState::Appearance QrResultContentState::appearance() const {
    if (const auto p = shown())
        return p->relationship.status == RelationshipStatus::friends && !p->user.isDeleted ? Appearance::Friend
                                                                                           : Appearance::Person;
    if (lookup_.hasError() && !lookup_.isLoading()) {
        const auto refusal = fw::errorAs<ApiException>(lookup_.error());
        return refusal && refusal->code() == QLatin1String("USER_NOT_FOUND") ? Appearance::Expired : Appearance::Error;
    }
    return Appearance::Loading;
}

QVariant QrResultContentState::profileValue() const {
    const auto p = shown();
    return p ? QVariant::fromValue(*p) : QVariant();
}
QString QrResultContentState::name() const {
    const auto p = shown();
    return p ? shaped(p->user.name) : QString();
}
QString QrResultContentState::usernameLine() const {
    const auto p = shown();
    return p ? usernameLineOf(p->user) : QString();
}
QString QrResultContentState::avatarUrl() const {
    const auto p = shown();
    return p ? p->user.avatarUrl.value_or(QString()) : QString();
}
bool QrResultContentState::business() const {
    const auto p = shown();
    return p && p->user.isBusiness();
}
bool QrResultContentState::deleted() const {
    const auto p = shown();
    return p && p->user.isDeleted;
}
// The appearance is tested first because lookup_ holds an error to describe only then. Expired
// therefore reports false here, and empty texts in the two methods below.
bool QrResultContentState::errorOffline() const {
    return appearance() == Appearance::Error && errorStateText(lookup_.error(), l10n()).offline;
}
QString QrResultContentState::errorTitle() const {
    return appearance() == Appearance::Error ? errorStateText(lookup_.error(), l10n()).title : QString();
}
QString QrResultContentState::errorMessage() const {
    return appearance() == Appearance::Error ? errorStateText(lookup_.error(), l10n()).message : QString();
}

// Only invalidates the provider; the new result arrives through the watch set up in follow().
void QrResultContentState::retry() {
    if (container() && !token_.isEmpty()) container()->invalidate(qrLookupProvider(token_));
}

void QrResultContentState::attach(QObject* button) {
    if (!button || !container()) return;
    const auto registry = read(appRegistryProvider);
    // This local is the port's function and hides the member follow(). It may be unset, and then
    // the button's changes are not followed.
    const auto& follow = registry->port<QrPorts>().followRelationship;
    QPointer<QrResultContentState> self = this;
    if (follow)
        follow(button, this, [self](const UserProfile& p) {
            if (self) self->relationshipChanged(p);
        });
}

void QrResultContentState::close() {
    if (inSheet_) emit closeRequested();
}

// Without a username there is no route to build, so nothing happens and the sheet stays open.
// Router and profile are copied into locals before close(), because its signal may lead to the end
// of this model.
void QrResultContentState::viewProfile() {
    const auto p = shown();
    if (!p || !p->user.username || p->user.username->isEmpty() || !container()) return;
    auto router = read(routerProvider);
    const UserProfile profile = *p;
    close();
    router->router().push(Routes::userProfile(*profile.user.username), profile);
}

// The given profile stays the shown one until another token is set, even if the lookup changes
// later. A status that becomes friends moves appearance() from Person to Friend.
void QrResultContentState::relationshipChanged(const UserProfile& profile) {
    override_ = profile;
    emit changed();
}

// ---- FriendQrContentModel

FriendQrContentModel::FriendQrContentModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &FriendQrContentModel::changed);
}

QVariant FriendQrContentModel::profileValue() const { return profile_ ? QVariant::fromValue(*profile_) : QVariant(); }

// A value that holds no UserProfile, such as the invalid QVariant given while no person is known,
// leaves the current profile in place.
void FriendQrContentModel::setProfileValue(const QVariant& value) {
    if (value.canConvert<UserProfile>()) setProfile(value.value<UserProfile>());
}

void FriendQrContentModel::setProfile(const UserProfile& profile) {
    // Compared before profile_ is overwritten. The same id with, say, a new name only refreshes
    // the properties, while another id starts the debts and balances afresh.
    const bool samePerson = profile_ && profile_->user.id == profile.user.id;
    profile_ = profile;
    emit inputsChanged();
    if (!samePerson) follow();
    emit changed();
}

void FriendQrContentModel::onContainerReady() { follow(); }

void FriendQrContentModel::follow() {
    if (!container() || !profile_) return;
    const qint64 id = profile_->user.id;
    // Copies the provider's state into debts_ and open_. Without a value open_ becomes empty, so
    // rows and indexes of earlier debts do not linger.
    const auto take = [this, id] {
        if (!profile_ || profile_->user.id != id) return;
        debts_ = read(openDebtsWithProvider(id));
        open_ = debts_.hasValue() ? debts_.value() : QList<Debt>();
        emit changed();
    };
    watch("debts", openDebtsWithProvider(id), take);
    // Run once directly, so the current state is taken without waiting for a notification.
    take();
    // The amounts of the previous friend must not stand under the new name while the summary
    // loads.
    balances_.clear();
    fw::detach(loadSummary(id), "[kivora.qr] friend summary");
}

QCoro::Task<void> FriendQrContentModel::loadSummary(qint64 id) {
    fw::ProviderContainer* c = container();
    if (!c) co_return;
    QPointer<FriendQrContentModel> alive = this;
    FriendSummary summary;
    try {
        summary = co_await friendSummaryOf(*c, id);
    } catch (...) {
        // Only the balances stay hidden.
        qDebug().noquote() << "[kivora.qr] friend summary not read:" << fw::describe(std::current_exception());
        co_return;
    }
    // During the wait the model may have been destroyed or given another person, so no member is
    // touched before this check.
    if (!alive || !alive->profile_ || alive->profile_->user.id != id) co_return;
    alive->balances_ = summary.balances;
    emit alive->changed();
}

QString FriendQrContentModel::name() const { return profile_ ? shaped(profile_->user.name) : QString(); }
QString FriendQrContentModel::avatarUrl() const {
    return profile_ ? profile_->user.avatarUrl.value_or(QString()) : QString();
}
bool FriendQrContentModel::business() const { return profile_ && profile_->user.isBusiness(); }

QVariant FriendQrContentModel::balances() const { return QVariant::fromValue(balances_); }

// An error without a value counts as None once loading is over, so the view can still offer a new
// debt. With a value the list size decides: 0 is None, 1 is One, 2 or more is Several.
FriendQrContentModel::Debts FriendQrContentModel::debts() const {
    if (debts_.hasError() && !debts_.hasValue() && !debts_.isLoading()) return Debts::None;
    if (!debts_.hasValue()) return Debts::Loading;
    if (open_.isEmpty()) return Debts::None;
    return open_.size() == 1 ? Debts::One : Debts::Several;
}

QVariantList FriendQrContentModel::rows() const {
    QVariantList out;
    if (!container()) return out;
    const auto registry = read(appRegistryProvider);
    const auto& row = registry->port<QrPorts>().debtRow;
    if (!row) return out;
    // Rows keep the order of open_, since openDebt() and pay() take a row's position as the index
    // into that list.
    for (const Debt& d : open_) out << row(l10n(), d);
    return out;
}

QString FriendQrContentModel::newDebtLabel() const {
    // The name is isolated so that its own direction cannot reorder the sentence around it.
    return profile_ ? shaped(l10n().receiptsTexts().newDebtWith(isolate(profile_->user.name))) : QString();
}

void FriendQrContentModel::newDebt() {
    if (!profile_ || !container()) return;
    auto router = read(routerProvider);
    // Copied before the signal, whose handlers may close the view that owns this model.
    const PublicUser person = profile_->user;
    emit closeRequested();
    router->router().push(Routes::newDebt(), person);
}

void FriendQrContentModel::open(const Debt& debt) {
    if (!container()) return;
    auto router = read(routerProvider);
    emit closeRequested();
    router->router().push(Routes::debt(debt.id), debt);
}

void FriendQrContentModel::openDebt(int index) {
    if (index >= 0 && index < open_.size()) open(open_.at(index));
}

QCoro::QmlTask FriendQrContentModel::pay(int index) {
    // QML still gets a task to await for an index outside the list; this one finishes at once.
    if (index < 0 || index >= open_.size()) return []() -> QCoro::Task<void> { co_return; }();
    return payTask(open_.at(index));
}

// Reads the debt again before paying, since the listed one may be out of date, and plans the
// payment from the fresh copy. The parameter is by value, so a reload of open_ during the wait
// does not affect it.
QCoro::Task<void> FriendQrContentModel::payTask(Debt debt) {
    fw::ProviderContainer* c = container();
    if (!c) co_return;
    QPointer<FriendQrContentModel> alive = this;
    std::optional<Debt> fresh;
    try {
        fresh = co_await freshDebt(*c, debt.id);
    } catch (...) {
        if (alive) Toast::failure(alive, std::current_exception());
        co_return;
    }
    if (!alive) co_return;
    const auto plan = quickPaymentFor(*fresh);
    // With no quick payment to propose, the debt's own page opens instead.
    if (!plan) {
        alive->open(*fresh);
        co_return;
    }
    // Copied rather than bound by reference, so the callable stays in the coroutine while it is
    // awaited.
    const auto record = alive->read(appRegistryProvider)->port<QrPorts>().recordEntry;
    if (!record) co_return;
    const bool recorded =
        co_await record(alive, *fresh, plan->kind == EntryKind::charge, plan->iReceived, plan->amount);
    // A flow that ends without a recorded entry leaves the view open.
    if (recorded && alive) emit alive->closeRequested();
}
