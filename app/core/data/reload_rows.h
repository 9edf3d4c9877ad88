#pragma once
// The form of the reload table's rows; the rows themselves are the product's tables (app/core/tables).
#include <vector>

// One step of a key's reload: invalidate a provider (the key's id, a fixed id, or every member when neither),
// refresh a paged list while it exists (else invalidate orElse when set), or run an action.
struct ReloadStep {
    enum Kind { invalidate, refreshList, run } kind;
    const char* target;
    const char* id = nullptr;
    const char* orElse = nullptr;
};

struct ReloadRow {
    const char* key;
    bool keyed;  // the key carries a record's id, which every step uses
    std::vector<ReloadStep> steps;
};

// Which targets each data key reloads (generated from the tables).
const std::vector<ReloadRow>& productReloadRows();
