#pragma once
// What the debt transfer asks of the reports; the composition root binds it.
#include "app/core/records/friend_models.h"
#include "app/core/registry/port.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

struct PeoplePickerPorts {
    // The reports' full-screen people picker (the transfer opens it in single mode with nothing selected): the
    // people it closed with, or none when closed without a choice.
    Port<QCoro::Task<std::optional<QList<PublicUser>>>(QObject* context, bool multiple, QList<PublicUser> selected)>
        pickReportPeople{"pickReportPeople"};
};
