#pragma once
// The newest copy of each record of one type by identifier. Every write that changes at least one copy is
// announced once, synchronously, to every subscriber (the open lists patch their rows before the write returns).
// A copy stays while someone else holds its pointer (a list's rows, a detail provider); prune() drops the others.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Ends a subscription when destroyed (or when reset).
class EntityCacheSubscription {
public:
    EntityCacheSubscription() = default;
    explicit EntityCacheSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    EntityCacheSubscription(EntityCacheSubscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    EntityCacheSubscription& operator=(EntityCacheSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    EntityCacheSubscription(const EntityCacheSubscription&) = delete;
    EntityCacheSubscription& operator=(const EntityCacheSubscription&) = delete;
    ~EntityCacheSubscription() { reset(); }

    void reset() {
        if (auto cancel = std::exchange(cancel_, {})) cancel();
    }

private:
    std::function<void()> cancel_;
};

template <typename T>
class EntityCache {
public:
    using Ptr = std::shared_ptr<const T>;
    using KeyFn = std::function<QString(const T&)>;
    // (cached, incoming) -> the copy to keep; a null result keeps the incoming copy.
    using MergeFn = std::function<Ptr(const Ptr& cached, const Ptr& incoming)>;
    using Listener = std::function<void(const QSet<QString>& ids)>;

    explicit EntityCache(KeyFn key, MergeFn merge = {})
        : key_(std::move(key)), merge_(std::move(merge)), listeners_(std::make_shared<Listeners>()) {}
    EntityCache(const EntityCache&) = delete;
    EntityCache& operator=(const EntityCache&) = delete;

    QString keyOf(const T& record) const { return key_(record); }

    // Stores each record unless its cached copy equals it (after the merge rule), announces the changed
    // identifiers once, and gives the kept copies in input order.
    QList<Ptr> putAll(const QList<Ptr>& records) {
        QSet<QString> changed;
        QList<Ptr> kept;
        kept.reserve(records.size());
        for (const Ptr& incoming : records) {
            if (!incoming) continue;
            const QString id = key_(*incoming);
            const auto it = entries_.constFind(id);
            Ptr record = incoming;
            if (it != entries_.cend() && merge_) {
                if (Ptr merged = merge_(*it, incoming)) record = std::move(merged);
            }
            if (it == entries_.cend() || !(**it == *record)) {
                entries_.insert(id, record);
                changed.insert(id);
            } else {
                record = *it;  // whoever keeps an equal copy holds the cached one
            }
            kept.append(record);
        }
        // The copies just kept are held by `kept` here.
        if (entries_.size() >= pruneAt_) prune();
        if (!changed.isEmpty() && !disposed_) announce(changed);
        return kept;
    }

    // Drops every copy that nobody but this cache holds; gives how many went. Growth past twice what stayed
    // prunes again by itself.
    qsizetype prune() {
        const qsizetype dropped =
            entries_.removeIf([](typename QHash<QString, Ptr>::iterator it) { return it.value().use_count() == 1; });
        pruneAt_ = std::max<qsizetype>(kPruneFloor, 2 * entries_.size());
        return dropped;
    }
    qsizetype size() const { return entries_.size(); }

    // Called whenever a subscription ends (a list or provider let go, whose copies may now be free).
    void onRelease(std::function<void()> hook) { *released_ = std::move(hook); }

    Ptr put(const Ptr& record) {
        const auto kept = putAll({record});
        return kept.isEmpty() ? Ptr() : kept.first();
    }

    // The cached copy, or null.
    Ptr operator[](const QString& id) const { return entries_.value(id); }

    // Every later announcement reaches the listener until the subscription ends.
    [[nodiscard]] EntityCacheSubscription changes(Listener listener) {
        if (disposed_) return {};
        auto entry = std::make_shared<Entry>(Entry{std::move(listener), true});
        listeners_->push_back(entry);
        std::weak_ptr<Listeners> all = listeners_;
        std::weak_ptr<std::function<void()>> released = released_;
        return EntityCacheSubscription([all, entry, released] {
            entry->active = false;
            if (auto list = all.lock()) std::erase(*list, entry);
            if (auto hook = released.lock(); hook && *hook) (*hook)();
        });
    }

    // Closes the change stream; the cache still stores and answers.
    void dispose() {
        disposed_ = true;
        for (auto& e : *listeners_) e->active = false;
        listeners_->clear();
    }
    bool isDisposed() const { return disposed_; }

private:
    struct Entry {
        Listener fn;
        bool active;
    };
    using Listeners = std::vector<std::shared_ptr<Entry>>;

    void announce(const QSet<QString>& ids) {
        // A copy, so that handlers may subscribe, unsubscribe or write (nested announcements) safely.
        const Listeners snapshot = *listeners_;
        for (const auto& e : snapshot)
            if (e->active) e->fn(ids);
    }

    static constexpr qsizetype kPruneFloor = 1024;

    KeyFn key_;
    MergeFn merge_;
    QHash<QString, Ptr> entries_;
    std::shared_ptr<Listeners> listeners_;
    std::shared_ptr<std::function<void()>> released_ = std::make_shared<std::function<void()>>();
    qsizetype pruneAt_ = kPruneFloor;
    bool disposed_ = false;
};
