#pragma once
class AppRegistry;

// The reports list and report screens, and the report data the refresher reloads by the key "reports".
void registerReports(AppRegistry& registry);
