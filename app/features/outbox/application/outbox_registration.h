#pragma once
class AppRegistry;
// The outbox's part of the app: its coordinator lives for the whole run, and the root scope takes the boot's
// background-work hook.
void registerOutbox(AppRegistry& registry);
