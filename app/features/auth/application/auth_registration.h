#pragma once
class AppRegistry;
// The accounts' part of the app: the signed-in user's refresh as a target of the data refresher.
void registerAuth(AppRegistry& registry);
