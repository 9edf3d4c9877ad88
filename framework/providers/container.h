#pragma once
// The container's untyped core: nodes (one per provider in use), their dependency edges, listeners, builds
// and disposal. The typed provider kinds (provider_kinds.h) sit on top of it. UI thread only.
#include "framework/async/cancel_token.h"

#include <QCoro/QCoroTask>

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

enum class Lifetime {
    Kept,          // built once, lives as long as the container
    WhileWatched,  // disposed once nothing watches, listens or holds a keep-alive link
};

class ProviderContainer;
class Ref;

// Thrown when a provider supplied by the boot (or a test) is read without its override.
class MustOverrideError : public std::logic_error {
public:
    explicit MustOverrideError(const std::string& name) : std::logic_error(name + " must be overridden") {}
};

// Thrown when a build that was superseded or disposed still tries to watch or listen.
class StaleRefError : public std::logic_error {
public:
    explicit StaleRefError(const std::string& name) : std::logic_error(name + ": ref used after its build ended") {}
};

namespace detail {

class NodeBase;
struct ListenerBase;

class FamilyBase {
public:
    explicit FamilyBase(std::string name) : name_(std::move(name)) {}
    FamilyBase(const FamilyBase&) = delete;
    FamilyBase& operator=(const FamilyBase&) = delete;
    virtual ~FamilyBase() = default;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// Identity of a provider is its address; providers are never copied.
class ProviderBase {
public:
    ProviderBase(std::string name, Lifetime lifetime) : name_(std::move(name)), lifetime_(lifetime) {}
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;
    virtual ~ProviderBase() = default;

    const std::string& name() const { return name_; }
    Lifetime lifetime() const { return lifetime_; }
    const FamilyBase* family() const { return family_; }

    virtual std::shared_ptr<NodeBase> createNode() const = 0;

    // A node of this provider was made or destroyed (in any container); family members count them.
    virtual void nodeCreated() const {}
    virtual void nodeDestroyed() const {}

    void setFamily(const FamilyBase* family) { family_ = family; }

private:
    std::string name_;
    Lifetime lifetime_;
    const FamilyBase* family_ = nullptr;
};

template <typename T>
bool differs(const T& a, const T& b) {
    if constexpr (std::equality_comparable<T>) {
        return !(a == b);
    } else {
        return true;
    }
}

}  // namespace detail

// Any provider or family, for code that keeps lists of them (invalidate, exists).
using AnyProvider = detail::ProviderBase;
using AnyFamily = detail::FamilyBase;

// A listener's registration; closes on destruction. Move-only.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::NodeBase> node, std::weak_ptr<detail::ListenerBase> listener)
        : node_(std::move(node)), listener_(std::move(listener)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            close();
            node_ = std::move(other.node_);
            listener_ = std::move(other.listener_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { close(); }

    void close();

private:
    std::weak_ptr<detail::NodeBase> node_;
    std::weak_ptr<detail::ListenerBase> listener_;
};

namespace detail {

// One build of a node: what it registered, and the token its work watches. Ended on rebuild and dispose.
struct Scope {
    bool ended = false;
    CancelToken token;
    std::vector<std::function<void()>> onDispose;
    std::vector<Subscription> subscriptions;
    int links = 0;
};

struct ListenerBase {
    std::weak_ptr<NodeBase> node;
    bool queued = false;
    bool closed = false;
    virtual ~ListenerBase() = default;
    virtual void notify() = 0;
};

class NodeBase : public std::enable_shared_from_this<NodeBase> {
public:
    enum class Freshness { Clean, Check, Dirty };

    explicit NodeBase(const ProviderBase& p) : provider(p) { p.nodeCreated(); }
    virtual ~NodeBase() { provider.nodeDestroyed(); }

    // Computes a new value; true when it differs from the previous one.
    virtual bool build() = 0;
    virtual void disposed() {}

    bool inUse() const { return !dependents.empty() || !listeners.empty() || (scope && scope->links > 0); }

    struct Edge {
        NodeBase* dependent;
        std::function<bool()> changed;  // null: every change counts
        const void* site = nullptr;     // the kind of watch that made it (selective and future edges)
        std::uint64_t round = 0;        // the build round (an async notifier's refresh) that made it
    };

    const ProviderBase& provider;
    ProviderContainer* container = nullptr;
    Freshness freshness = Freshness::Dirty;
    bool building = false;
    bool isDisposed = false;
    bool fixed = false;  // an override by value: never rebuilt, never disposed
    bool disposeCheckQueued = false;
    std::uint64_t builds = 0;
    std::shared_ptr<Scope> scope;
    std::shared_ptr<Ref> ref;
    std::vector<Edge> dependents;
    std::vector<NodeBase*> dependencies;
    std::vector<std::shared_ptr<ListenerBase>> listeners;
};

// Holds the current value of a node, or the error its build threw.
template <typename V>
class ValueNode : public NodeBase {
public:
    using NodeBase::NodeBase;
    const V& get() const {
        if (error) std::rethrow_exception(error);
        return *value;
    }
    std::optional<V> value;
    std::exception_ptr error;
};

}  // namespace detail

// Replaces a provider (or a whole family) in one container.
struct Override {
    const void* target;
    std::function<std::shared_ptr<detail::NodeBase>(const detail::ProviderBase&)> make;
};

// A handle that keeps a WhileWatched provider alive until closed (or until the build that took it ends).
class KeepAliveLink {
public:
    KeepAliveLink() = default;
    void close();
    bool isOpen() const;
    bool operator==(const KeepAliveLink& other) const { return state_ == other.state_; }

private:
    friend class Ref;
    struct State {
        std::weak_ptr<detail::Scope> scope;
        std::weak_ptr<detail::NodeBase> node;
        bool closed = false;
    };
    std::shared_ptr<State> state_;
};

template <typename T>
class AsyncProvider;

// Anything a build or a view model can watch: a provider, a selected part of one, a notifier's handle.
template <typename P>
concept Watchable = requires(const P& p, detail::NodeBase& n) {
    typename P::Value;
    { p.source() } -> std::convertible_to<const detail::ProviderBase&>;
    { p.get(n) } -> std::convertible_to<typename P::Value>;
    { P::selective } -> std::convertible_to<bool>;
};

// What one build of a provider sees: its way to other providers and to its own lifecycle.
class Ref {
public:
    Ref(ProviderContainer& container, std::weak_ptr<detail::NodeBase> node, std::shared_ptr<detail::Scope> scope,
        std::string name)
        : container_(&container), node_(std::move(node)), scope_(std::move(scope)), name_(std::move(name)) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // The value now, rebuilding this provider whenever it changes.
    template <Watchable P>
    typename P::Value watch(const P& p);
    // The value now, once.
    template <Watchable P>
    typename P::Value read(const P& p);
    // A getter to keep past this build (in services, callbacks, running work): p's value at each call, or
    // whenGone once this build ended (rebuilt, disposed, or the container went). Not for family members.
    template <Watchable P>
    std::function<typename P::Value()> reader(const P& p, typename P::Value whenGone) const;
    // Calls onChange(previous, next) on every change while this build lasts.
    template <Watchable P, typename F>
    void listen(const P& p, F onChange, bool fireImmediately = false,
                std::function<void(std::exception_ptr)> onError = {});
    // The result of p's current build; rebuilds this provider when p starts a new build.
    template <typename T>
    QCoro::Task<T> future(const AsyncProvider<T>& p);

    void invalidate(const detail::ProviderBase& p);
    void invalidate(const detail::FamilyBase& family);
    template <Watchable P>
    typename P::Value refresh(const P& p);
    bool exists(const detail::ProviderBase& p) const;

    // Runs on dispose and before the next build.
    void onDispose(std::function<void()> hook);
    // Keeps this provider alive (even unwatched) until the link closes or this build ends.
    KeepAliveLink keepAlive();
    // Cancelled when this build ends.
    // Cancelled when this build ends; an async notifier's refresh has a token of its own (read it before the
    // first co_await).
    CancelToken cancelToken() const { return roundToken_ ? *roundToken_ : scope_->token; }
    ProviderContainer& container() const;
    // Still the current build of a live provider (false after a rebuild or dispose).
    bool isCurrent() const { return !scope_->ended && !node_.expired(); }
    // Runs work after the current synchronous work (before timers and input), only if this build is still current.
    void defer(std::function<void()> work);

private:
    template <typename>
    friend class AsyncNotifier;

    std::shared_ptr<detail::NodeBase> liveNode() const;
    std::shared_ptr<detail::NodeBase> currentNode() const;
    // An async notifier runs build again in the same scope: each run is a round with its own token (the one
    // before it cancelled when it can no longer land), and a selective watch or future re-made by a later round
    // replaces the edge an earlier round made instead of adding one per refresh.
    void beginRound(bool cancelPrevious) {
        if (roundToken_ && cancelPrevious) roundToken_->cancel();
        roundToken_ = scope_->token.child();
        ++round_;
    }

    ProviderContainer* container_;
    std::weak_ptr<detail::NodeBase> node_;
    std::shared_ptr<detail::Scope> scope_;
    std::string name_;
    std::uint64_t round_ = 0;
    std::optional<CancelToken> roundToken_;
};

class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<Override> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    template <Watchable P>
    typename P::Value read(const P& p);
    // onChange(const std::optional<V>& previous, const V& next); previous is empty on an immediate first call.
    // A rebuild that throws goes to onError instead (and the next value then has no previous); so does the
    // immediate first call when p holds an error.
    template <Watchable P, typename F>
    [[nodiscard]] Subscription listen(const P& p, F onChange, bool fireImmediately = false,
                                      std::function<void(std::exception_ptr)> onError = {});
    template <typename T>
    QCoro::Task<T> future(const AsyncProvider<T>& p);
    void invalidate(const detail::ProviderBase& p);
    void invalidate(const detail::FamilyBase& family);
    template <Watchable P>
    typename P::Value refresh(const P& p);
    // Whether p has a value (or an error) in this container; never creates it.
    bool exists(const detail::ProviderBase& p) const { return nodes_.count(&p) > 0; }

    // Internals for Ref and the provider kinds.
    std::shared_ptr<detail::NodeBase> nodeFor(const detail::ProviderBase& p);
    void ensureFresh(detail::NodeBase& n);
    void changed(detail::NodeBase& n);
    void addDependency(detail::NodeBase& dependent, detail::NodeBase& source, std::function<bool()> changed,
                       const void* site = nullptr, std::uint64_t round = 0);
    void scheduleDisposeCheck(detail::NodeBase& n);
    void queue(const std::shared_ptr<detail::ListenerBase>& listener);

    // Defers rebuilds of listened providers and listener calls until the outermost batch ends.
    class Batch {
    public:
        explicit Batch(ProviderContainer& c) : c_(c) { ++c_.depth_; }
        ~Batch() {
            if (--c_.depth_ == 0) c_.flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ProviderContainer& c_;
    };

private:
    void rebuild(detail::NodeBase& n);
    void propagate(detail::NodeBase& n);
    void markDirty(detail::NodeBase& n);
    void markCheck(detail::NodeBase& n);
    void endScope(detail::NodeBase& n);
    void dropDependencies(detail::NodeBase& n, std::vector<detail::NodeBase*>& dropped);
    void dispose(detail::NodeBase& n);
    void invalidateNode(detail::NodeBase& n);
    void flush();

    std::unordered_map<const void*, Override> overrides_;
    std::unordered_map<const detail::ProviderBase*, std::shared_ptr<detail::NodeBase>> nodes_;
    std::vector<std::weak_ptr<detail::NodeBase>> toRefresh_;
    std::vector<std::weak_ptr<detail::ListenerBase>> queued_;
    int depth_ = 0;
    bool flushing_ = false;
    bool destroying_ = false;
};

}  // namespace fw
