#pragma once
class AppRegistry;
// The home widgets' part of the app: the sync lives for the whole run, widget links open their page, and the
// root scope writes through the device store.
void registerHomeWidgets(AppRegistry& registry);
