#pragma once
// The outbox's list model and card actions as QML types, so the section's properties are typed.
#include "app/core/outbox/application/outbox_items_model.h"
#include "app/core/outbox/application/outbox_list_state.h"

#include <QtQml/qqml.h>

struct OutboxItemsModelForeign {
    Q_GADGET
    QML_FOREIGN(OutboxItemsModel)
    QML_NAMED_ELEMENT(OutboxItemsModel)
    QML_UNCREATABLE("Made by the screen's view model")
};

struct OutboxListStateForeign {
    Q_GADGET
    QML_FOREIGN(OutboxListState)
    QML_NAMED_ELEMENT(OutboxListState)
    QML_UNCREATABLE("Made by the screen's view model")
};
