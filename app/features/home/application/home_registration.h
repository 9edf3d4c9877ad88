#pragma once
class AppRegistry;
// The home's part of the app: the home screen.
void registerHome(AppRegistry& registry);
