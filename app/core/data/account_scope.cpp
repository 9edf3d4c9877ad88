#include "app/core/data/account_scope.h"

const fw::Provider<std::optional<qint64>> accountIdProvider("accountIdProvider",
                                                            [](fw::Ref&) { return std::optional<qint64>(); });
