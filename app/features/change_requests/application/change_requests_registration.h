#pragma once
class AppRegistry;
// The change requests' part of the app: the review and inbox screens, and the data refresher's targets of a
// request and of both lists.
void registerChangeRequests(AppRegistry& registry);
