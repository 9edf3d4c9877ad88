/*
 * Feeds the customers list: a paged list handle turns each Customer into a display-ready row
 * through customerRowOf(), and a filter bar bound to that handle edits its query. Sort, search and
 * the chosen chip are read back from the query; the session adds only the display currency the
 * chip falls back to. list_ is null until onContainerReady(), so code that uses it has to check. A
 * language or theme change invalidates the row values, as they hold finished texts and colours.
 */
#include "app/features/shop/presentation/customers_screen.h"

#include "app/core/debts/qml/widgets/balance_line.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/session/session.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/widgets/feedback.h"
#include "framework/routing/router.h"

CustomerRowView customerRowOf(const AppLocalizations& l10n, const ThemeData& theme, const Customer& c,
                              const std::function<QString(const QString&)>& shape) {
    CustomerRowView row;
    row.userId = double(c.user.id);
    row.name = c.user.name;
    row.username = c.user.username.value_or(QString());
    const QString avatar = c.user.avatarUrl.value_or(QString());
    row.avatarUrl = avatar.startsWith(QLatin1String("https://")) ? avatar : QString();
    row.isBusiness = c.user.isBusiness();
    row.isDeleted = c.user.isDeleted;
    // -1 says that no count was given, which keeps it apart from a count of 0.
    row.deletionDaysLeft = c.user.deletionDaysLeft ? int(*c.user.deletionDaysLeft) : -1;
    row.subtitle = shape(l10n.receiptsTexts().customerLastActivity(DateL10n::fullDate(baghdadDate(c.lastActivityAt))));
    // Once per customer and kept by the list's model: a reused row only takes them.
    row.lines = balanceLinesView(l10n, theme, c.user.name, c.balances);
    row.hasBalances = !c.balances.isEmpty();
    return row;
}

QString chosenCustomerCurrency(const ListQuery& query, std::optional<Currency> displayCurrency) {
    // A filter that is present but empty counts as none; first() must not be called on an empty
    // list.
    if (const auto f = query.filter(QStringLiteral("currency")); f && !f->isEmpty()) return f->first();
    return displayCurrency.value_or(Currency::iqd).code();
}

CustomersScreenModel::CustomersScreenModel(QObject* parent) : L10nViewModel(parent) {
    bar_ = new FilterBarModel(this);
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        // The bar holds copies of its texts, so they have to be set again in the new language.
        setTexts();
        if (list_) list_->model()->invalidateValues();
        emit changed();
    });
    // The balance lines carry the theme's colours.
    connect(&ThemeController::instance(), &ThemeController::changed, this, [this] {
        if (list_) list_->model()->invalidateValues();
    });
}

void CustomersScreenModel::setTexts() {
    bar_->setSearch(true, l10n().receiptsTexts().customersSearchHint());
    // These keys have to equal the wire words of CustomerSort: showChips() maps the query's sort
    // back through customerSortFromApi(), where an unknown word reads as balance and would leave
    // the chips showing.
    bar_->setSorts({{QStringLiteral("balance"), l10n().receiptsTexts().customersSortBalance(), {}, {}},
                    {QStringLiteral("oldest_activity"), l10n().receiptsTexts().customersSortOldest(), {}, {}}},
                   QStringLiteral("balance"));
}

void CustomersScreenModel::onContainerReady() {
    setTexts();
    const auto values = [this](const Customer& c) {
        return QHash<int, QVariant>{
            {CustomerRole, QVariant::fromValue(customerRowOf(l10n(), ThemeController::instance().current(), c,
                                                             [this](const QString& t) { return shaped(t); }))}};
    };
    list_ = makePagedListHandle(*container(), customersListProvider, {{CustomerRole, "customer"}}, values, this);
    bar_->bindTo(list_);
    // The chips, the search state and the empty texts are computed from the query, so each query
    // change has to be announced to QML.
    connect(list_, &PagedListHandle::queryChanged, this, &CustomersScreenModel::changed);
    const auto session = [this] {
        const SessionState s = read(sessionProvider);
        const auto* in = std::get_if<SignedIn>(&s);
        displayCurrency_ = in ? std::optional<Currency>(in->user.displayCurrency) : std::nullopt;
        emit changed();
    };
    watch(sessionProvider, session);
    // Called once by hand for the session as it is now, with the watch there for later changes.
    // Its changed() also tells QML about list_, which was set above without a signal.
    session();
}

bool CustomersScreenModel::showChips() const { return customerSortFromApi(query().sort()) == CustomerSort::balance; }
QString CustomersScreenModel::chosenCurrency() const { return chosenCustomerCurrency(query(), displayCurrency_); }
QString CustomersScreenModel::title() const { return l10n().receiptsTexts().customersTitle(); }
QString CustomersScreenModel::posterTooltip() const { return l10n().receiptsTexts().shopPosterTitle(); }
QString CustomersScreenModel::emptyTitle() const {
    return searching() ? l10n().receiptsTexts().friendsNoMatchTitle() : l10n().receiptsTexts().customersEmptyTitle();
}
QString CustomersScreenModel::emptyBody() const {
    return searching() ? l10n().receiptsTexts().friendsNoMatchBody() : l10n().receiptsTexts().customersEmptyBody();
}
// An empty search result offers no action, since customers may exist outside the search.
QString CustomersScreenModel::emptyAction() const { return searching() ? QString() : l10n().frameTexts().navNewDebt(); }

void CustomersScreenModel::chooseCurrency(const QString& code) {
    if (!list_) return;
    fw::detach(list_->setQuery(query().withFilter(QStringLiteral("currency"), {code})), "[kivora.shop] currency");
}

void CustomersScreenModel::open(int index) {
    // The index comes from QML, so it is checked against the items now loaded.
    if (!list_ || index < 0 || index >= list_->state().items.size()) return;
    const Customer& c = *list_->state().items.at(index);
    // The record travels with the route, so the customer's screen can show it from onPageSet()
    // while its own load runs.
    read(routerProvider)->router().push(Routes::customer(c.user.id), c);
}

void CustomersScreenModel::newDebt() {
    if (container()) read(routerProvider)->router().push(Routes::newDebt());
}

QCoro::QmlTask CustomersScreenModel::openPoster() { return showShopPosterSheet(this); }

QCoro::Task<void> showShopPosterSheet(QObject* context) {
    co_await showAppSheet<QVariant>(context, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Shop/ShopPosterSheet.qml")));
}
