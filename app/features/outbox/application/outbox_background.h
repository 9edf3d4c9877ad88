#pragma once
// The outbox's background-work hook. This build has no background task runner, so it does nothing.
#include <QCoro/QCoroTask>

class OutboxBackground {
public:
    virtual ~OutboxBackground() = default;
};
