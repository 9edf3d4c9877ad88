#pragma once
class AppRegistry;
// The debts' part of the app: the data refresher's targets of the debt providers and lists, and the debts side
// of the desktop search.
void registerDebts(AppRegistry& registry);
