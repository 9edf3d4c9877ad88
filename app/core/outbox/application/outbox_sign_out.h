#pragma once
// The outbox's part of a sign-out: a voluntary one takes the account's unsent writes and their photos, an expired
// session keeps them.
#include "app/core/offline/local_db.h"
#include "app/core/outbox/data/outbox_files.h"
#include "app/core/registry/sign_out_work.h"

#include <memory>

// Without a database the rows cannot tell the accounts' photo folders apart: all of them stay (SignOutKept).
SignOutWork outboxSignOutWork(std::shared_ptr<LocalDb> db, std::shared_ptr<OutboxFiles> files);
