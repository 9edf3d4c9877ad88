#pragma once
class AppRegistry;
// The friends' part of the app: the friend lists, requests, blocks, profiles and request count as refresh targets,
// the requests badge, the people side of the desktop search and the screens.
void registerFriends(AppRegistry& registry);
