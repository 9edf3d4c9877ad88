#pragma once
// The shop's screens and the reload targets of its data key.
class AppRegistry;

void registerShop(AppRegistry& registry);
