#pragma once
// The notifications' part of a sign-out: the shown notifications, the app-icon badge and the sync messages kept
// for the background, each its own step.
#include "app/core/registry/sign_out_work.h"

#include <vector>

std::vector<SignOutWork> notificationsSignOutWork();
