/*
 * Turns whichever proof the variant holds into a request body with one key, which tells the kinds
 * apart.
 */
#include "app/core/records/owner_proof.h"

nlohmann::ordered_json ownerProofBody(const OwnerProof& proof) {
    if (const auto* c = std::get_if<CodeProof>(&proof)) return {{"code", c->code.toStdString()}};
    if (const auto* g = std::get_if<GoogleProof>(&proof)) return {{"google_id_token", g->idToken.toStdString()}};
    return {{"apple_identity_token", std::get<AppleProof>(proof).identityToken.toStdString()}};
}
