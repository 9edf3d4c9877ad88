#pragma once
class AppRegistry;
// The friends' part of the app: the friends list as a refresh target of the data refresher.
void registerFriends(AppRegistry& registry);
