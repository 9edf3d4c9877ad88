#pragma once
class AppRegistry;
// The debt detail's part of the app: the data refresher's targets of the debt, its payments and its tabs' lists.
void registerDebtDetail(AppRegistry& registry);
