/*
 * Leads a device removal from the choice of a code channel to the code page and reports whether it
 * went through. confirmDeviceRemoval settles the channel, pushes the page with the removal and
 * that channel, and turns the page's result into a bool; giving up at either step counts as false.
 * deviceCodeIntro words where the code was sent.
 */
#include "app/features/profile/application/device_removal.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"

#include <QPointer>

namespace {
const QmlFile kCodeChannelSheet("Profile", "CodeChannelSheet.qml");
const QString kCodePage = QStringLiteral("/profile/devices/code");

// U+2066 and U+2069 isolate the text, so a number's leading plus sign stays on its left inside a
// right-to-left sentence.
QString isolatedLtr(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }
}  // namespace

QString deviceCodeIntro(const AppLocalizations& l10n, const QString& channel, const QString& destination,
                        std::optional<PhoneChannel> phoneChannel) {
    if (destination.isEmpty()) return l10n.accountsTexts().verifyTitle();
    if (channel != QLatin1String("phone")) return l10n.profileTexts().verifySentTo(isolatedLtr(destination));
    QString phone = destination;
    phone.replace(u' ', QChar(0x00A0));
    // An unset phone channel does not equal sms, so it gets the WhatsApp text below.
    if (phoneChannel == PhoneChannel::sms) return l10n.profileTexts().codeSentSms(isolatedLtr(phone));
    return l10n.profileTexts().codeSentWhatsapp(isolatedLtr(phone));
}

QCoro::Task<bool> confirmDeviceRemoval(QObject* context, fw::ProviderContainer& container, DeviceRemoval removal,
                                       QList<CodeChannelOption> channels) {
    if (!context) co_return false;
    QPointer<QObject> caller(context);
    std::optional<CodeChannelOption> chosen;
    // A single channel is taken without asking. With none, the request goes to the code page with
    // no channel chosen.
    if (!channels.isEmpty()) chosen = channels.first();
    if (channels.size() > 1) {
        const auto texts = catalogFor(context);
        const auto index = co_await showAppSheet<int>(context, kCodeChannelSheet,
                                                      {{QStringLiteral("tiles"), codeChannelTiles(*texts, channels)}});
        // No index means the sheet closed without a choice. The range check guards the list access
        // below.
        if (!index || *index < 0 || *index >= channels.size()) co_return false;
        chosen = channels[*index];
    }
    // The sheet may have outlived the caller, in which case neither the container nor the router
    // is touched.
    if (!caller) co_return false;
    const auto router = container.read(routerProvider);
    const std::any result = co_await router->router().pushForResult(kCodePage, DeviceCodeRequest{removal, chosen});
    // The pointer form of any_cast gives null for an empty result or another type instead of
    // throwing, so a page left without a bool counts as not removed.
    const bool* removed = std::any_cast<bool>(&result);
    co_return removed&&* removed;
}
