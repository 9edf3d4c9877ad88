/*
 * Defines the database provider as one that has to be overridden.
 */
#include "app/core/offline/local_db_provider.h"

const fw::Provider<std::shared_ptr<LocalDb>> localDbProvider =
    fw::Provider<std::shared_ptr<LocalDb>>::mustOverride("localDbProvider");
