#pragma once
class AppRegistry;
// The notifications' part of the app: the push coordinator, the app-icon badge and the desktop poller live for
// the whole run.
void registerNotifications(AppRegistry& registry);
