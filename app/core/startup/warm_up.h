#pragma once
// Loads the TLS back end and OpenSSL on a worker thread, so that the first request (the app configuration's, sent
// while the root app is being made) does not load them on the UI thread. Only the first call starts it.
void warmUpTlsInBackground();
