#pragma once
// The list machinery of the app library as QML types, so the views' properties are typed.
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/lists/paged_list_model.h"
#include "app/core/lists/search_field.h"

#include <QtQml/qqml.h>

struct PagedListModelForeign {
    Q_GADGET
    QML_FOREIGN(PagedListModel)
    QML_NAMED_ELEMENT(PagedListModel)
    QML_UNCREATABLE("Made by a list handle")
};

struct PagedListHandleForeign {
    Q_GADGET
    QML_FOREIGN(PagedListHandle)
    QML_NAMED_ELEMENT(PagedListHandle)
    QML_UNCREATABLE("Made by the screen's view model")
};

struct SearchDebouncerForeign {
    Q_GADGET
    QML_FOREIGN(SearchDebouncer)
    QML_NAMED_ELEMENT(SearchDebouncer)
};

struct FilterBarModelForeign {
    Q_GADGET
    QML_FOREIGN(FilterBarModel)
    QML_NAMED_ELEMENT(FilterBarModel)
    QML_UNCREATABLE("Made by the list's view model")
};

struct FiltersSheetModelForeign {
    Q_GADGET
    QML_FOREIGN(FiltersSheetModel)
    QML_NAMED_ELEMENT(FiltersSheetModel)
    QML_UNCREATABLE("Made by the filter bar")
};

// The filters sheet's groups as QML value types: `required property filterGroupView modelData`.
struct FilterGroupViewForeign {
    Q_GADGET
    QML_FOREIGN(FilterGroupView)
    QML_VALUE_TYPE(filterGroupView)
};

struct FilterOptionViewForeign {
    Q_GADGET
    QML_FOREIGN(FilterOptionView)
    QML_VALUE_TYPE(filterOptionView)
};

namespace FilterGroupKindForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(FilterGroupKind)
QML_NAMED_ELEMENT(FilterGroupKind)
}  // namespace FilterGroupKindForeign
