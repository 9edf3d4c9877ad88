/*
 * Ties the fields of one history line to their JSON keys in a single table, which the record macro
 * uses to define the members declared in the header.
 */
#include "app/core/debts/domain/activity_models.h"

namespace {
const auto kActivity = std::tuple{
    rec::req("id", &Activity::id),
    rec::req("action", &Activity::action),
    rec::opt("actor", &Activity::actor),
    rec::opt("via_device", &Activity::viaDevice),
    rec::req("description", &Activity::description),
    rec::opt("entry_id", &Activity::entryId),
    rec::opt("installment_seq", &Activity::installmentSeq),
    rec::opt("change_request_id", &Activity::changeRequestId),
    rec::req("created_at", &Activity::createdAt),
};
}  // namespace

KV_RECORD_IMPL(Activity, kActivity)
