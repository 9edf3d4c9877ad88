#pragma once
// What the debt wizard asks of the invitations; the composition root binds it.
#include "app/core/records/debt_models.h"
#include "app/core/registry/port.h"

#include <QObject>

struct InviteSharePorts {
    // Right after a debt for an invited person was created: its share text offered, not awaited.
    Port<void(QObject* context, Debt debt)> shareRightAfterCreate{"shareRightAfterCreate"};
};
