#pragma once
// How many of this process's network replies are still open. Tests that drive the app clock by hand let it move only
// when none are, so a moved clock never times out an answer that is already on its way.
class QNetworkReply;

namespace requests_in_flight {

int count();
// Counted until the reply finishes or goes away, whichever comes first.
void track(QNetworkReply* reply);

}  // namespace requests_in_flight
