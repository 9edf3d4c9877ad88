#pragma once
// The one place that decides which server-backed data is fetched again. Parts announce data events; the
// refresher maps them to data keys and reloads each key at most once per turn of the event loop. Screens
// revalidate the keys they show; a key fetched less than 5 s ago is skipped unless that fetch came before the
// last resume.
#include "app/core/data/data_events.h"
#include "app/core/data/refresh_targets.h"
#include "app/core/data/reload_rows.h"
#include "framework/platform/instant.h"
#include "framework/providers/providers.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <memory>
#include <vector>

class DataRefresher : public QObject {
    Q_OBJECT
public:
    // The rows say which targets each key reloads: the product's reload table (app/core/tables), or others.
    DataRefresher(fw::ProviderContainer& container, RefreshTargets targets,
                  const std::vector<ReloadRow>& rows = productReloadRows());

    // Every target name the rows use.
    static QStringList reloadTargetNames(const std::vector<ReloadRow>& rows = productReloadRows());

    // Announces an event: its keys are reloaded at once (those not yet reloaded this turn).
    void on(const DataEvent& event);
    // Queues the stale keys for one reload pass after the current synchronous work.
    void revalidate(const DataKeySet& keys);
    // Sets the fetch time of each key to now; reloads nothing.
    void markFresh(const DataKeySet& keys);
    // Whether the key was fetched for this account. A record's key whose time is gone counts as fetched while
    // one of its providers or lists exists (it shows that fetch); a fixed key is remembered by its name.
    bool wasFetched(const DataKey& key) const;

    // From inside a provider's build, with its own Ref: keeps it alive while an account is signed in, and
    // rebuilds it when the account changes.
    void keepForAccount(fw::Ref& ref);
    // Releases everything kept for the account and forgets every fetch time; ends a hold.
    void forgetAccount();
    // From the start of a sign-out until the account changes, nothing is fetched: every answer for the account that
    // is going would be a refusal, and its replies are ended halfway when the session ends.
    void holdUntilAccountChanges() { held_ = true; }
    // Reloads the keys (and those revalidation queued) now, each at most once this turn.
    void _reloadNow(const DataKeySet& keys);

    // Goes up by one after every resume and every return to online.
    int resumeCounter() const { return resumeCounter_; }
    qsizetype keptCount() const { return static_cast<qsizetype>(kept_.size()); }
    // How many fetch times are kept (only those that can still make a key fresh).
    qsizetype fetchTimeCount() const { return fetchedAt_.size(); }

signals:
    void resumeCounterChanged(int value);

private:
    void reload(const DataKey& key);
    void invalidate(const QString& target, const std::optional<QString>& id = std::nullopt);
    bool refreshList(const QString& target, const std::optional<QString>& id = std::nullopt);
    bool isStale(fw::Instant fetched, fw::Instant now) const;
    bool holdsData(const DataKey& key) const;
    // Drops the fetch times that no longer make a key fresh (5 s old, or not after the last resume).
    void forgetStaleTimes(fw::Instant now);

    fw::ProviderContainer& container_;
    RefreshTargets targets_;
    std::vector<ReloadRow> rows_;
    DataKeySet pending_;
    DataKeySet thisTurn_;
    // Only the times that can still make a key fresh: a tray app runs for weeks and opens many records.
    QHash<DataKey, fw::Instant> fetchedAt_;
    QSet<QString> fetchedNames_;  // the fixed keys fetched since the account was signed in
    bool reloadScheduled_ = false;
    bool held_ = false;
    int resumeCounter_ = 0;
    std::vector<fw::KeepAliveLink> kept_;
    std::optional<fw::Instant> lastResume_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const fw::Provider<std::shared_ptr<DataRefresher>> dataRefresherProvider;
