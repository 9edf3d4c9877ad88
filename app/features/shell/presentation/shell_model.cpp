/*
 * Gathers the shell's state from providers and the router and turns it into rows and texts for
 * QML. A watched provider that changes runs load, which copies the values into fields; rebuildRows
 * then fills the tab, action and account-menu lists from those fields, and changed announces the
 * rest. Router and language changes skip load, since the fields still hold. Commands go the other
 * way, to the router or to a notifier, and a flipped flag comes back through its watch. Until
 * onContainerReady has set the router, navigation does nothing.
 */
#include "app/features/shell/presentation/shell_model.h"

#include "app/core/data/data_refresher.h"
#include "app/core/data/home_privacy.h"
#include "app/core/data/pending_action_count.h"
#include "app/core/data/pending_sync.h"
#include "app/core/l10n/count_text.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/gate_session.h"
#include "app/core/routing/routes.h"
#include "app/core/session/confirm_sign_out.h"
#include "app/core/session/session.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/features/shell/presentation/shell_texts.h"
#include "framework/async/detach.h"

#include <QDebug>

namespace {
// The key of the stored setting: under another string, choices saved earlier would no longer be
// found.
const QString kCollapsedKey = QStringLiteral("desktop_sidebar_collapsed");

const auto desktopSidebarCollapsedProvider = fw::NotifierProvider<DesktopSidebarCollapsed>(
    "desktopSidebarCollapsedProvider",
    [](fw::Ref& ref) {
        auto prefs = ref.read(appPrefsProvider);
        // A setting that was never stored counts as false, so the sidebar starts expanded.
        return std::make_shared<DesktopSidebarCollapsed>(prefs->getBool(kCollapsedKey).value_or(false), prefs);
    },
    fw::Lifetime::Kept);
}  // namespace

DesktopSidebarCollapsed::DesktopSidebarCollapsed(bool collapsed, std::shared_ptr<AppPrefs> prefs)
    : Notifier(collapsed), prefs_(std::move(prefs)) {}

QCoro::Task<> DesktopSidebarCollapsed::toggle() {
    const bool next = !state();
    setState(next);
    auto prefs = prefs_;  // the write may outlive this notifier
    co_await prefs->setBool(kCollapsedKey, next);
}

// The provider has internal linkage, so code outside this file reaches the notifier through this
// function.
std::shared_ptr<DesktopSidebarCollapsed> desktopSidebarCollapsedOf(fw::ProviderContainer& c) {
    return c.read(desktopSidebarCollapsedProvider.notifier());
}

namespace {

struct TabGlyphs {
    const char16_t* icon;
    const char16_t* selectedIcon;
};
// Regular and selected glyphs of the icon font, in tab order.
constexpr TabGlyphs kTabGlyphs[kMainTabCount] = {{iconUtf16<Icon::HomeOutline>, iconUtf16<Icon::Home>},
                                                 {iconUtf16<Icon::HandCoinOutline>, iconUtf16<Icon::HandCoin>},
                                                 {iconUtf16<Icon::AccountGroupOutline>, iconUtf16<Icon::AccountGroup>},
                                                 {iconUtf16<Icon::CogOutline>, iconUtf16<Icon::Cog>}};

// Given no length, fromUtf16 reads up to a terminating zero, so the text passed in must have one.
QString glyph(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace

ShellModel::ShellModel(QObject* parent)
    : L10nViewModel(parent),
      tabs_(new RowListModel({"tab", "label", "glyph", "selectedGlyph", "selected", "badge", "count", "spokenName"},
                             this)),
      actions_(new RowListModel({"key", "itemName", "glyph", "label", "selected", "toggles", "badge", "count"}, this)),
      accountMenu_(new ActionList(this)) {
    connect(accountMenu_, &ActionList::triggered, this, &ShellModel::chooseAccountEntry);
    // Labels sit in two places: the rows hold finished strings, which have to be built again,
    // while the title and tooltips are composed in their getters and are read again by QML on
    // changed.
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        rebuildRows();
        emit changed();
    });
    // Fills the lists before any provider is read: the counts are still 0 and currentTab answers 0
    // without a router, so the first tab starts out selected.
    rebuildRows();
}

void ShellModel::onContainerReady() {
    router_ = read(routerProvider);
    // A route change can only move the selected tab, so the provider values are not read again.
    connect(&router_->router(), &fw::Router::changed, this, [this] {
        rebuildRows();
        emit changed();
    });
    // One handler serves every watch: whichever source changes, load reads them all again, so the
    // fields and rows come from the same pass.
    auto update = [this] { load(); };
    watch(pendingActionCountProvider, update);
    watch(incomingRequestCountProvider, update);
    watch(unreadBadgeProvider, update);
    watch(desktopSidebarCollapsedProvider, update);
    watch(gateSessionProvider, update);
    watch(sessionProvider, update);  // the account type under the name
    watch(hideHomeAmountsProvider, update);
    // Background sync payloads from an earlier run are stale: the data is fetched afresh now.
    fw::detach(PendingSync::clear(), "[kivora.shell] clearing stale background sync payloads");
    // Catch-up: each return to the foreground.
    auto lifecycle = read(appLifecycleProvider);
    // Passing this as the context ends the connection with the model. A catch-up already running
    // is covered by the QPointer that catchUp receives.
    connect(lifecycle.get(), &AppLifecycle::resumed, this,
            [this] { fw::detach(catchUp(this, container()), "[kivora.shell] catch-up on resume"); });
    // Runs after router_ is set, because load rebuilds the rows and those need the current tab.
    load();
}

void ShellModel::load() {
    debtsBadge_ = read(pendingActionCountProvider);
    friendsBadge_ = read(incomingRequestCountProvider);
    unreadBadge_ = read(unreadBadgeProvider);
    collapsed_ = read(desktopSidebarCollapsedProvider);
    const GateSession s = read(gateSessionProvider);
    signedIn_ = s.isSignedIn();
    // The gate session's user is dereferenced only when signed in; otherwise the name is cleared,
    // so none lingers after signing out.
    userName_ = signedIn_ ? s.user->name : QString();
    // The account type and picture come from a second source, whose user may be absent even while
    // the gate session says signed in. Both are then empty strings.
    const auto user = read(sessionProvider.notifier())->user();
    accountType_ = signedIn_ && user ? user->accountType.wire() : QString();
    avatarUrl_ = signedIn_ && user ? user->avatarUrl.value_or(QString()) : QString();
    amountsHidden_ = read(hideHomeAmountsProvider);
    // The rows come before the signal because title reads its label out of tabs_; emitting first
    // would let QML read the old one.
    rebuildRows();
    emit changed();
}

QString ShellModel::badgeText(int count) const {
    const QString text = countBadgeText(count);
    // An empty text goes back unwrapped: with the two invisible isolate marks around it, it would
    // no longer test as empty and QML could not tell that there is no badge.
    if (text.isEmpty()) return text;
    return QChar(kLri) + shaped(text) + QChar(kPdi);
}

// Builds every row anew from the cached fields and leaves it to setRows to find the differences.
// Both tables keep their length between calls, so when unreadBadge_ goes from 2 to 3 only the
// third action row reports a change and the other delegates stay as they are.
void ShellModel::rebuildRows() {
    const AppLocalizations& t = l10n();
    const int current = currentTab();
    QList<QVariantMap> tabs;
    for (int tab = 0; tab < kMainTabCount; ++tab) {
        // Only the debts and friends tabs carry a count; the others get 0, hence no badge and a
        // spoken name that is just the label.
        const int count = tab == int(MainTab::debts) ? debtsBadge_ : tab == int(MainTab::friends) ? friendsBadge_ : 0;
        // A count of 0 makes tabSpokenName return the bare label before it looks at the digits, so
        // these can be empty.
        const QString label = ShellTexts::tabSpokenName(t, tab, 0, {});
        tabs.append({{"tab", tab},
                     {"label", label},
                     {"glyph", glyph(kTabGlyphs[tab].icon)},
                     {"selectedGlyph", glyph(kTabGlyphs[tab].selectedIcon)},
                     {"selected", tab == current},
                     {"badge", badgeText(count)},
                     {"count", count},
                     {"spokenName", ShellTexts::tabSpokenName(t, tab, count, shaped(QString::number(count)))}});
    }
    tabs_->setRows(tabs);

    // While the amounts are hidden their button offers to show them and is marked selected.
    actions_->setRows({
        {{"key", "qr"},
         {"itemName", "topBarQr"},
         {"glyph", glyph(iconUtf16<Icon::Qrcode>)},
         {"label", t.frameTexts().qrTabMine()},
         {"selected", false},
         {"toggles", false},
         {"badge", QString()},
         {"count", 0}},
        {{"key", "amounts"},
         {"itemName", "topBarAmounts"},
         {"glyph", glyph(amountsHidden_ ? iconUtf16<Icon::EyeOutline> : iconUtf16<Icon::EyeOffOutline>)},
         {"label", amountsHidden_ ? t.frameTexts().showAmounts() : t.frameTexts().hideAmounts()},
         {"selected", amountsHidden_},
         {"toggles", true},
         {"badge", QString()},
         {"count", 0}},
        {{"key", "notifications"},
         {"itemName", "topBarNotifications"},
         {"glyph", glyph(iconUtf16<Icon::BellOutline>)},
         {"label", t.frameTexts().notificationsTooltip()},
         {"selected", false},
         {"toggles", false},
         {"badge", badgeText(unreadBadge_)},
         {"count", unreadBadge_}},
    });

    UiAction signOut{QStringLiteral("signOut"), t.frameTexts().signOut(), glyph(iconUtf16<Icon::Logout>)};
    signOut.destructive = true;
    signOut.startsGroup = true;
    // The keys must match the ones chooseAccountEntry compares; an entry whose key is missing
    // there would do nothing when chosen.
    accountMenu_->setActions(
        {{QStringLiteral("editProfile"), t.frameTexts().editProfile(), glyph(iconUtf16<Icon::AccountEditOutline>)},
         {QStringLiteral("settings"), t.frameTexts().navMe(), glyph(iconUtf16<Icon::CogOutline>)},
         signOut});
}

// Takes the label rather than the spoken name, so the title never includes a count. An index
// outside the rows gives an empty map and so an empty title.
QString ShellModel::title() const { return tabs_->row(currentTab()).value("label").toString(); }
QString ShellModel::accountTypeLabel() const { return ShellTexts::accountTypeLabel(l10n(), accountType_); }
QString ShellModel::sidebarToggleLabel() const {
    return collapsed_ ? l10n().frameTexts().desktopSidebarExpand() : l10n().frameTexts().desktopSidebarCollapse();
}
QString ShellModel::newDebtTooltip() const {
    return ShellTexts::withShortcut(l10n(), l10n().frameTexts().navNewDebt(), QStringLiteral("Ctrl+N"));
}
QString ShellModel::searchTooltip() const {
    return ShellTexts::withShortcut(l10n(), l10n().frameTexts().searchTitle(), QStringLiteral("Ctrl+F"));
}

// The keys are those of the action rows built in rebuildRows. An unknown key falls through without
// effect.
void ShellModel::triggerAction(const QString& key) {
    if (key == u"qr") push(Routes::qr(QStringLiteral("mine")));
    else if (key == u"amounts") toggleAmounts();
    else if (key == u"notifications") push(Routes::notifications());
}

void ShellModel::chooseAccountEntry(const QString& key) {
    if (key == u"editProfile") push(Routes::editProfile());
    else if (key == u"settings") select(int(MainTab::me));
    else if (key == u"signOut") signOut();
}

int ShellModel::currentTab() const { return router_ ? router_->router().currentBranch() : 0; }

void ShellModel::select(int tab) {
    if (!router_ || tab < 0 || tab >= kMainTabCount) return;
    auto& r = router_->router();
    // The second argument marks a re-selection. It is true only if the shell is showing, nothing
    // lies on the root stack and the tab is already current. With tab 1 current but a page on the
    // root stack, choosing tab 1 passes false.
    r.goBranch(tab, r.shellShown() && r.rootStack().empty() && r.currentBranch() == tab);
}

void ShellModel::newDebt() { push(Routes::newDebt()); }

void ShellModel::push(const QString& location) {
    if (router_) router_->router().push(location);
}

void ShellModel::openDebt(const QString& id) {
    if (!id.isEmpty()) push(Routes::debt(id));
}

void ShellModel::openUser(const QString& username) {
    if (!username.isEmpty()) push(Routes::userProfile(username));
}

void ShellModel::toggleCollapsed() {
    fw::detach(desktopSidebarCollapsedOf(*container())->toggle(), "[kivora.shell] sidebar width");
}

void ShellModel::toggleAmounts() {
    if (!container()) return;
    fw::detach(container()->read(hideHomeAmountsProvider.notifier())->toggle(), "[kivora.shell] hide amounts");
}

void ShellModel::signOut() {
    if (container()) fw::detach(confirmSignOut(this, *container()), "[kivora.shell] sign out");
}

// Static and given a QPointer because the model may be destroyed while the coroutine is suspended.
// The container is used only before the first co_await; after it the work relies on the shared
// refresher and on checks of self.
QCoro::Task<void> ShellModel::catchUp(QPointer<ShellModel> self, fw::ProviderContainer* container) {
    std::shared_ptr<DataRefresher> refresher;
    try {
        refresher = container->read(dataRefresherProvider);
        // What arrived in the background comes first, merged into one event.
        std::optional<SyncArrived> pending = co_await PendingSync::take();
        // The payloads have been taken by now, but they are announced only if the model survived
        // the wait.
        if (pending && self) refresher->on(*pending);
    } catch (...) {
        qDebug().noquote() << "[kivora.shell] pending sync not read:" << fw::describe(std::current_exception());
    }
    // The refresher is still null when reading its provider threw, and then there is nothing to
    // announce to.
    if (!self || !refresher) co_return;
    // A separate try block, so that a failure with the stored payloads does not keep AppResumed
    // from being sent.
    try {
        refresher->on(AppResumed{});
    } catch (...) {
        qDebug().noquote() << "[kivora.shell] resume not announced:" << fw::describe(std::current_exception());
    }
}
