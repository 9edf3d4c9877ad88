#pragma once
// The two session steps the sign-in buttons and the sign-out confirmation end with.
#include "app/features/auth/domain/auth_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>

QCoro::Task<void> sessionSignIn(fw::ProviderContainer& container, AuthResponse response);
QCoro::Task<void> sessionSignOut(fw::ProviderContainer& container);
