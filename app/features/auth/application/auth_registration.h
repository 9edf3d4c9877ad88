#pragma once
class AppRegistry;
// The accounts' part of the app: the sign-in screens, and the signed-in user's refresh as a target of the data
// refresher.
void registerAuth(AppRegistry& registry);
