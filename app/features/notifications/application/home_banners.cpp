/*
 * Defines a home banner list that is always empty and a push access value that is always unknown.
 */
#include "app/core/data/home_banners.h"

const fw::AsyncProvider<QList<HomeBanner>> homeBannersProvider(
    "homeBannersProvider", [](fw::Ref&) -> QCoro::Task<QList<HomeBanner>> { co_return QList<HomeBanner>{}; },
    fw::Lifetime::WhileWatched);

const fw::Provider<PushAccess> pushAccessProvider("pushAccessProvider",
                                                  [](fw::Ref&) { return PushAccess::unknown; });
