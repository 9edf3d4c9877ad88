#pragma once
class AppRegistry;
// The remote configuration's part of the app: the about texts reload with the "about" key, and the configuration
// reloads when the connection comes back.
void registerAppConfig(AppRegistry& registry);
