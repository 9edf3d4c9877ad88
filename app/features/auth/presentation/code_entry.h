#pragma once
// The pieces every one-time-code screen shares: the cooldown key of a code sign-in and the sentence that says
// where a code went. The QML side is CodeEntry, PhoneResendChoices and PromptLink.
#include "app/core/records/phone_channel.h"

#include <QString>
#include <optional>

class AppLocalizations;

namespace CodeSignIn {
// "signin:" and the login as given (the lower-cased address or the number in international form), so the login
// screen and the code screen see one deadline.
QString cooldownKey(const QString& login);
}  // namespace CodeSignIn

namespace CodeSentTo {
// For an address the whole address (isolated, the channel ignored); for a phone the masked number with no-break
// spaces (isolated), by SMS or, without a channel, by WhatsApp.
QString sentence(const AppLocalizations& catalog, const QString& destination, bool byEmail,
                 std::optional<PhoneChannel> channel);
}  // namespace CodeSentTo

// The wire word of a channel for QML ("whatsapp", "sms"); empty for none.
inline QString channelName(std::optional<PhoneChannel> channel) { return channel ? channel->wire() : QString(); }
