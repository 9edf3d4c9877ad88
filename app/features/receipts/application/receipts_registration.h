#pragma once
class AppRegistry;
// The receipts' part of the app: the receipt screen and the data refresher's target of the receipts.
void registerReceipts(AppRegistry& registry);
