#pragma once
class AppRegistry;
// The change requests' part of the app: the data refresher's targets of a request and of both lists.
void registerChangeRequests(AppRegistry& registry);
