#pragma once
// Where a list reads its repository: at each page, so a page always goes to the current account's client.
#include "app/core/debts/data/debts_repository.h"

#include <functional>
#include <memory>

using DebtsRepositoryReader = std::function<std::shared_ptr<DebtsRepository>()>;

inline DebtsRepositoryReader debtsReader(fw::Ref& ref) {
    return ref.reader(debtsRepositoryProvider, std::shared_ptr<DebtsRepository>());
}
