#include "app/core/session/my_qr.h"

#include "app/core/session/profile_repository.h"

QCoro::Task<QrCodeInfo> MyQr::build(fw::Ref& ref) {
    auto repo = ref.watch(profileRepositoryProvider);
    co_return co_await repo->qr();
}

QCoro::Task<void> MyQr::reset() {
    // Held until the answer: the provider may let go of this notifier meanwhile.
    const auto self = shared_from_this();
    auto repo = ref().read(profileRepositoryProvider);
    // Of two overlapping resets, the later answer wins.
    QrCodeInfo fresh = co_await repo->resetQr();
    setData(std::move(fresh));
}

const fw::AsyncNotifierProvider<MyQr> myQrProvider(
    "myQrProvider", [](fw::Ref&) { return std::make_shared<MyQr>(); }, fw::Lifetime::WhileWatched);
