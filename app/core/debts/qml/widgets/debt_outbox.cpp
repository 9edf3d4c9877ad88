/*
 * Feeds one debt's outbox section. A subscription to the outbox provider pushes each new list into
 * an items model narrowed to the debt's id, and visibility follows that model's count.
 */
#include "app/core/debts/qml/widgets/debt_outbox.h"

#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/network/catalog_error_texts.h"
#include "app/core/outbox/application/outbox_items_model.h"
#include "app/core/outbox/application/outbox_list_state.h"
#include "app/core/outbox/application/outbox_providers.h"

namespace {

struct HeldTexts {
    // `texts` is built from the `catalog` member, as the parameter has been moved from by then;
    // this relies on `catalog` being declared first.
    explicit HeldTexts(std::shared_ptr<const AppLocalizations> c) : catalog(std::move(c)), texts(*catalog) {}
    std::shared_ptr<const AppLocalizations> catalog;
    CatalogErrorTexts texts;
};

}  // namespace

DebtOutbox::DebtOutbox(fw::ProviderContainer& container, std::shared_ptr<const AppLocalizations> catalog,
                       const QString& debtId, QObject* parent)
    : QObject(parent), container_(&container) {
    auto held = std::make_shared<HeldTexts>(catalog);
    items_ = new OutboxItemsModel(catalog, this);
    items_->setDebtIds(QSet<QString>{debtId});
    // The aliasing shared_ptr points at the texts but shares ownership of the whole HeldTexts, so
    // the catalog they were built from lives as long as they do.
    actions_ = new OutboxListState(container.read(outboxActionsProvider), catalog,
                                   std::shared_ptr<const ErrorTexts>(held, &held->texts), this);
    connect(items_, &OutboxItemsModel::countChanged, this, &DebtOutbox::shownChanged);
    subscription_ = container.listen(outboxItemsProvider, [this](const auto&, const auto&) { update(); });
    update();
}

DebtOutbox::~DebtOutbox() = default;

OutboxItemsModel* DebtOutbox::items() const { return items_; }
OutboxListState* DebtOutbox::actions() const { return actions_; }
bool DebtOutbox::shown() const { return items_->count() > 0; }

// Runs once from the constructor to show items already loaded, then on each provider change.
void DebtOutbox::update() {
    // Loading keeps the cards shown last.
    if (const auto items = container_->read(outboxItemsProvider).valueOrNull()) items_->setItems(*items);
}
