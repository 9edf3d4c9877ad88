#pragma once
class AppRegistry;

// The app lock's screens (settings and the PIN flow) and the record type the flow's route requires.
void registerSecurity(AppRegistry& registry);
