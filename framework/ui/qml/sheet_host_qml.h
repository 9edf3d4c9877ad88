#pragma once
#include "framework/ui/sheet_host.h"

#include <QtQml/qqml.h>

// The sheet host as a QML type, so that the root app and fixtures can make one and the overlay host can hold the
// one it serves as a typed property.
struct SheetHostForeign {
    Q_GADGET
    QML_FOREIGN(fw::SheetHost)
    QML_NAMED_ELEMENT(SheetHost)
};
