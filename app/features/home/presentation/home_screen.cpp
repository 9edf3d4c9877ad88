/*
 * Turns the session, dashboard, analytics, badge and hidden-amounts providers into the state that
 * the home's QML shows. Any change in them, or in the translated texts, runs update(), which
 * recomputes everything and refills a compact and a desktop page model. The models hold rows of
 * kind and index, and rowData() builds a row's content from the inputs kept here. User actions go
 * out to the router or a provider, and their effects come back through the watches. Prompts are
 * set up once, as soon as both the screen and the container exist, and each waits for a frame
 * before it shows.
 */
#include "app/features/home/presentation/home_screen.h"

#include "app/core/data/home_banners.h"
#include "app/core/data/home_privacy.h"
#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/qml/widgets/activity_tile.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/registry/shell_sources.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/session/account_type_prompts.h"
#include "app/core/session/session.h"
#include "app/core/session/welcome_intro.h"
#include "app/core/startup/startup_trace.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/widgets/error_state.h"
#include "app/features/home/presentation/desktop/desktop_home_layout.h"
#include "app/features/home/presentation/home_sections.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"
#include "framework/platform/app_clock.h"
#include "framework/ui/after_next_frame.h"

HomeScreenState::HomeScreenState(QObject* parent)
    : L10nViewModel(parent), compact_(new HomePageModel(this)), desktop_(new HomePageModel(this)) {
    // The models get a callback and not finished data, so a row is built from whatever inputs_,
    // block_ and analyticsCards_ hold at that moment. Those must be current before setRows() is
    // called.
    compact_->setDataOf([this](const HomeRow& row) { return rowData(row, false); });
    desktop_->setDataOf([this](const HomeRow& row) { return rowData(row, true); });
    // Card titles are built with the translated texts and then stored, so a language change has to
    // rebuild them.
    connect(this, &L10nViewModel::textsChanged, this, &HomeScreenState::update);
}

HomeScreenState::~HomeScreenState() = default;

void HomeScreenState::setScreen(QQuickItem* screen) {
    // Setting the same item again neither emits nor arranges anything.
    if (screen_ == screen) return;
    screen_ = screen;
    emit screenChanged();
    arrangePrompts();
}

void HomeScreenState::onContainerReady() {
    startupMark(u"home model");
    watch(sessionProvider, [this] { update(); });
    watch(dashboardProvider, [this] { update(); });
    watch(dashboardAnalyticsProvider, [this] { update(); });
    watch(hideHomeAmountsProvider, [this] { update(); });
    watch(unreadBadgeProvider, [this] { update(); });
    // Fills the state from the providers' present values, without waiting for one of them to
    // change.
    update();
    arrangePrompts();
}

void HomeScreenState::update() {
    // The texts signal is connected in the constructor, so it can arrive before there is a
    // container to read from.
    if (!container()) return;
    const SessionState session = read(sessionProvider);
    // Null when nobody is signed in; the name and avatar then become empty and the business flag
    // false, which clears what a former user left.
    const auto* signedIn = std::get_if<SignedIn>(&session);
    userName_ = signedIn ? signedIn->user.name : QString();
    avatarUrl_ = signedIn ? signedIn->user.avatarUrl.value_or(QString()) : QString();
    business_ = signedIn && signedIn->user.accountType == AccountType::business;
    hidden_ = read(hideHomeAmountsProvider);
    unreadCount_ = read(unreadBadgeProvider);

    const auto dashboard = read(dashboardProvider);
    const auto analytics = read(dashboardAnalyticsProvider);
    hasDashboard_ = dashboard.hasValue();
    error_ = dashboard.error();
    if (dashboard.hasValue()) {
        // Marks the startup trace only on the way into Loaded. A reload that keeps its old value
        // stays Loaded and adds no mark.
        if (appearance_ != Loaded) startupMark(u"home loaded");
        appearance_ = Loaded;
        inputs_.dashboard = *dashboard.valueOrNull();
    } else {
        // Failure shows only with no value, an error and no load running. While a retry runs the
        // state is Loading, and a failed reload that still has its old dashboard stays Loaded.
        appearance_ = dashboard.hasError() && !dashboard.isLoading() ? Failed : Loading;
    }
    inputs_.analytics = analytics.valueOrNull();
    inputs_.analyticsLoading = analytics.isLoading();
    // The order matters from here on: chosen() reads the dashboard stored above, the analytics
    // block depends on the currency, the cards depend on the block, and the rows depend on the
    // cards.
    inputs_.currency = chosen();
    block_ = currencyAnalyticsOf(inputs_);
    analyticsCards_ = block_ ? analyticsCards(l10n(), *block_) : QList<AnalyticsCardSpec>{};
    if (appearance_ == Loaded) {
        compact_->setRows(compactHomeRows(inputs_, analyticsCards_));
        desktop_->setRows(desktopHomeRows(inputs_));
    } else {
        // Row indexes point into the dashboard's lists, so without a loaded dashboard there must
        // be no rows.
        compact_->setRows({});
        desktop_->setRows({});
    }
    emit changed();
}

Currency HomeScreenState::chosen() const {
    // The user's pick wins over the dashboard's first card currency, and the dinar is the fallback
    // when there is neither. The pick is held in this object only.
    if (picked_) return *picked_;
    if (hasDashboard_) {
        const auto cards = inputs_.dashboard.cardCurrencies();
        if (!cards.isEmpty()) return cards.first().currency;
    }
    return Currency::iqd;
}

QString HomeScreenState::analyticsCurrency() const {
    // Can differ from chosen(), since the dashboard also has a say, and is empty when no currency
    // qualifies.
    const auto c = analyticsCurrencyOf(inputs_.dashboard, chosen());
    return c ? c->code() : QString();
}

bool HomeScreenState::currencySwitch() const { return inputs_.dashboard.cardCurrencies().size() > 1; }

QList<HomeCurrencyCard> HomeScreenState::cards() const {
    QList<HomeCurrencyCard> out;
    for (const CurrencySummary& s : inputs_.dashboard.cardCurrencies())
        out.append(currencyCardData(l10n(), s, hidden_));
    return out;
}

QList<HomeCard> HomeScreenState::gridCards() const {
    QList<HomeCard> out;
    // Without an analytics block the grid stays empty, activity and plan cards included.
    if (!block_) return out;
    for (const AnalyticsCardSpec& card : analyticsCards_)
        out.append(analyticsCardData(l10n(), card, *block_, inputs_.dashboard.upcoming, baghdadToday(), hidden_,
                                     rightToLeft()));
    const auto& activity = inputs_.dashboard.recentActivity;
    if (!activity.isEmpty()) {
        HomeCardFields card{.kind = HomeCardKind::Activity, .title = l10n().homeTexts().recentActivity()};
        // Takes the first six at most: nine activities give indexes 0 to 5, four give 0 to 3.
        for (int i = 0; i < std::min<int>(6, int(activity.size())); ++i) card.items.append(activityData(i));
        out.append(HomeCard(std::move(card)));
    }
    if (inputs_.dashboard.plan)
        out.append(HomeCard({.kind = HomeCardKind::Plan, .plan = planData(l10n(), *inputs_.dashboard.plan)}));
    return out;
}

// This and the next two derive their answer from the same stored error, so title, message and
// offline flag always belong together.
QString HomeScreenState::errorTitle() const { return errorStateText(error_, l10n()).title; }
QString HomeScreenState::errorMessage() const { return errorStateText(error_, l10n()).message; }
bool HomeScreenState::errorOffline() const { return errorStateText(error_, l10n()).offline; }

ActivityTileTexts HomeScreenState::activityData(int index) const {
    // The index must lie within recentActivity, as at() does not accept one outside it.
    return activityTileTexts(l10n(), inputs_.dashboard.recentActivity.at(index), hidden_, AppClock::now(),
                             [this](const QString& s) { return shaped(s); });
}

QVariant HomeScreenState::rowData(const HomeRow& row, bool desktop) const {
    const Dashboard& d = inputs_.dashboard;
    switch (row.kind) {
    case HomeRowKind::GettingStarted: return QVariant::fromValue(gettingStartedData(l10n(), d.counts));
    case HomeRowKind::Waiting:
        return QVariant::fromValue(HomeLine({.text = waitingText(l10n(), d.pendingActions.total)}));
    case HomeRowKind::OverdueHeader: return QVariant::fromValue(HomeLine({.count = int(d.overdue.size())}));
    // The final argument is true for the closing row alone: with three overdue debts that is index
    // 2.
    case HomeRowKind::OverdueItem:
        return QVariant::fromValue(
            dueRowData(l10n(), d.overdue.at(row.index), hidden_, row.index == d.overdue.size() - 1));
    // Here row.index is the number of an AnalyticsCardKind and not a position, hence the search.
    // If that card is not among the present ones, the row gets a default card of kind None.
    case HomeRowKind::AnalyticsCard:
        for (const AnalyticsCardSpec& card : analyticsCards_)
            if (int(card.kind) == row.index && block_)
                return QVariant::fromValue(
                    analyticsCardData(l10n(), card, *block_, d.upcoming, baghdadToday(), hidden_, rightToLeft()));
        return QVariant::fromValue(HomeCard());
    case HomeRowKind::ActivityItem: return QVariant::fromValue(activityData(row.index));
    case HomeRowKind::Plan: return QVariant::fromValue(d.plan ? planData(l10n(), *d.plan) : HomePlan());
    default: Q_UNUSED(desktop); return {};
    }
}

void HomeScreenState::pickCurrency(const QString& code) {
    try {
        // A code that cannot be parsed throws; the earlier pick then stays and nothing is rebuilt,
        // so no exception reaches QML.
        picked_ = Currency::fromCode(code);
    } catch (const MoneyFormatError&) { return; }
    update();
}

void HomeScreenState::toggleHidden() {
    // Does not touch hidden_ itself: the watch on the provider runs update() once the value has
    // changed.
    fw::detach(read(hideHomeAmountsProvider.notifier())->toggle(), "[kivora.home] hide amounts");
}

void HomeScreenState::retry() { container()->invalidate(dashboardProvider); }

void HomeScreenState::open(const QString& location) { read(routerProvider)->router().push(location); }
void HomeScreenState::switchTo(const QString& location) { read(routerProvider)->router().go(location); }
void HomeScreenState::openQr() { open(Routes::qr(QStringLiteral("mine"))); }
void HomeScreenState::openNotifications() { open(Routes::notifications()); }
void HomeScreenState::openWaiting() { switchTo(QStringLiteral("/debts")); }
void HomeScreenState::seeAllDebts() { switchTo(QStringLiteral("/debts")); }
void HomeScreenState::seeAllActivity() { open(QStringLiteral("/activity")); }
void HomeScreenState::openDebt(const QString& debtId) { open(Routes::debt(debtId)); }

// Wraps the coroutine in a type that QML can wait for, so the page knows when the refresh has
// ended.
QCoro::QmlTask HomeScreenState::refresh() { return runRefresh(); }

QCoro::Task<void> HomeScreenState::runRefresh() {
    // The container is kept in a local, so the code after the first wait reads no member of this
    // object.
    fw::ProviderContainer* c = container();
    c->read(debtActionsProvider)->refreshAll();
    c->invalidate(pushAccessProvider);
    c->invalidate(homeBannersProvider);
    // Settled either way: a failure ends the spinner too.
    co_await fw::settle(c->future(pendingActionsProvider), "[kivora.home] pending actions refresh");
    // Waited for after the pending actions, so the task ends only when both have settled.
    co_await fw::settle(c->future(dashboardProvider), "[kivora.home] dashboard refresh");
}

void HomeScreenState::pageMade(QQuickItem* page) {
    // Several pages may report before the first frame is drawn. Each queues a callback, and the
    // second check inside lets only the first of them emit.
    if (pageDrawn_ || !page) return;
    QPointer<HomeScreenState> self = this;
    fw::afterNextFrame(page, [self] {
        if (!self || self->pageDrawn_) return;
        self->pageDrawn_ = true;
        emit self->pageDrawnChanged();
    });
}

int HomeScreenState::gridColumns(double width) { return homeGridColumns(width); }

QVariantList HomeScreenState::dealCards(int count, int columns) {
    QVariantList out;
    for (const QList<int>& column : dealRoundRobin(count, columns)) {
        QVariantList indexes;
        for (int i : column) indexes.append(i);
        // The explicit QVariant keeps each column as one nested entry; appending the list directly
        // would add its indexes one by one to the outer list.
        out.append(QVariant(indexes));
    }
    return out;
}

// ---- Prompts ------------------------------------------------------------------------------------------------

void HomeScreenState::arrangePrompts() {
    // Called from setScreen() and onContainerReady(), which may come in either order. The first
    // call that finds both passes, and the flag prevents a second set of listeners.
    if (promptsArranged_ || !screen_ || !container()) return;
    promptsArranged_ = true;
    fw::ProviderContainer* c = container();
    dashboardPrompt_ = c->listen(
        dashboardProvider,
        [this](const auto&, const fw::AsyncValue<Dashboard>& value) {
            const auto dashboard = value.valueOrNull();
            if (dashboard && dashboard->plan && dashboard->plan->welcome) scheduleWelcome();
        },
        true);
    // The account-type sheet first: the offer scheduled next opens above it.
    QPointer<QQuickItem> item = screen_;
    // The item is held weakly, so nothing opens if the screen is gone by the next frame.
    fw::afterNextFrame(screen_, [item, c] {
        if (item)
            fw::detach(c->read(accountTypePromptProvider.notifier())->maybeShow(item), "[kivora.home] account type");
    });
    sessionPrompt_ = c->listen(
        sessionProvider,
        [this](const auto&, const SessionState& state) {
            const auto* signedIn = std::get_if<SignedIn>(&state);
            if (signedIn && signedIn->user.offerShopMode) scheduleOffer();
        },
        true);
}

void HomeScreenState::scheduleOffer() {
    // One pending run is enough: the prompt reads the session when it runs.
    if (offerScheduled_ || !screen_) return;
    // Set before queuing, so further session changes within the same frame add no second run.
    offerScheduled_ = true;
    fw::ProviderContainer* c = container();
    QPointer<HomeScreenState> self = this;
    fw::afterNextFrame(screen_, [self, c] {
        if (!self || !self->screen_) return;
        // Cleared before the prompt starts, so a later session change can schedule another run.
        self->offerScheduled_ = false;
        fw::detach(c->read(shopModeOfferPromptProvider.notifier())->maybeShow(self->screen_),
                   "[kivora.home] shop-mode offer");
    });
}

void HomeScreenState::scheduleWelcome() {
    if (welcomeScheduled_ || !screen_) return;
    welcomeScheduled_ = true;
    fw::ProviderContainer* c = container();
    QPointer<HomeScreenState> self = this;
    fw::afterNextFrame(screen_, [self, c] {
        if (!self || !self->screen_) return;
        self->welcomeScheduled_ = false;
        // The dashboard kept now (also during a reload or after a failure).
        const auto dashboard = c->read(dashboardProvider).valueOrNull();
        // The plan may have changed since the run was scheduled, so the condition is checked again
        // on the current dashboard.
        if (!dashboard || !dashboard->plan || !dashboard->plan->welcome) return;
        fw::detach(c->read(welcomeIntroProvider)
                       ->maybeShow(self->screen_, dashboard->plan->welcome, dashboard->plan->afterWelcome),
                   "[kivora.home] welcome introduction");
    });
}
