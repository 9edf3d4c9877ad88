#pragma once
class AppRegistry;
// The debt wizard's part of the app: the data refresher's target of its friends list.
void registerDebtWizard(AppRegistry& registry);
