#pragma once
// How a refused friend action is explained to the user, and the names of plan codes.
#include "app/core/l10n/plan_display_name.h"
#include "app/core/network/api_exception.h"

#include <QObject>

enum class FriendErrorKind { stale, notFound, other };

FriendErrorKind friendErrorKind(const QString& code);

// Nothing for a context that is gone; stale: the info toast friendStateChanged; not found: the error toast
// userUnavailable; else the failure toast of the error.
void presentFriendError(QObject* context, const ApiException& error);
