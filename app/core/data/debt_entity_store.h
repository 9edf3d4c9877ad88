#pragma once
// The account's newest copy of every debt record the app has seen (see app/core/data/entity_store.h).
#include "app/core/data/entity_store.h"
#include "app/core/records/change_models.h"
#include "app/core/records/debt_models.h"
#include "app/core/records/friend_models.h"
#include "app/core/records/notification_models.h"
#include "framework/providers/providers.h"

#include <QString>

struct DebtEntityTraits {
    using Debt = ::Debt;
    using Entry = ::Entry;
    using ChangeRequest = ::ChangeRequest;
    using Friend = ::Friend;
    using Notification = ::AppNotification;
    static QString debtId(const Debt& d) { return d.id; }
    static QString entryId(const Entry& e) { return e.id; }
    static QString changeRequestId(const ChangeRequest& c) { return c.id; }
    // Waiting, then accepted (which may still fail), then ended.
    static int changeRequestStep(const ChangeRequest& c) {
        switch (c.status) {
        case ChangeStatus::pending: return 0;
        case ChangeStatus::accepted: return 1;
        case ChangeStatus::rejected:
        case ChangeStatus::cancelled:
        case ChangeStatus::superseded:
        case ChangeStatus::failed: return 2;
        }
        return 0;
    }
    static QString friendId(const Friend& f) { return QString::number(f.person.id); }
    static QString notificationId(const AppNotification& n) { return n.id; }
};

using EntityStore = BasicEntityStore<DebtEntityTraits>;

// A new, empty store for each signed-in account.
extern const fw::Provider<std::shared_ptr<EntityStore>> entityStoreProvider;
