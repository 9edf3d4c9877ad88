#pragma once
class AppRegistry;
// The receipts' part of the app: the receipt screen.
void registerReceipts(AppRegistry& registry);
