#pragma once
class AppRegistry;
// The transfers' part of the app: the review screen of a debt offered to the user.
void registerTransfers(AppRegistry& registry);
