#pragma once
#include "app/core/offline/local_db.h"
#include "framework/providers/providers.h"

#include <memory>

// The boot's root scope supplies the opened database.
extern const fw::Provider<std::shared_ptr<LocalDb>> localDbProvider;
