#pragma once
// The demo ledger's change requests: what a request proposes (the body's own changes with the values they
// replace, both schedules, the photos), how an accepted one changes the ledger or why it cannot, which requests a
// list query keeps, and the demo's requests of every kind and state in both directions.
#include "app/core/records/attachment_models.h"
#include "app/core/records/change_models.h"
#include "app/core/records/debt_models.h"
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

namespace fake_api {

// A demo photo by that person, its addresses signed as the service signs them.
Attachment demoPhoto(const PublicUser& by, const QString& id);
// The debt as a change request carries it.
ChangeDebt changeDebtOf(const Debt& d);

// The request `viewer` asks on the stored debt, as stored (rendered per viewer by DemoWorld::changeFor); a
// refusal for a body the service would refuse.
std::variant<nlohmann::ordered_json, Answer> proposeChange(DemoWorld& world, StoredDebt& debt, qint64 viewer,
                                                           const nlohmann::ordered_json& body, const QString& id);
// Applies an accepted request to the ledger; the failure code when the ledger cannot apply it (nothing changes).
std::optional<QString> applyChange(DemoWorld& world, nlohmann::ordered_json& change);
// GET /change-requests: "status", "action" and "friend" as comma lists (the friend is the other party's id).
bool changeListed(const nlohmann::ordered_json& rendered, const RecordedRequest& r);
// The demo's requests on Shilan's debts with Aram, Dilan and Hawre: every action and state, both directions.
void seedChangeDemo(DemoWorld& world);

}  // namespace fake_api
