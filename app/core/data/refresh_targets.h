#pragma once
// What the data refresher reloads, by the provider names of its reload table. Each feature registers its own
// providers and lists in its register function, by the provider itself so the name is the provider's own; a
// name nobody registered does nothing.
#include "framework/providers/providers.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class RefreshTargets {
public:
    struct Target {
        // Invalidate the provider, or for a family: the member of the id, or every member without one.
        std::function<void(fw::ProviderContainer&, const std::optional<QString>& id)> invalidate;
        // A paged list: refresh it only while its provider exists; true when it existed.
        std::function<bool(fw::ProviderContainer&, const std::optional<QString>& id)> refreshIfExists;
        // Whether the provider exists (never creates it).
        std::function<bool(fw::ProviderContainer&, const std::optional<QString>& id)> exists;
        // Anything else the key does (the signed-in user's refresh).
        std::function<void(fw::ProviderContainer&)> run;
    };

    void add(const QString& name, Target target) { targets_.insert(name, std::move(target)); }
    const Target* find(const QString& name) const {
        auto it = targets_.constFind(name);
        return it == targets_.cend() ? nullptr : &*it;
    }

    bool contains(const QString& name) const { return targets_.contains(name); }
    QStringList names() const { return targets_.keys(); }

    // A provider to invalidate, under its own name.
    void addProvider(const fw::detail::ProviderBase& p) { addProvider(QString::fromStdString(p.name()), p); }
    void addProvider(const QString& name, const fw::detail::ProviderBase& p) {
        add(name, {.invalidate = [&p](fw::ProviderContainer& c, const std::optional<QString>&) { c.invalidate(p); },
                   .exists = [&p](fw::ProviderContainer& c, const std::optional<QString>&) { return c.exists(p); }});
    }
    // A family under its own name: the members whose key reads as the id (fw::detail::keyText: text, a number,
    // an enum's name, a struct's keyText()), or every member without one. An id nobody reads makes no member.
    template <typename F>
    void addFamily(const F& family) {
        addFamily(QString::fromStdString(family.name()), family);
    }
    template <typename F>
    void addFamily(const QString& name, const F& family) {
        using K = typename F::Key;
        static_assert(fw::detail::TextKey<K>, "a key without a text form: give it a keyText() member");
        add(name, {.invalidate =
                       [&family](fw::ProviderContainer& c, const std::optional<QString>& id) {
                           if (!id) {
                               c.invalidate(family);
                               return;
                           }
                           // Found again per key: invalidating one member may release another.
                           for (const K& key : keysOf(family, *id))
                               if (auto* member = family.find(key)) c.invalidate(*member);
                       },
                   .exists =
                       [&family](fw::ProviderContainer& c, const std::optional<QString>& id) {
                           if (!id) return false;
                           for (const K& key : keysOf(family, *id))
                               if (auto* member = family.find(key); member && c.exists(*member)) return true;
                           return false;
                       }});
    }
    // A paged list (or a family of lists keyed by text) with how to reach its controller's refresh.
    void addList(const QString& name, std::function<bool(fw::ProviderContainer&, const std::optional<QString>&)> exists,
                 std::function<void(fw::ProviderContainer&, const std::optional<QString>&)> refresh) {
        add(name, {.refreshIfExists =
                       [exists, refresh](fw::ProviderContainer& c, const std::optional<QString>& id) {
                           if (!exists(c, id)) return false;
                           refresh(c, id);
                           return true;
                       },
                   .exists = exists});
    }
    void addAction(const QString& name, std::function<void(fw::ProviderContainer&)> run) {
        add(name, {.run = std::move(run)});
    }

private:
    template <typename F>
    static std::vector<typename F::Key> keysOf(const F& family, const QString& id) {
        using K = typename F::Key;
        if constexpr (std::is_same_v<K, QString>) {
            return family.find(id) ? std::vector<K>{id} : std::vector<K>{};
        } else {
            std::vector<K> keys = family.keys();
            const std::string text = id.toStdString();
            std::erase_if(keys, [&](const K& key) { return fw::detail::keyText(key) != text; });
            return keys;
        }
    }

    QHash<QString, Target> targets_;
};
