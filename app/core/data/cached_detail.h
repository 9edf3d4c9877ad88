#pragma once
// The state holder of a detail provider that follows one record of an entity cache: every change of the record
// there (put by a command, a list, a reload or this very build) shows at once as data, without a loading phase.
//
//   class NoteDetail : public CachedDetail<Note> {
//       using CachedDetail::CachedDetail;
//       QCoro::Task<Note> build(fw::Ref& ref) override {
//           auto cache = cacheIn(ref.watch(entityStoreProvider), &EntityStore::notes);
//           auto repo = ref.watch(notesRepositoryProvider);
//           co_return co_await fetchInto(ref, cache, [repo, id = id()] { return repo->note(id); });
//       }
//   };
#include "app/core/lists/entity_cache.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

template <typename T>
class CachedDetail : public fw::AsyncNotifier<T> {
public:
    explicit CachedDetail(QString id) : id_(std::move(id)) {}
    ~CachedDetail() override { subscription_->reset(); }
    const QString& id() const { return id_; }

protected:
    // The end of a build: follows the record in `cache` (from a watched store) from now on, runs fetch, puts
    // what it gives into the cache and gives the copy the cache keeps (its merge rule may keep a newer copy it
    // already had). Call it before the build's first co_await.
    QCoro::Task<T> fetchInto(fw::Ref& ref, std::shared_ptr<EntityCache<T>> cache,
                             std::function<QCoro::Task<T>()> fetch) {
        follow(ref, cache);
        const T fetched = co_await fetch();
        const auto kept = cache->put(std::make_shared<const T>(fetched));
        if (kept) *held_ = kept;
        co_return kept ? *kept : fetched;
    }

private:
    // Once per notifier: a refresh builds again with the same subscription.
    void follow(fw::Ref& ref, const std::shared_ptr<EntityCache<T>>& cache) {
        if (following_) return;
        following_ = true;
        *subscription_ = cache->changes([this, weak = std::weak_ptr<EntityCache<T>>(cache)](const QSet<QString>& ids) {
            if (!ids.contains(id_)) return;
            if (auto c = weak.lock())
                if (auto copy = (*c)[id_]) {
                    *held_ = copy;
                    this->setData(*copy);
                }
        });
        ref.onDispose([subscription = subscription_, held = held_] {
            held->reset();
            subscription->reset();
        });
    }

    QString id_;
    // The cache's copy of the record, held while this provider is open so that the cache keeps it (and merges
    // late answers against it).
    std::shared_ptr<std::shared_ptr<const T>> held_ = std::make_shared<std::shared_ptr<const T>>();
    // Shared with the provider's dispose hook; reset before this object goes.
    std::shared_ptr<EntityCacheSubscription> subscription_ = std::make_shared<EntityCacheSubscription>();
    bool following_ = false;
};
