/*
 * Carries out the reloads that events and screens ask for. on() maps an event to keys and reloads
 * them at once, while revalidate() gathers stale keys in pending_ for one posted microtask. Both
 * end in _reloadNow(), which leaves out keys already done this turn, stamps the rest as fetched
 * and walks the reload rows. The rows name targets, and the target table's functions act on the
 * provider container.
 */
#include "app/core/data/data_refresher.h"

#include "app/core/data/account_scope.h"
#include "app/core/registry/app_registry.h"
#include "framework/async/microtasks.h"
#include "framework/platform/app_clock.h"

#include <chrono>

namespace {
constexpr std::chrono::microseconds kFreshFor{5'000'000};
}

DataRefresher::DataRefresher(fw::ProviderContainer& container, RefreshTargets targets,
                             const std::vector<ReloadRow>& rows)
    : container_(container), targets_(std::move(targets)), rows_(rows) {}

void DataRefresher::on(const DataEvent& event) {
    const bool resumed = std::holds_alternative<AppResumed>(event);
    // The resume comes just before its own reload pass, so what that pass reloads counts as fetched after it
    // even when the clock has not moved in between.
    if (resumed) lastResume_ = AppClock::now() - std::chrono::microseconds(1);
    _reloadNow(keysFor(event));
    if (resumed || std::holds_alternative<BackOnline>(event)) {
        ++resumeCounter_;
        emit resumeCounterChanged(resumeCounter_);
    }
}

void DataRefresher::_reloadNow(const DataKeySet& keys) {
    // A hold drops the queued keys as well as the new ones, so nothing is replayed when it ends.
    if (held_) {
        pending_.clear();
        return;
    }
    DataKeySet set = pending_;
    // Queued keys go first and are used up here, so a microtask posted for them earlier may find
    // nothing left to do.
    set.addAll(keys);
    for (const auto& k : thisTurn_) set.remove(k);
    pending_.clear();
    if (set.isEmpty()) return;
    // Only the pass that finds the turn empty posts the clearing. The weak pointer covers a
    // refresher destroyed before the microtask runs.
    if (thisTurn_.isEmpty()) {
        std::weak_ptr<bool> alive = alive_;
        fw::postMicrotask([this, alive] {
            if (alive.lock()) thisTurn_.clear();
        });
    }
    // Recorded before any reload starts, so a reload that leads back here does not start the same
    // key again.
    thisTurn_.addAll(set);
    markFresh(set);
    for (const auto& k : set) reload(k);
}

bool DataRefresher::isStale(fw::Instant fetched, fw::Instant now) const {
    // Exactly 5 s old is already stale. With a resume stored as t - 1 µs, a fetch at t is fresh
    // and one at t - 1 µs is not.
    return now - fetched >= kFreshFor || (lastResume_ && !(fetched > *lastResume_));
}

void DataRefresher::revalidate(const DataKeySet& keys) {
    if (held_) return;
    const fw::Instant now = AppClock::now();
    for (const auto& key : keys) {
        auto it = fetchedAt_.constFind(key);
        if (it == fetchedAt_.cend() || isStale(*it, now)) pending_.add(key);
    }
    // Later calls before the microtask runs only add to pending_, so many screens share one pass.
    if (!pending_.isEmpty() && !reloadScheduled_) {
        reloadScheduled_ = true;
        std::weak_ptr<bool> alive = alive_;
        fw::postMicrotask([this, alive] {
            if (!alive.lock()) return;
            reloadScheduled_ = false;
            _reloadNow({});
        });
    }
}

void DataRefresher::markFresh(const DataKeySet& keys) {
    const fw::Instant now = AppClock::now();
    // Sweeping on every stamp keeps the table from growing with each record ever opened.
    forgetStaleTimes(now);
    for (const auto& k : keys) {
        fetchedAt_.insert(k, now);
        if (!k.id) fetchedNames_.insert(k.name);
    }
}

void DataRefresher::forgetStaleTimes(fw::Instant now) {
    fetchedAt_.removeIf([&](QHash<DataKey, fw::Instant>::iterator it) { return isStale(it.value(), now); });
}

bool DataRefresher::wasFetched(const DataKey& key) const {
    if (fetchedAt_.contains(key)) return true;
    return key.id ? holdsData(key) : fetchedNames_.contains(key.name);
}

void DataRefresher::keepForAccount(fw::Ref& ref) {
    // The watch comes before the early return, so a provider built while signed out is still
    // rebuilt at sign-in.
    if (!AccountScope::watchAccount(ref)) return;
    fw::KeepAliveLink link = ref.keepAlive();
    kept_.push_back(link);
    std::weak_ptr<bool> alive = alive_;
    ref.onDispose([this, alive, link] {
        if (alive.lock()) std::erase(kept_, link);
    });
}

void DataRefresher::forgetAccount() {
    // Loops over a copy because closing a link may dispose its provider, whose hook erases from
    // kept_.
    const auto links = kept_;
    for (auto link : links) link.close();
    kept_.clear();
    held_ = false;
    fetchedAt_.clear();
    fetchedNames_.clear();
    pending_.clear();
    thisTurn_.clear();
    lastResume_.reset();
}

void DataRefresher::invalidate(const QString& target, const std::optional<QString>& id) {
    if (const auto* t = targets_.find(target); t && t->invalidate) t->invalidate(container_, id);
}

// False means the target is unknown, has no such function or reported no list; reload() then turns
// to the step's orElse.
bool DataRefresher::refreshList(const QString& target, const std::optional<QString>& id) {
    if (const auto* t = targets_.find(target); t && t->refreshIfExists) return t->refreshIfExists(container_, id);
    return false;
}

QStringList DataRefresher::reloadTargetNames(const std::vector<ReloadRow>& rows) {
    QStringList names;
    for (const ReloadRow& row : rows)
        for (const ReloadStep& step : row.steps)
            for (const char* name : {step.target, step.orElse})
                if (name && !names.contains(QLatin1String(name))) names.append(QString::fromLatin1(name));
    return names;
}

bool DataRefresher::holdsData(const DataKey& key) const {
    for (const ReloadRow& row : rows_) {
        if (key.name != QLatin1String(row.key) || row.keyed != key.id.has_value()) continue;
        for (const ReloadStep& step : row.steps)
            if (const auto* t = targets_.find(QString::fromLatin1(step.target));
                t && t->exists && t->exists(container_, key.id))
                return true;
    }
    return false;
}

void DataRefresher::reload(const DataKey& key) {
    for (const ReloadRow& row : rows_) {
        // A row fits only if it is keyed exactly when the key has an id, so "debt" with and
        // without an id never share a row.
        if (key.name != QLatin1String(row.key) || row.keyed != key.id.has_value()) continue;
        for (const ReloadStep& step : row.steps) {
            const QString target = QString::fromLatin1(step.target);
            // A keyed row hands the record's id to its steps; in other rows a step may bring a
            // fixed id of its own.
            const std::optional<QString> id = row.keyed ? key.id
                                              : step.id ? std::optional<QString>(QString::fromLatin1(step.id))
                                                        : std::nullopt;
            switch (step.kind) {
            case ReloadStep::invalidate: invalidate(target, id); break;
            case ReloadStep::refreshList:
                if (!refreshList(target, id) && step.orElse) invalidate(QString::fromLatin1(step.orElse));
                break;
            case ReloadStep::run:
                if (const auto* t = targets_.find(target); t && t->run) t->run(container_);
                break;
            }
        }
        // Only the first fitting row is run, unlike holdsData(), which looks through all of them.
        return;
    }
}

const fw::Provider<std::shared_ptr<DataRefresher>> dataRefresherProvider("dataRefresherProvider", [](fw::Ref& ref) {
    // The registry is read, not watched, so a change there does not replace the refresher and lose
    // its fetch times.
    return std::make_shared<DataRefresher>(ref.container(), ref.read(appRegistryProvider)->refreshTargets());
});
