#pragma once
// The sign-out warning's port: how many of the account's writes wait to be sent, 0 while none is known. The
// unsent writes belong to the outbox; the composition root binds it (app/composition).
#include "framework/providers/providers.h"

extern const fw::Provider<int> unsentWriteCountProvider;
