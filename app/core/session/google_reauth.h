#pragma once
// The owner's fresh Google sign-in that confirms an account's deletion: the ID token, the user declining, Google
// sign-in not being ready, or its failing. The sign-in belongs to the account steps; the composition root binds it.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

struct GoogleReauth {
    enum Outcome { token, declined, unavailable, failed };
    Outcome outcome = declined;
    QString idToken;  // with `token` only; never logged
};

using GoogleReauthAction = std::function<QCoro::Task<GoogleReauth>()>;

extern const fw::Provider<GoogleReauthAction> googleReauthProvider;
