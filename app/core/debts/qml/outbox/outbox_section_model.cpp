/*
 * Keeps an item model and an action object for a section, both built on the current catalog and
 * replaced together when the language changes. The debt ids are kept here as well, so they outlive
 * a replacement and can be set before the container is ready. Outbox items arrive through a
 * watched provider and are pushed into whichever model is current.
 */
#include "app/core/debts/qml/outbox/outbox_section_model.h"

#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/network/catalog_error_texts.h"
#include "app/core/outbox/application/outbox_providers.h"

namespace {
// The catalog's error texts, keeping the catalog they read alive.
struct HeldErrorTexts {
    explicit HeldErrorTexts(std::shared_ptr<const AppLocalizations> c) : catalog(std::move(c)), texts(*catalog) {}
    // Must stay declared before texts: members are initialised in declaration order, and texts is
    // built from *catalog.
    std::shared_ptr<const AppLocalizations> catalog;
    CatalogErrorTexts texts;
};
std::shared_ptr<const ErrorTexts> errorTextsOf(std::shared_ptr<const AppLocalizations> catalog) {
    auto held = std::make_shared<HeldErrorTexts>(std::move(catalog));
    // The aliasing constructor points at texts but shares ownership of the whole holder, so the
    // catalog lives as long as the returned pointer.
    return std::shared_ptr<const ErrorTexts>(held, &held->texts);
}
}  // namespace

OutboxSectionModel::OutboxSectionModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        // A language change before the container is ready makes nothing; onContainerReady does the
        // first make().
        if (container()) make();
    });
}

void OutboxSectionModel::setDebtIds(const QStringList& ids) {
    if (ids == debtIds_) return;
    debtIds_ = ids;
    if (items_) items_->setDebtIds(QSet<QString>(ids.begin(), ids.end()));
    emit debtIdsChanged();
}

void OutboxSectionModel::onContainerReady() {
    make();
    watch(outboxItemsProvider, [this] { update(); });
}

void OutboxSectionModel::make() {
    // The section's models speak one catalog: a new language makes new ones.
    if (items_) items_->deleteLater();
    if (actions_) actions_->deleteLater();
    const auto catalog = this->catalog();
    items_ = new OutboxItemsModel(catalog, this);
    items_->setDebtIds(QSet<QString>(debtIds_.begin(), debtIds_.end()));
    actions_ = new OutboxListState(read(outboxActionsProvider), catalog, errorTextsOf(catalog), this);
    // Fills the new model before modelsChanged announces it, so that a language change doesn't
    // show an empty section first.
    update();
    emit modelsChanged();
}

void OutboxSectionModel::update() {
    // While the provider has no value the model keeps what it holds.
    if (const auto items = read(outboxItemsProvider).valueOrNull()) items_->setItems(*items);
}
