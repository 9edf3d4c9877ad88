#pragma once
class AppRegistry;
// The remote configuration's part of the app: the about texts reload with the "about" key.
void registerAppConfig(AppRegistry& registry);
