/*
 * Defines the kept provider that creates the gate session's holder, initially restoring.
 */
#include "app/core/routing/gate_session.h"

const fw::NotifierProvider<GateSessionHolder> gateSessionProvider(
    "gateSessionProvider", [](fw::Ref&) { return std::make_shared<GateSessionHolder>(); }, fw::Lifetime::Kept);
