#pragma once
// The bridge from QML to the container: a view model created in QML finds the container of its engine.
#include "framework/async/alive_guard.h"
#include "framework/providers/provider_kinds.h"

#include <QObject>
#include <QQmlParserStatus>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class QQmlEngine;

namespace fw {

// The container that view models created by this engine use.
void setEngineContainer(QQmlEngine* engine, ProviderContainer* container);
ProviderContainer* containerFor(QQmlEngine* engine);

// Base of every view model: container access, subscriptions that last as long as the view model, and an
// alive check for code after co_await.
class ViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit ViewModel(QObject* parent = nullptr);
    ~ViewModel() override;

    // For view models made in C++ (tests, or owned by another view model).
    void setContainer(ProviderContainer* container);
    ProviderContainer* container() const { return container_; }

    template <Watchable P>
    typename P::Value read(const P& p) const {
        return requireContainer().read(p);
    }

    // The value now; onChange runs on every later change (a failed rebuild too) for as long as this view
    // model lives.
    template <Watchable P>
    typename P::Value watch(const P& p, std::function<void()> onChange) {
        auto& c = requireContainer();
        subscriptions_.push_back(c.listen(
            p, [onChange](const auto&, const auto&) { onChange(); }, false,
            [onChange](std::exception_ptr) { onChange(); }));
        return c.read(p);
    }

    // The same in a named slot: watching in a slot again replaces what the slot watched, so a view model
    // that follows a key (an id, a filter, a tab) lets the earlier family member go.
    template <Watchable P>
    typename P::Value watch(const std::string& slot, const P& p, std::function<void()> onChange) {
        auto& c = requireContainer();
        auto subscription = c.listen(
            p, [onChange](const auto&, const auto&) { onChange(); }, false,
            [onChange](std::exception_ptr) { onChange(); });
        auto value = c.read(p);
        slots_[slot] = std::move(subscription);
        return value;
    }
    // Stops what the slot watched.
    void unwatch(const std::string& slot) { slots_.erase(slot); }

    AliveGuard aliveGuard() { return AliveGuard(this); }

    // Runs work after the current synchronous work, unless this view model is gone by then.
    void defer(std::function<void()> work);

protected:
    // Called once, as soon as the container is reachable.
    virtual void onContainerReady() {}

    void classBegin() override;
    void componentComplete() override;

private:
    ProviderContainer& requireContainer() const;
    void attachToEngine();

    ProviderContainer* container_ = nullptr;
    bool ready_ = false;
    std::vector<Subscription> subscriptions_;
    std::unordered_map<std::string, Subscription> slots_;
};

}  // namespace fw
