// People and the account around them: friend requests, relationships, profiles, blocked users, a sent request,
// shop customers, signed-in devices and their code channels, the own QR code, the plan and its usage, and what
// claiming an invite code gives; then what the screens make of them (person rows, the profile page, the
// relationship button, customer rows and the chosen account, device cards, code channel tiles, the plan card).
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/records/device_models.h"
#include "app/core/records/friend_models.h"
#include "app/core/records/invite_claim.h"
#include "app/core/records/plan_models.h"
#include "app/core/records/qr_code_info.h"
#include "app/core/theme/app_theme.h"
#include "app/features/friends/presentation/relationship_button.h"
#include "app/features/friends/presentation/screens/person_row.h"
#include "app/features/friends/presentation/screens/user_profile_screen.h"
#include "app/features/friends/presentation/user_identity.h"
#include "app/features/profile/application/device_texts.h"
#include "app/features/profile/presentation/plan_card.h"
#include "app/features/profile/presentation/profile_rows.h"
#include "app/features/shop/domain/shop_models.h"
#include "app/features/shop/presentation/customer_screen.h"
#include "app/features/shop/presentation/customers_screen.h"
#include "fuzz_record_each.h"

using fuzz::json;

namespace {

QString unshaped(const QString& text) { return text; }

void person(const AppLocalizations& l10n, const PublicUser& user) {
    (void)personRowOf(user);
    (void)deletionNoticeText(l10n, user);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto english = lookupAppLocalizations(u"en");
    static const auto kurdish = lookupAppLocalizations(u"ckb");
    const std::optional<json> value = fuzz::answerData(data, size);
    if (!value) return 0;
    for (const auto* l10np : {english.get(), kurdish.get()}) {
        const AppLocalizations& l10n = *l10np;
        fuzz::each<FriendRequest>(*value, [&](const FriendRequest& request) {
            (void)RelationshipAfter::accepted(request);
            person(l10n, request.user);
            if (request.createdAt) (void)friendsLocalDate(*request.createdAt);
        });
        fuzz::each<Relationship>(*value);
        fuzz::each<UserProfile>(*value, [&](const UserProfile& profile) {
            (void)relationshipActionOf(profile);
            (void)profilePageView(l10n, profile, unshaped);
        });
        fuzz::each<BlockedUser>(*value, [&](const BlockedUser& blocked) { person(l10n, blocked.user); });
        fuzz::each<SendRequestResult>(*value);
        fuzz::each<PublicUser>(*value, [&](const PublicUser& user) { person(l10n, user); });
        fuzz::each<Customer>(*value, [&](const Customer& customer) {
            (void)customerRowOf(l10n, AppTheme::light(), customer, unshaped);
            for (std::optional<Currency> currency : {std::optional<Currency>(), std::optional<Currency>(Currency::usd),
                                                     std::optional<Currency>(Currency::iqd)})
                (void)customerScreenState(customer, currency, std::nullopt);
        });
        fuzz::each<DeviceSession>(*value, [&](const DeviceSession& session) { (void)sessionCardLines(l10n, session); });
        QList<CodeChannelOption> channels;
        fuzz::each<CodeChannelOption>(*value, [&](const CodeChannelOption& channel) { channels.append(channel); });
        (void)codeChannelTiles(l10n, channels);
        fuzz::each<PlanInfo>(*value, [&](const PlanInfo& plan) {
            (void)planCardTexts(l10n, plan);
            // The card animates from 0 to the count it shows (an int, as its model hands it over).
            const double shown = double(int(plan.usage.lending.used));
            for (double at : {0.0, shown / 2, shown}) {
                (void)planUsageLine(l10n, plan.usage.lending, at);
                const double fill = planBarFill(plan.usage.lending, at);
                if (!(fill >= 0 && fill <= 1)) __builtin_trap();
            }
        });
    }
    fuzz::each<DeviceCodeSent>(*value);
    fuzz::each<QrCodeInfo>(*value);
    fuzz::each<Plan>(*value);
    fuzz::each<LendingUsage>(*value);
    fuzz::each<PlanUsage>(*value);
    fuzz::eachWith(
        *value, [](const JsonReader& r) { return inviteClaimFromJson(r); },
        [](const InviteClaim& claim) {
            (void)claimLocation(claim);
            (void)claimRecord(claim);
        });
    return 0;
}
