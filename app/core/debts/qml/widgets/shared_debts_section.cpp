/*
 * Works out what the shared-debts block shows and feeds it to QML. A friend summary and a page of
 * debts go through the pure function sharedDebtsView, which decides visibility, total and the
 * state of each half. The section model watches both providers for the current user; update()
 * stores that decision with the summary and rows it allows, then emits changed so that bindings
 * read again. Providers are left alone until the container is there and the user id is above 0.
 * Row actions find their debt by row number in the list the cards are drawn from.
 */
#include "app/core/debts/qml/widgets/shared_debts_section.h"

#include "app/core/data/debt_entity_store.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/application/receive_by_qr_ports.h"
#include "app/core/debts/qml/widgets/balance_line.h"
#include "app/core/debts/qml/widgets/debt_list_card.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/theme_controller.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

#include <QDebug>

namespace {

// This one code hides the whole block; other failures leave it visible without balances.
bool userGone(const std::exception_ptr& error) {
    const auto refusal = fw::errorAs<ApiException>(error);
    return refusal && refusal->code() == QLatin1String("USER_NOT_FOUND");
}

}  // namespace

// Checks in order: person gone, non-friend with no debts, then each half by itself. With a total
// of 0 a non-friend gets a hidden view and a friend a visible one. A non-friend whose summary has
// not arrived is shown with the placeholder, since a missing value does not prove that there are
// no debts.
SharedDebtsView sharedDebtsView(const fw::AsyncValue<FriendSummary>& summary,
                                const fw::AsyncValue<ApiResponse<QList<Debt>>>& debts, bool isFriend) {
    SharedDebtsView view;
    // An error while a reload is running does not count, so a retry shows the last value or the
    // placeholder.
    const bool failed = summary.hasError() && !summary.isLoading();
    if (failed && userGone(summary.error())) return view;
    const auto value = summary.valueOrNull();
    view.total = value ? value->totalDebts() : 0;
    if (!isFriend && value && !failed && view.total == 0) return view;
    view.visible = true;
    // Whatever value a failed summary still holds is dropped, so "See all" goes away together with
    // the balances.
    if (failed) view.total = 0;
    view.balances = failed  ? SharedDebtsView::Balances::none
                    : value ? SharedDebtsView::Balances::cards
                            : SharedDebtsView::Balances::placeholder;
    const auto page = debts.valueOrNull();
    // Judged on the debts alone: a failure here leaves the balances standing. Without a page the
    // state is none, not empty, so the empty state stands for a page that did arrive.
    if (page && !(debts.hasError() && !debts.isLoading()))
        view.debts = page->data.isEmpty() ? SharedDebtsView::Debts::empty : SharedDebtsView::Debts::cards;
    return view;
}

SharedDebtRows::SharedDebtRows(std::function<QVariant(const Debt&, int)> data, QObject* parent)
    : QAbstractListModel(parent), data_(std::move(data)) {}

QVariant SharedDebtRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    return data_(rows_.at(index.row()), role);
}

QHash<int, QByteArray> SharedDebtRows::roleNames() const { return debtRowRoles(); }

void SharedDebtRows::setRows(QList<Debt> rows) {
    // Equal lists stop here, because a model reset makes attached views rebuild their delegates
    // and update() passes its list on at each run.
    if (rows == rows_) return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void SharedDebtRows::refreshTexts() {
    // Without a list of roles, dataChanged covers every role. Three rows give the range 0 to 2; an
    // empty list would ask for row -1, hence the check.
    if (!rows_.isEmpty()) emit dataChanged(index(0), index(int(rows_.size()) - 1));
}

// The row callback asks l10n() at each read and keeps no texts, so refreshTexts() is enough after
// a language or theme change and the rows need no refill.
SharedDebtsSectionModel::SharedDebtsSectionModel(QObject* parent)
    : L10nViewModel(parent),
      rows_(new SharedDebtRows([this](const Debt& d, int role) { return debtRowData(l10n(), d, role); }, this)) {
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        rows_->refreshTexts();
        emit changed();
    });
    connect(&ThemeController::instance(), &ThemeController::changed, this, [this] {
        rows_->refreshTexts();  // the cards' direction colours
        emit changed();
    });
}

void SharedDebtsSectionModel::setUserId(qint64 id) {
    if (id == userId_) return;
    userId_ = id;
    emit inputChanged();
    follow();
}

// The name has no part in the view decision, so update() is not needed; changed is emitted because
// emptyText() and balanceCards() are built with the name.
void SharedDebtsSectionModel::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    emit inputChanged();
    emit changed();
}

void SharedDebtsSectionModel::setIsFriend(bool isFriend) {
    if (isFriend == isFriend_) return;
    isFriend_ = isFriend;
    emit inputChanged();
    update();
}

void SharedDebtsSectionModel::onContainerReady() { follow(); }

// Runs when the container arrives and when the id changes, in either order; the later of the two
// starts the watches. The closing update() fills the view at once from what the providers hold.
void SharedDebtsSectionModel::follow() {
    if (!container() || userId_ <= 0) return;
    watch("summary", friendSummaryProvider(userId_), [this] { update(); });
    watch("debts", friendDebtsProvider(userId_), [this] { update(); });
    update();
}

void SharedDebtsSectionModel::update() {
    if (!container() || userId_ <= 0) return;
    const auto summary = read(friendSummaryProvider(userId_));
    const auto debts = read(friendDebtsProvider(userId_));
    view_ = sharedDebtsView(summary, debts, isFriend_);
    // Summary and rows are emptied outside their cards states, so balanceCards() and the list
    // agree with balances() and debts(). Both are set before changed is emitted, since bindings
    // read them in response.
    summary_ = view_.balances == SharedDebtsView::Balances::cards ? summary.valueOrNull() : std::nullopt;
    const auto page = debts.valueOrNull();
    rows_->setRows(view_.debts == SharedDebtsView::Debts::cards && page ? page->data : QList<Debt>{});
    emit changed();
}

QString SharedDebtsSectionModel::title() const { return l10n().homeTexts().sharedDebtsTitle(); }
QString SharedDebtsSectionModel::seeAllLabel() const {
    return shaped(l10n().homeTexts().seeAllCount(int(view_.total)));
}

QString SharedDebtsSectionModel::balances() const {
    switch (view_.balances) {
    case SharedDebtsView::Balances::cards: return QStringLiteral("cards");
    case SharedDebtsView::Balances::placeholder: return QStringLiteral("placeholder");
    case SharedDebtsView::Balances::none: break;
    }
    return QStringLiteral("none");
}

QVariantList SharedDebtsSectionModel::balanceCards() const {
    if (!summary_) return {};
    return friendBalanceCardsView(l10n(), ThemeController::instance().current(), name_, summary_->balances);
}

QString SharedDebtsSectionModel::debts() const {
    switch (view_.debts) {
    case SharedDebtsView::Debts::cards: return QStringLiteral("cards");
    case SharedDebtsView::Debts::empty: return QStringLiteral("empty");
    case SharedDebtsView::Debts::none: break;
    }
    return QStringLiteral("none");
}

QString SharedDebtsSectionModel::emptyText() const { return l10n().homeTexts().sharedDebtsEmpty(name_); }

void SharedDebtsSectionModel::seeAll() {
    if (!container()) return;
    read(routerProvider)->router().go(Routes::debtsWith(userId_, name_));
}

void SharedDebtsSectionModel::openDebt(int row) {
    if (!container() || row < 0 || row >= rows_->rows().size()) return;
    // A copy, so the debt stays valid if update() replaces the list while the router is at work.
    const Debt debt = rows_->rows().at(row);
    read(routerProvider)->router().push(Routes::debt(debt.id), debt);
}

void SharedDebtsSectionModel::receiveByQr(int row) {
    if (!container() || row < 0 || row >= rows_->rows().size()) return;
    const auto debt = read(entityStoreProvider)->debts[rows_->rows().at(row).id];
    if (!debt) {
        qWarning() << "receive by QR: the debt is not cached";
        return;
    }
    const auto& open = read(appRegistryProvider)->port<ReceiveByQrPorts>().receiveByQr;
    if (!open) {
        qWarning() << "receive by QR: no sheet bound";
        return;
    }
    fw::detach(open(this, *debt), "[kivora.debts] receive by QR");
}
