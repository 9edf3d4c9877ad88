#pragma once
// One debt's waiting-to-send section: the outbox's cards of that debt and their actions, for a screen outside
// the debts list (the debt's page) that cannot reach the outbox itself.
#include "app/core/outbox/application/outbox_items_model.h"
#include "app/core/outbox/application/outbox_list_state.h"
#include "framework/providers/providers.h"

#include <QObject>
#include <QString>
#include <memory>

class AppLocalizations;

class DebtOutbox : public QObject {
    Q_OBJECT
public:
    DebtOutbox(fw::ProviderContainer& container, std::shared_ptr<const AppLocalizations> catalog, const QString& debtId,
               QObject* parent = nullptr);
    ~DebtOutbox() override;

    // For OutboxSection.qml.
    OutboxItemsModel* items() const;
    OutboxListState* actions() const;
    bool shown() const;

signals:
    void shownChanged();

private:
    void update();

    fw::ProviderContainer* container_;
    OutboxItemsModel* items_ = nullptr;
    OutboxListState* actions_ = nullptr;
    fw::Subscription subscription_;
};
