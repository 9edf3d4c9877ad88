/*
 * Turns a debt link's token or reference into a debt id and then swaps the link page for that
 * debt's page. The route parameters land in one key, and the first non-empty key with a container
 * at hand starts a single subscription to the lookup. Each result passes through take(), which
 * stores it for state() and the error texts, and the first non-empty id triggers the replacement.
 * Until then the page shows loading, a debt that isn't the user's, or a general error that retry()
 * can run again.
 */
#include "app/features/debt_detail/presentation/debt_link_screen.h"

#include "app/core/debts/application/debts_providers.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/widgets/error_state.h"
#include "framework/async/settle.h"

#include <QTimer>

size_t qHash(const DebtLinkKey& key, size_t seed) noexcept { return qHashMulti(seed, key.reference, key.token); }

const fw::AsyncFamily<DebtLinkKey, QString> debtLinkProvider(
    "debtLinkProvider",
    [](fw::Ref& ref, const DebtLinkKey& key) -> QCoro::Task<QString> {
        auto repo = ref.watch(debtsRepositoryProvider);
        // The token wins when both fields are set; the reference is looked up only without one.
        if (!key.token.isEmpty()) co_return co_await repo->debtIdForLink(key.token);
        co_return co_await repo->debtIdForReference(key.reference);
    },
    fw::Lifetime::WhileWatched);

DebtLinkScreenModel::DebtLinkScreenModel(QObject* parent) : L10nViewModel(parent) {
    // Error texts are built from l10n() on each read, so a change of texts has to be announced as
    // changed too.
    connect(this, &L10nViewModel::textsChanged, this, &DebtLinkScreenModel::changed);
}

void DebtLinkScreenModel::setToken(const QString& token) {
    if (token == key_.token) return;
    key_.token = token;
    emit inputsChanged();
    start();
}

void DebtLinkScreenModel::setReference(const QString& reference) {
    if (reference == key_.reference) return;
    key_.reference = reference;
    emit inputsChanged();
    start();
}

void DebtLinkScreenModel::onPageSet() {
    if (fw::PageContext* p = page()) {
        if (const auto token = p->state().param(QStringLiteral("token"))) setToken(*token);
        if (const auto reference = p->state().param(QStringLiteral("reference"))) setReference(*reference);
    }
}

void DebtLinkScreenModel::onContainerReady() {
    // The route sets its one parameter before the model completes; start once both are known.
    QTimer::singleShot(0, this, [this] { start(); });
}

void DebtLinkScreenModel::start() {
    fw::ProviderContainer* c = container();
    // Setters, page and container may arrive in any order and each calls here; started_ lets only
    // the first complete call subscribe.
    if (!c || started_ || (key_.token.isEmpty() && key_.reference.isEmpty())) return;
    started_ = true;
    subscription_ = c->listen(
        debtLinkProvider(key_),
        [this](const std::optional<fw::AsyncValue<QString>>&, const fw::AsyncValue<QString>& next) { take(next); },
        true);
    take(c->read(debtLinkProvider(key_)));
}

void DebtLinkScreenModel::take(const fw::AsyncValue<QString>& value) {
    value_ = value;
    emit changed();
    // Any value carrying an id, a kept one too, replaces this page once.
    if (replaced_ || !value.hasValue() || value.value().isEmpty()) return;
    // Set before the timer is queued, so a second value arriving in between can't queue another
    // replacement.
    replaced_ = true;
    const QString id = value.value();
    QPointer<DebtLinkScreenModel> alive = this;
    // Not from inside the provider's notification: the replacement disposes this page.
    QTimer::singleShot(0, this, [alive, id] {
        if (alive && alive->container()) alive->read(routerProvider)->router().replace(Routes::debt(id));
    });
}

DebtLinkScreenModel::LinkState DebtLinkScreenModel::state() const {
    // Loading is tested before the error: during a reload that still carries the old
    // DEBT_NOT_YOURS error, this gives Loading, not NotYours.
    if (value_.hasValue() || !value_.hasError() || value_.isLoading()) return LinkState::Loading;
    const auto error = fw::errorAs<ApiException>(value_.error());
    if (error && error->code() == QStringLiteral("DEBT_NOT_YOURS")) return LinkState::NotYours;
    return LinkState::Error;
}

bool DebtLinkScreenModel::errorOffline() const { return errorStateText(value_.error(), l10n()).offline; }
QString DebtLinkScreenModel::errorTitle() const { return errorStateText(value_.error(), l10n()).title; }
QString DebtLinkScreenModel::errorMessage() const { return errorStateText(value_.error(), l10n()).message; }
QString DebtLinkScreenModel::notYoursTitle() const { return l10n().entriesTexts().debtNotYoursTitle(); }
QString DebtLinkScreenModel::notYoursBody() const { return l10n().entriesTexts().debtNotYoursBody(); }

void DebtLinkScreenModel::close() {
    if (!container()) return;
    fw::Router& router = read(routerProvider)->router();
    // With nothing beneath this page to pop, closing leads home instead.
    if (router.canPop()) router.pop();
    else router.go(QStringLiteral("/home"));
}

void DebtLinkScreenModel::retry() {
    fw::ProviderContainer* c = container();
    if (!c || !started_) return;
    // The subscription from start() stays in place and delivers the new outcome to take().
    c->invalidate(debtLinkProvider(key_));
}
