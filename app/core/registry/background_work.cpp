/*
 * Gives each caller the same set of hooks, created empty on the first call and filled in through
 * the returned reference.
 */
#include "app/core/registry/background_work.h"

BackgroundWork& backgroundWork() {
    static BackgroundWork work;
    return work;
}
