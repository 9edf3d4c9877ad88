#pragma once
class AppRegistry;
// The debt detail's part of the app: its two screens, the debt as a passed record, and the data refresher's
// targets of the debt, its payments and its tabs' lists.
void registerDebtDetail(AppRegistry& registry);
