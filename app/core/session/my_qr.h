#pragma once
// The signed-in user's own QR code, loaded when first watched and released when unwatched. reset() asks the
// server for a new code and shows it at once, without a loading phase; a refusal reaches the caller and the
// code shown stays.
#include "app/core/records/qr_code_info.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

class MyQr : public fw::AsyncNotifier<QrCodeInfo>, public std::enable_shared_from_this<MyQr> {
public:
    QCoro::Task<void> reset();

protected:
    QCoro::Task<QrCodeInfo> build(fw::Ref& ref) override;
};

extern const fw::AsyncNotifierProvider<MyQr> myQrProvider;
