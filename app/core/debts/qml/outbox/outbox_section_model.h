#pragma once
// The waiting-to-send section of a set of debts for a screen that has no outbox code of its own:
//   OutboxSectionModel { id: waiting; debtIds: [...] }  OutboxSection { model: waiting.items; actions: waiting.actions
//   }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/outbox/application/outbox_items_model.h"
#include "app/core/outbox/application/outbox_list_state.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

class OutboxSectionModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Only these debts' writes; an empty list shows none.
    Q_PROPERTY(QStringList debtIds READ debtIds WRITE setDebtIds NOTIFY debtIdsChanged FINAL)
    Q_PROPERTY(OutboxItemsModel* items READ items NOTIFY modelsChanged FINAL)
    Q_PROPERTY(OutboxListState* actions READ actions NOTIFY modelsChanged FINAL)
public:
    explicit OutboxSectionModel(QObject* parent = nullptr);

    QStringList debtIds() const { return debtIds_; }
    void setDebtIds(const QStringList& ids);
    OutboxItemsModel* items() const { return items_; }
    OutboxListState* actions() const { return actions_; }

signals:
    void debtIdsChanged();
    void modelsChanged();

protected:
    void onContainerReady() override;

private:
    void make();
    void update();
    QStringList debtIds_;
    OutboxItemsModel* items_ = nullptr;
    OutboxListState* actions_ = nullptr;
};
