#pragma once
class AppRegistry;
// The profile's part of the app: its screens, the code step's record, and the plan and devices as reload targets.
void registerProfile(AppRegistry& registry);
