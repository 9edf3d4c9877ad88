#pragma once
class AppRegistry;
// The growth feature's part of the app: inviter links, the pending inviter for the sign-up calls, the survey.
void registerGrowth(AppRegistry& registry);
