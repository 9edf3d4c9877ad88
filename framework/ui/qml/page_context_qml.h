#pragma once
#include "framework/ui/page_context.h"

#include <QtQml/qqml.h>

// A page's context as a QML type, so that the Page base holds it as a typed property.
struct PageContextForeign {
    Q_GADGET
    QML_FOREIGN(fw::PageContext)
    QML_NAMED_ELEMENT(PageContext)
    QML_UNCREATABLE("made by the navigation model")
};
