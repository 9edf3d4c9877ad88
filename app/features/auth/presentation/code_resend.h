#pragma once
// A one-time code sent again from a screen that counts its cooldown down: one send at a time, the cooldown kept
// under the screen's key (a refusal for asking too soon moves it on quietly, any other refusal is toasted), and
// the channel the server really used. Owned by the screen's view model.
#include "app/core/network/api_response.h"
#include "app/core/records/auth_models.h"
#include "app/core/records/phone_channel.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace fw {
class ViewModel;
}

class CodeResend {
public:
    using Send = std::function<QCoro::Task<ApiResponse<OtpTiming>>()>;
    using Sent = std::function<void(const ApiResponse<OtpTiming>&)>;

    // `changed` tells the screen that resending() or channel() moved.
    CodeResend(fw::ViewModel* screen, std::function<void()> changed);

    bool resending() const { return resending_; }
    PhoneChannel channel() const { return channel_; }
    // The end of the cooldown under `key` in milliseconds since the epoch, or null while none runs.
    QVariant deadline(const QString& key) const;

    // Sends unless a send is on its way; `via` is the channel asked for, none for the server's choice. `sent` runs
    // on success while the screen lives, before resending() turns false. Errors other than the API's go on.
    QCoro::Task<void> run(QString key, std::optional<PhoneChannel> via, Send send, Sent sent);

private:
    fw::ViewModel* screen_;
    std::function<void()> changed_;
    PhoneChannel channel_ = PhoneChannel::whatsapp;
    bool resending_ = false;
};
