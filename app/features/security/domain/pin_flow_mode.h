#pragma once
// What the PIN flow is opened for; travels as the navigation's record, so no link can open the flow.
enum class PinFlowMode { setup, change, disable };
