#pragma once
// What the change review asks of the debt sheets; the composition root binds it.
#include "app/core/registry/port.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

struct RejectReasonPorts {
    // The optional reason before a rejection, trimmed (empty is an answer); none when dismissed.
    Port<QCoro::Task<std::optional<QString>>(QObject* context, QString title, QString body)> askRejectReason{
        "askRejectReason"};
};
