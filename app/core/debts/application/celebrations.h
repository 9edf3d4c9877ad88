#pragma once
// The paid-off debts whose celebration the user has seen, per account under "celebrated_debts_<account id>" (a
// JSON array of ids, oldest first, at most 100), and the rule of when a debt is celebrated.
#include "app/core/data/account_scope.h"
#include "app/core/records/debt_models.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "framework/providers/providers.h"

#include <QStringList>
#include <memory>
#include <optional>

class CelebratedDebts : public fw::Notifier<QStringList> {
public:
    static constexpr int kKept = 100;
    // Reads the stored ids once; a value that is not a JSON list of texts reads as none.
    CelebratedDebts(std::shared_ptr<AppPrefs> prefs, std::optional<QString> key);
    static QString keyFor(qint64 accountId);
    // Adds the id (the oldest dropped past 100) and stores the list without waiting; an id already seen changes
    // nothing.
    void markSeen(const QString& debtId);

private:
    std::shared_ptr<AppPrefs> prefs_;
    std::optional<QString> key_;
};

// Rebuilt with the new account's key when the account changes; signed out, empty and never stored.
extern const fw::NotifierProvider<CelebratedDebts> celebratedDebtsProvider;

// A settled, not deleted debt, settled at most 7 days ago (up to 5 minutes ahead of now counts, for the clock
// difference with the server), not celebrated yet.
bool shouldCelebrate(const Debt& debt, fw::Instant now, const QStringList& celebrated);
