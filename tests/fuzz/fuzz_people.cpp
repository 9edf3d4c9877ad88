// People and the account around them: friend requests, relationships, profiles, blocked users, a sent request,
// shop customers, signed-in devices and their code channels, the own QR code, the plan and its usage, and what
// claiming an invite code gives.
#include "app/core/records/device_models.h"
#include "app/core/records/friend_models.h"
#include "app/core/records/invite_claim.h"
#include "app/core/records/plan_models.h"
#include "app/core/records/qr_code_info.h"
#include "app/features/shop/domain/shop_models.h"
#include "fuzz_record_each.h"

using fuzz::json;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<json> value = fuzz::answerData(data, size);
    if (!value) return 0;
    fuzz::each<FriendRequest>(*value);
    fuzz::each<Relationship>(*value);
    fuzz::each<UserProfile>(*value);
    fuzz::each<BlockedUser>(*value);
    fuzz::each<SendRequestResult>(*value);
    fuzz::each<PublicUser>(*value);
    fuzz::each<Customer>(*value);
    fuzz::each<DeviceSession>(*value);
    fuzz::each<CodeChannelOption>(*value);
    fuzz::each<DeviceCodeSent>(*value);
    fuzz::each<QrCodeInfo>(*value);
    fuzz::each<Plan>(*value);
    fuzz::each<LendingUsage>(*value);
    fuzz::each<PlanUsage>(*value);
    fuzz::each<PlanInfo>(*value);
    fuzz::eachWith(*value, [](const JsonReader& r) { return inviteClaimFromJson(r); }, [](const InviteClaim& claim) {
        (void)claimLocation(claim);
        (void)claimRecord(claim);
    });
    return 0;
}
