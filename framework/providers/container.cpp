/*
 * Builds provider values on demand and keeps them in step with the values they depend on. A change
 * only pushes marks through the graph, Dirty on direct dependents and Check further down. The
 * rebuild happens when ensureFresh pulls a marked node, which flush does for nodes with listeners.
 * A build runs in its own scope, which holds its hooks, subscriptions, keep-alive links and cancel
 * token and ends before the next build or on disposal. WhileWatched nodes that fall out of use are
 * disposed of later, from a microtask.
 */
#include "framework/providers/container.h"

#include "framework/async/detach.h"
#include "framework/async/main_thread.h"
#include "framework/async/microtasks.h"

#include <QDebug>
#include <QtGlobal>
#include <algorithm>

namespace fw {

using detail::NodeBase;
using Freshness = detail::NodeBase::Freshness;

// The members are emptied first, so a second close finds nothing to do. The closed flag also makes
// flush skip a listener that was already queued.
void Subscription::close() {
    auto listener = listener_.lock();
    auto node = node_.lock();
    listener_.reset();
    node_.reset();
    if (!listener) return;
    listener->closed = true;
    if (!node || node->isDisposed) return;
    std::erase(node->listeners, listener);
    node->container->scheduleDisposeCheck(*node);
}

// Takes its link off the count once. An ended scope has already had its count set to 0 by
// endScope, so a late close must not decrement it.
void KeepAliveLink::close() {
    if (!state_ || state_->closed) return;
    state_->closed = true;
    auto scope = state_->scope.lock();
    auto node = state_->node.lock();
    if (!scope || scope->ended || !node || node->isDisposed) return;
    --scope->links;
    node->container->scheduleDisposeCheck(*node);
}

bool KeepAliveLink::isOpen() const {
    if (!state_ || state_->closed) return false;
    auto scope = state_->scope.lock();
    return scope && !scope->ended;
}

// --- Ref

std::shared_ptr<NodeBase> Ref::liveNode() const {
    auto node = node_.lock();
    if (!node || node->isDisposed) throw StaleRefError(name_);
    return node;
}

// Stricter than liveNode: after a rebuild the node lives on but the Ref of the earlier build has
// an ended scope, so liveNode passes and this throws.
std::shared_ptr<NodeBase> Ref::currentNode() const {
    auto node = liveNode();
    if (scope_->ended) throw StaleRefError(name_);
    return node;
}

// The check comes first so that a disposed node throws before container_ is used; the container's
// destructor marks its nodes disposed.
ProviderContainer& Ref::container() const {
    liveNode();
    return *container_;
}

void Ref::invalidate(const detail::ProviderBase& p) { container().invalidate(p); }
void Ref::invalidate(const detail::FamilyBase& family) { container().invalidate(family); }
bool Ref::exists(const detail::ProviderBase& p) const { return container().exists(p); }

// A hook added after the build ended, for instance by a coroutine that resumed after a rebuild,
// runs at once, so what it releases is not leaked.
void Ref::onDispose(std::function<void()> hook) {
    if (scope_->ended) {
        hook();
        return;
    }
    scope_->onDispose.push_back(std::move(hook));
}

KeepAliveLink Ref::keepAlive() {
    KeepAliveLink link;
    link.state_ = std::make_shared<KeepAliveLink::State>();
    link.state_->scope = scope_;
    link.state_->node = node_;
    if (scope_->ended || node_.expired()) {
        link.state_->closed = true;
    } else {
        ++scope_->links;
    }
    return link;
}

// The work is dropped if the build ends before the microtask runs; the weak pointer keeps the
// queued work from prolonging the scope.
void Ref::defer(std::function<void()> work) {
    std::weak_ptr<detail::Scope> scope = scope_;
    postMicrotask([scope, work = std::move(work)] {
        auto s = scope.lock();
        if (s && !s->ended) work();
    });
}

// --- ProviderContainer

ProviderContainer::ProviderContainer(std::vector<Override> overrides) {
    // Of two overrides for the same target, the later one in the list wins.
    for (auto& o : overrides) overrides_[o.target] = std::move(o);
}

ProviderContainer::~ProviderContainer() {
    destroying_ = true;
    ++depth_;  // nothing rebuilds or notifies from here on
    auto nodes = std::move(nodes_);
    // All scopes end before any edge is cleared, and the local map still holds the nodes
    // meanwhile. Edges are raw pointers, so they must go before the nodes do.
    for (auto& [p, node] : nodes) {
        endScope(*node);
        node->isDisposed = true;
        node->disposed();
    }
    for (auto& [p, node] : nodes) {
        node->dependents.clear();
        node->dependencies.clear();
        node->listeners.clear();
    }
}

// Finds or creates the node without building it. Overrides count only at creation, and one for the
// provider itself goes before one for its family.
std::shared_ptr<NodeBase> ProviderContainer::nodeFor(const detail::ProviderBase& p) {
    FW_ASSERT_UI_THREAD("fw::ProviderContainer");
    if (auto it = nodes_.find(&p); it != nodes_.end()) return it->second;
    if (destroying_) throw std::logic_error(p.name() + ": read while the container is being destroyed");
    std::shared_ptr<NodeBase> node;
    if (auto o = overrides_.find(&p); o != overrides_.end()) {
        node = o->second.make(p);
    } else if (auto f = p.family() ? overrides_.find(p.family()) : overrides_.end(); f != overrides_.end()) {
        node = f->second.make(p);
    } else {
        node = p.createNode();
    }
    node->container = this;
    nodes_[&p] = node;
    return node;
}

// Check means that something further up changed, perhaps without effect here. Say C watches B and
// B watches A: a change of A makes B Dirty and C Check. Pulling C rebuilds B first; if B's build
// reports no change, C becomes Clean without running its own build, otherwise propagate has made C
// Dirty and it is rebuilt.
void ProviderContainer::ensureFresh(NodeBase& n) {
    if (n.building) throw std::logic_error(n.provider.name() + " depends on itself");
    if (n.freshness == Freshness::Check) {
        auto deps = n.dependencies;
        for (auto* dep : deps) {
            ensureFresh(*dep);
            // The remaining sources are left alone, since the coming rebuild may no longer watch
            // them.
            if (n.freshness == Freshness::Dirty) break;
        }
        if (n.freshness == Freshness::Check) n.freshness = Freshness::Clean;
    }
    if (n.freshness == Freshness::Dirty) rebuild(n);
}

void ProviderContainer::rebuild(NodeBase& n) {
    if (n.building) throw std::logic_error(n.provider.name() + " depends on itself");
    if (n.fixed && n.builds > 0) {
        n.freshness = Freshness::Clean;
        return;
    }
    Batch batch(*this);
    auto keep = n.shared_from_this();
    // The old build's hooks and subscriptions end before the new build opens its own.
    endScope(n);
    std::vector<NodeBase*> dropped;
    dropDependencies(n, dropped);
    n.scope = std::make_shared<detail::Scope>();
    n.ref = std::make_shared<Ref>(*this, keep, n.scope, n.provider.name());
    ++n.builds;
    // Set before the build runs, so that a Dirty mark arriving during the build is kept rather
    // than overwritten.
    n.freshness = Freshness::Clean;
    n.building = true;
    bool changed = true;
    try {
        changed = n.build();
    } catch (...) {
        n.building = false;
        throw;
    }
    n.building = false;
    // Checked only now because the build may have watched the same sources again.
    for (auto* dep : dropped) scheduleDisposeCheck(*dep);
    if (changed) propagate(n);
}

void ProviderContainer::changed(NodeBase& n) {
    if (n.isDisposed) return;
    Batch batch(*this);
    propagate(n);
}

// An edge without a changed function passes on any change; a selective one marks its dependent
// only when that function returns true. Listeners are queued here, not called.
void ProviderContainer::propagate(NodeBase& n) {
    auto edges = n.dependents;
    for (auto& edge : edges) {
        if (!edge.changed || edge.changed()) markDirty(*edge.dependent);
    }
    for (auto& listener : n.listeners) queue(listener);
}

// The flag keeps a listener in the queue once, so three changes before a flush give one
// notification.
void ProviderContainer::queue(const std::shared_ptr<detail::ListenerBase>& listener) {
    if (listener->queued || listener->closed) return;
    listener->queued = true;
    queued_.push_back(listener);
}

// A node without listeners is only marked and waits until it is read; one with listeners is also
// put down for flush. A Check node is raised to Dirty.
void ProviderContainer::markDirty(NodeBase& n) {
    if (n.freshness == Freshness::Dirty) return;
    n.freshness = Freshness::Dirty;
    if (!n.listeners.empty()) toRefresh_.push_back(n.weak_from_this());
    markCheck(n);
}

void ProviderContainer::markCheck(NodeBase& n) {
    for (auto& edge : n.dependents) {
        auto& d = *edge.dependent;
        // Nodes already marked are passed over, so a node reached by two paths is walked once.
        if (d.freshness != Freshness::Clean) continue;
        d.freshness = Freshness::Check;
        if (!d.listeners.empty()) toRefresh_.push_back(d.weak_from_this());
        markCheck(d);
    }
}

void ProviderContainer::addDependency(NodeBase& dependent, NodeBase& source, std::function<bool()> changed,
                                      const void* site, std::uint64_t round) {
    // Watching the same source again (an async notifier's refresh runs its build again) adds no edge.
    if (!changed && std::any_of(source.dependents.begin(), source.dependents.end(),
                                [&](const NodeBase::Edge& e) { return e.dependent == &dependent && !e.changed; }))
        return;
    // A selective watch re-made by a later round takes over the edge of an earlier round's (one per watch site and
    // round, so a build that makes several of one kind keeps them all).
    if (site) {
        // Suppose a loop made two edges at one site in round 1. In round 2 its first watch takes
        // over the first edge and stamps it 2, so the second watch passes that one and takes the
        // other.
        for (auto& e : source.dependents) {
            if (e.dependent == &dependent && e.site == site && e.round < round) {
                e.changed = std::move(changed);
                e.round = round;
                return;
            }
        }
    }
    source.dependents.push_back({&dependent, std::move(changed), site, round});
    dependent.dependencies.push_back(&source);
}

// Removes both directions of the edges together and hands the sources to the caller, which decides
// when to check them for disposal. A source listed twice does no harm, as its edges are gone after
// the first pass.
void ProviderContainer::dropDependencies(NodeBase& n, std::vector<NodeBase*>& dropped) {
    dropped = std::move(n.dependencies);
    n.dependencies.clear();
    for (auto* dep : dropped) {
        std::erase_if(dep->dependents, [&](const NodeBase::Edge& e) { return e.dependent == &n; });
    }
}

void ProviderContainer::endScope(NodeBase& n) {
    if (!n.scope || n.scope->ended) return;
    auto scope = n.scope;
    auto ref = n.ref;  // hooks may still use it
    // Marked ended before the hooks run, so a StreamSink used from a hook sends nothing and an
    // onDispose call made there runs its hook directly.
    scope->ended = true;
    scope->links = 0;
    scope->token.cancel();
    auto hooks = std::move(scope->onDispose);
    for (auto& hook : hooks) {
        // Caught one by one, so that a throwing hook does not keep the others from running.
        try {
            hook();
        } catch (...) {
            qWarning().noquote() << "provider" << n.provider.name().c_str()
                                 << "a dispose hook threw:" << fw::describe(std::current_exception());
        }
    }
    auto subscriptions = std::move(scope->subscriptions);
    subscriptions.clear();
    if (!destroying_) scheduleDisposeCheck(n);
}

// Disposal waits for a microtask, and use is tested again there, so a node that is let go and
// watched again in between survives with its value.
void ProviderContainer::scheduleDisposeCheck(NodeBase& n) {
    if (destroying_ || n.fixed || n.isDisposed || n.disposeCheckQueued) return;
    if (n.provider.lifetime() != Lifetime::WhileWatched || n.inUse()) return;
    n.disposeCheckQueued = true;
    std::weak_ptr<NodeBase> weak = n.weak_from_this();
    postMicrotask([weak] {
        auto node = weak.lock();
        if (!node) return;
        node->disposeCheckQueued = false;
        if (!node->isDisposed && !node->inUse() && !node->building) node->container->dispose(*node);
    });
}

void ProviderContainer::dispose(NodeBase& n) {
    Batch batch(*this);
    // Erasing the map entry may drop the last other reference to the node, which is still needed
    // below.
    auto keep = n.shared_from_this();
    endScope(n);
    std::vector<NodeBase*> dropped;
    dropDependencies(n, dropped);
    n.isDisposed = true;
    n.disposed();
    nodes_.erase(&n.provider);
    for (auto* dep : dropped) scheduleDisposeCheck(*dep);
}

void ProviderContainer::invalidateNode(NodeBase& n) {
    if (n.fixed || n.isDisposed) return;
    Batch batch(*this);
    if (n.provider.lifetime() == Lifetime::WhileWatched && !n.inUse()) {
        dispose(n);  // nobody needs a new value
        return;
    }
    // The running work is cancelled right away, although the rebuild may wait until somebody reads
    // the node.
    endScope(n);
    markDirty(n);
}

void ProviderContainer::invalidate(const detail::ProviderBase& p) {
    if (auto it = nodes_.find(&p); it != nodes_.end()) invalidateNode(*it->second);
}

void ProviderContainer::invalidate(const detail::FamilyBase& family) {
    // Collected first because invalidateNode may dispose of a node and erase it from nodes_, which
    // would break the loop over the map.
    std::vector<std::shared_ptr<NodeBase>> members;
    for (auto& [p, node] : nodes_) {
        if (p->family() == &family) members.push_back(node);
    }
    Batch batch(*this);
    for (auto& node : members) invalidateNode(*node);
}

// Repeats until both queues are empty, with rebuilds before listeners, so listeners are called
// after pending refreshes were attempted. A nested call returns at once and leaves its entries to
// the running loop. Each queue is moved to a local first because builds and listeners may add to
// it.
void ProviderContainer::flush() {
    if (flushing_ || destroying_) return;
    flushing_ = true;
    ++depth_;
    for (;;) {
        if (!toRefresh_.empty()) {
            auto nodes = std::move(toRefresh_);
            toRefresh_.clear();
            for (auto& weak : nodes) {
                auto node = weak.lock();
                // A node may be Clean by now because an earlier one in the list pulled it.
                if (!node || node->isDisposed || node->freshness == Freshness::Clean) continue;
                try {
                    ensureFresh(*node);
                } catch (const std::exception& e) {
                    qWarning("provider %s: rebuild failed: %s", node->provider.name().c_str(), e.what());
                }
            }
            continue;
        }
        if (!queued_.empty()) {
            auto listeners = std::move(queued_);
            queued_.clear();
            for (auto& weak : listeners) {
                auto listener = weak.lock();
                if (!listener) continue;
                // Cleared before the call, so a change made by the listener can queue it again.
                listener->queued = false;
                if (listener->closed) continue;
                try {
                    listener->notify();
                } catch (...) {
                    qWarning().noquote() << "provider listener threw:" << fw::describe(std::current_exception());
                }
            }
            continue;
        }
        break;
    }
    --depth_;
    flushing_ = false;
}

}  // namespace fw
