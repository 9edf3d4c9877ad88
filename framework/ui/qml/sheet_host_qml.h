#pragma once
#include "framework/ui/sheet_host.h"

#include <QtQml/qqmlregistration.h>

// The sheet host as a QML type, so that the root app and fixtures can make one.
class SheetHostQml : public fw::SheetHost {
    Q_OBJECT
    QML_NAMED_ELEMENT(SheetHost)
public:
    using fw::SheetHost::SheetHost;
};
