/*
 * Builds the cooldown key of a code sign-in and the localized sentence that says where a code
 * went, both from the arguments alone.
 */
#include "app/features/auth/presentation/code_entry.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/phone_mask.h"

// Two spellings of one login give two keys, so callers pass it already normalised.
QString CodeSignIn::cooldownKey(const QString& login) { return QStringLiteral("signin:") + login; }

QString CodeSentTo::sentence(const AppLocalizations& catalog, const QString& destination, bool byEmail,
                             std::optional<PhoneChannel> channel) {
    if (byEmail) return catalog.verifySentTo(isolateLtr(destination));
    // The number never breaks across lines.
    const QString shown = isolateLtr(maskPhone(destination).replace(QChar(u' '), QChar(0x00A0)));
    // SMS wording needs an explicit SMS channel.
    if (channel.value_or(PhoneChannel::whatsapp) == PhoneChannel::sms) return catalog.codeSentSms(shown);
    return catalog.codeSentWhatsapp(shown);
}
