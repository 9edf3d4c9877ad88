#pragma once
class AppRegistry;
// The debts' part of the app: the activity and list screens, the data refresher's targets of their providers and
// lists, and the debts side of the desktop search.
void registerDebts(AppRegistry& registry);
