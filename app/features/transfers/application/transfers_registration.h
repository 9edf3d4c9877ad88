#pragma once
class AppRegistry;
// The transfers and receipts' part of the app: the data refresher's target of the receipts.
void registerTransfers(AppRegistry& registry);
