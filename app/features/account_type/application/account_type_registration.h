#pragma once
class AppRegistry;
// The account type's part of the app: the gate screen and, until the home feature brings its own, the home
// screen's stand-in that runs the home prompts.
void registerAccountType(AppRegistry& registry);
