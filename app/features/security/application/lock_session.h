#pragma once
// What the lock needs of the session: whether it is being restored, signed in or signed out, and signing out
// (Session::signOut). Tests put a fake session behind these two.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>

enum class LockSessionKind { restoring, signedIn, signedOut };

// The session's kind; rebuilt (and heard by listeners) only when the kind changes.
extern const fw::Provider<LockSessionKind> lockSessionProvider;

// Signs the user out; completes when signing out has ended, fails when it failed.
using LockSignOut = std::function<QCoro::Task<void>()>;
extern const fw::Provider<LockSignOut> lockSignOutProvider;
