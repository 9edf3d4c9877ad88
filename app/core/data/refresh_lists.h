#pragma once
// Reload targets of the shapes several features register: a family keyed by a user id (every member), a paged list,
// and a family of paged lists keyed by text (only the member of the id, and only while it exists).
#include "app/core/data/refresh_targets.h"
#include "framework/async/detach.h"

template <typename F>
void addUserFamily(RefreshTargets& targets, const F& family) {
    targets.add(
        QString::fromStdString(family.name()),
        {.invalidate = [&family](fw::ProviderContainer& c, const std::optional<QString>&) { c.invalidate(family); }});
}

template <typename C>
void addList(RefreshTargets& targets, const fw::NotifierProvider<C>& list, const char* what) {
    targets.addList(
        QString::fromStdString(list.name()),
        [&list](fw::ProviderContainer& c, const std::optional<QString>&) { return c.exists(list); },
        [&list, what](fw::ProviderContainer& c, const std::optional<QString>&) {
            fw::detach(c.read(list.notifier())->refresh(), what);
        });
}

template <typename C>
void addListFamily(RefreshTargets& targets, const fw::NotifierFamily<QString, C>& family, const char* what) {
    targets.addList(
        QString::fromStdString(family.name()),
        [&family](fw::ProviderContainer& c, const std::optional<QString>& id) {
            const auto* member = id ? family.find(*id) : nullptr;
            return member && c.exists(*member);
        },
        [&family, what](fw::ProviderContainer& c, const std::optional<QString>& id) {
            fw::detach(c.read(family.find(*id)->notifier())->refresh(), what);
        });
}
