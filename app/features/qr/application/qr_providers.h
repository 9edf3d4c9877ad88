#pragma once
// The person behind a scanned code and the open debts with a friend; each loaded when first watched and dropped
// when unwatched, so a new scan loads again.
#include "app/core/records/debt_models.h"
#include "app/core/records/friend_models.h"
#include "framework/providers/providers.h"

#include <QList>
#include <QString>

// By person token: GET "/users/qr/{token}".
extern const fw::AsyncFamily<QString, UserProfile> qrLookupProvider;
// By user id: page 1 of the active debts with them (50 a page), kept by openDebts.
extern const fw::AsyncFamily<qint64, QList<Debt>> openDebtsWithProvider;
