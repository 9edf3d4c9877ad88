/*
 * Reads the nested "inviter" object into a record whose avatar may be absent.
 */
#include "app/core/records/inviter_preview.h"

InviterPreview InviterPreview::fromJson(const JsonReader& data) {
    const JsonReader inviter = data.object("inviter");
    return {inviter.text("name"), inviter.optText("avatar_url"), AccountType::read(inviter, "account_type")};
}
