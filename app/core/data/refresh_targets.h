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
    // A family keyed by text, under its own name: one member by id, or every member. An id
    // nobody reads makes no member.
    template <typename F>
    void addFamily(const F& family) {
        addFamily(QString::fromStdString(family.name()), family);
    }
    template <typename F>
    void addFamily(const QString& name, const F& family) {
        add(name, {.invalidate =
                       [&family](fw::ProviderContainer& c, const std::optional<QString>& id) {
                           if (!id) c.invalidate(family);
                           else if (auto* member = family.find(*id)) c.invalidate(*member);
                       },
                   .exists = [&family](fw::ProviderContainer& c, const std::optional<QString>& id) {
                       auto* member = id ? family.find(*id) : nullptr;
                       return member && c.exists(*member);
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
    QHash<QString, Target> targets_;
};
