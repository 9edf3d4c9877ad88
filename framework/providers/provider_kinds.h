#pragma once
// The provider kinds (plain, async, notifier), their families and selections, over the untyped core.
#include "framework/async/completer.h"
#include "framework/async/detach.h"
#include "framework/async/main_thread.h"
#include "framework/providers/async_value.h"
#include "framework/providers/container.h"

#include <QMetaEnum>
#include <QString>
#include <map>
#include <type_traits>
#include <typeinfo>

namespace fw {

template <typename T>
class Provider;
template <typename N>
class NotifierProvider;

namespace detail {

template <typename N>
class NotifierNode;

// A way to read P's value from its node, kept by listeners and selective edges.
template <typename P>
auto getterOf(const P& p) {
    if constexpr (std::is_base_of_v<ProviderBase, P>) {
        const P* provider = &p;
        return [provider](NodeBase& n) -> typename P::Value { return provider->get(n); };
    } else {
        return [p](NodeBase& n) -> typename P::Value { return p.get(n); };
    }
}

template <typename V>
struct Listener : ListenerBase {
    std::function<V(NodeBase&)> get;
    bool selective = false;
    std::optional<V> last;
    std::function<void(const std::optional<V>&, const V&)> onChange;
    std::function<void(std::exception_ptr)> onError;

    void notify() override {
        auto n = node.lock();
        if (!n || n->isDisposed) return;
        n->container->ensureFresh(*n);
        std::optional<V> next;
        try {
            next.emplace(get(*n));
        } catch (...) {
            last.reset();
            if (onError) onError(std::current_exception());
            return;
        }
        if (selective && last && !differs(*last, *next)) return;
        auto previous = std::exchange(last, next);
        onChange(previous, *next);
    }
};

// A part of a provider's value; watchers and listeners hear of it only when the part changes (by ==).
template <typename P, typename R>
class Selected {
public:
    using Value = R;
    static constexpr bool selective = true;
    Selected(const P& p, std::function<R(const typename P::Value&)> fn) : p_(&p), fn_(std::move(fn)) {}
    const ProviderBase& source() const { return p_->source(); }
    R get(NodeBase& n) const { return fn_(p_->get(n)); }

private:
    const P* p_;
    std::function<R(const typename P::Value&)> fn_;
};

template <typename Self, typename V>
class Selectable {
public:
    template <typename F>
    auto select(F fn) const {
        using R = std::decay_t<std::invoke_result_t<F&, const V&>>;
        return Selected<Self, R>(static_cast<const Self&>(*this), std::function<R(const V&)>(std::move(fn)));
    }
};

template <typename T>
class SyncNode : public ValueNode<T> {
public:
    SyncNode(const ProviderBase& p, std::function<T(Ref&)> fn) : ValueNode<T>(p), fn_(std::move(fn)) {}

    bool build() override {
        std::optional<T> previous = std::move(this->value);
        const bool hadError = this->error != nullptr;
        this->value.reset();
        this->error = nullptr;
        try {
            this->value.emplace(fn_(*this->ref));
        } catch (...) { this->error = std::current_exception(); }
        if (this->error || hadError || !previous) return true;
        return differs(*previous, *this->value);
    }

private:
    std::function<T(Ref&)> fn_;
};

template <typename T>
bool differs(const AsyncValue<T>& a, const AsyncValue<T>& b) {
    if (a.isLoading() != b.isLoading() || a.error() != b.error() || a.hasValue() != b.hasValue()) return true;
    return a.hasValue() && differs(a.value(), b.value());
}

template <typename T>
class AsyncNode : public ValueNode<AsyncValue<T>> {
public:
    using Build = std::function<QCoro::Task<T>(Ref&)>;
    AsyncNode(const ProviderBase& p, Build fn)
        : ValueNode<AsyncValue<T>>(p), fn_(std::make_shared<const Build>(std::move(fn))) {}

    bool build() override {
        std::optional<AsyncValue<T>> previous = this->value;
        this->value = previous ? previous->reloading() : AsyncValue<T>::loading();
        // Waiters of a superseded build get the result of the build that replaced it.
        if (!pending_ || pending_->isCompleted()) pending_.emplace();
        try {
            fw::detach(run((*fn_)(*this->ref), this->weak_from_this(), this->scope, this->ref, fn_),
                       "[kivora.providers] async build");
        } catch (...) { settle(std::nullopt, std::current_exception()); }
        return !previous || differs(*previous, *this->value);
    }

    Completer<T> pending() const { return *pending_; }

    void disposed() override {
        if (pending_ && !pending_->isCompleted())
            pending_->fail(std::make_exception_ptr(std::runtime_error(this->provider.name() + " was disposed")));
    }

private:
    void settle(std::optional<T> v, std::exception_ptr e) {
        if (v) {
            this->value = AsyncValue<T>::data(*v);
            pending_->complete(std::move(*v));
        } else {
            this->value = AsyncValue<T>::error(e, this->value ? this->value->valueOrNull() : std::nullopt);
            pending_->fail(e);
        }
        if (!this->building) this->container->changed(*this);
    }

    // Holds the build's Ref and the build function (a lambda coroutine reads its captures from it) while the
    // work runs, also past a dispose; drops the result of a build that is no longer current.
    static QCoro::Task<void> run(QCoro::Task<T> task, std::weak_ptr<NodeBase> node, std::shared_ptr<Scope> scope,
                                 std::shared_ptr<Ref> ref, std::shared_ptr<const Build> fn) {
        std::optional<T> v;
        std::exception_ptr e;
        try {
            v.emplace(co_await std::move(task));
        } catch (...) { e = std::current_exception(); }
        auto n = node.lock();
        if (!n || scope->ended || n->isDisposed) co_return;
        static_cast<AsyncNode&>(*n).settle(std::move(v), e);
        (void)ref;
        (void)fn;
    }

    std::shared_ptr<const Build> fn_;
    std::optional<Completer<T>> pending_;
};

}  // namespace detail

// A value or a service (services travel as std::shared_ptr).
template <typename T>
class Provider : public detail::ProviderBase, public detail::Selectable<Provider<T>, T> {
public:
    using Value = T;
    using Build = std::function<T(Ref&)>;
    static constexpr bool selective = false;

    Provider(std::string name, Build build, Lifetime lifetime = Lifetime::Kept)
        : ProviderBase(std::move(name), lifetime), build_(std::move(build)) {}

    // A provider the boot (or a test) must supply.
    static Provider mustOverride(std::string name) {
        return Provider(name, [name](Ref&) -> T { throw MustOverrideError(name); });
    }

    const ProviderBase& source() const { return *this; }
    T get(detail::NodeBase& n) const { return static_cast<detail::ValueNode<T>&>(n).get(); }

    // A plain value the container never builds again nor disposes.
    Override overrideWithValue(T value) const {
        return {this, [value](const ProviderBase& p) {
                    auto node = makeNode(p, [value](Ref&) { return value; });
                    node->fixed = true;
                    return node;
                }};
    }
    Override overrideWith(Build build) const {
        return {this, [build](const ProviderBase& p) { return makeNode(p, build); }};
    }

    static std::shared_ptr<detail::NodeBase> makeNode(const ProviderBase& p, Build build) {
        return std::make_shared<detail::SyncNode<T>>(p, std::move(build));
    }
    std::shared_ptr<detail::NodeBase> createNode() const override { return makeNode(*this, build_); }

private:
    Build build_;
};

// A value fetched by a coroutine; watchers see AsyncValue<T>.
template <typename T>
class AsyncProvider : public detail::ProviderBase, public detail::Selectable<AsyncProvider<T>, AsyncValue<T>> {
public:
    using Value = AsyncValue<T>;
    using Build = std::function<QCoro::Task<T>(Ref&)>;
    static constexpr bool selective = false;

    AsyncProvider(std::string name, Build build, Lifetime lifetime = Lifetime::Kept)
        : ProviderBase(std::move(name), lifetime), build_(std::move(build)) {}

    static AsyncProvider mustOverride(std::string name) {
        return AsyncProvider(name, [name](Ref&) -> QCoro::Task<T> { throw MustOverrideError(name); });
    }

    const ProviderBase& source() const { return *this; }
    AsyncValue<T> get(detail::NodeBase& n) const { return static_cast<detail::ValueNode<AsyncValue<T>>&>(n).get(); }

    Override overrideWithValue(T value) const {
        return {this, [value](const ProviderBase& p) {
                    auto node = makeNode(p, [value](Ref&) { return ready(value); });
                    node->fixed = true;
                    return node;
                }};
    }
    Override overrideWith(Build build) const {
        return {this, [build](const ProviderBase& p) { return makeNode(p, build); }};
    }

    static std::shared_ptr<detail::NodeBase> makeNode(const ProviderBase& p, Build build) {
        return std::make_shared<detail::AsyncNode<T>>(p, std::move(build));
    }
    std::shared_ptr<detail::NodeBase> createNode() const override { return makeNode(*this, build_); }

private:
    static QCoro::Task<T> ready(T value) { co_return value; }
    Build build_;
};

// A state holder: watchers see the state; setState notifies them when the state changed (by == when the
// state has one). The provider that built it hands it its Ref.
template <typename S>
class Notifier {
public:
    using State = S;
    explicit Notifier(S initial = S{}) : state_(std::move(initial)) {}
    virtual ~Notifier() = default;
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    const S& state() const { return state_; }

    void setState(S next) {
        FW_ASSERT_UI_THREAD("fw::Notifier::setState");
        if constexpr (std::equality_comparable<S>) {
            if (state_ == next) return;
        }
        state_ = std::move(next);
        if (changed_) changed_();
    }

protected:
    // The Ref of the build that made this notifier.
    Ref& ref() const {
        if (!ref_) throw std::logic_error("a notifier used its Ref before its provider built it");
        return *ref_;
    }

private:
    template <typename>
    friend class detail::NotifierNode;
    S state_;
    std::shared_ptr<Ref> ref_;
    std::function<void()> changed_;
};

namespace detail {

template <typename N>
class NotifierNode : public ValueNode<typename N::State> {
    using S = typename N::State;

public:
    using Build = std::function<std::shared_ptr<N>(Ref&)>;
    NotifierNode(const ProviderBase& p, Build fn) : ValueNode<S>(p), fn_(std::move(fn)) {}

    bool build() override {
        std::optional<S> previous = std::move(this->value);
        const bool hadError = this->error != nullptr;
        this->value.reset();
        this->error = nullptr;
        try {
            auto made = fn_(*this->ref);
            if (!made) throw std::logic_error(this->provider.name() + " built no notifier");
            attach(*made);
            notifier = std::move(made);
            this->value.emplace(notifier->state());
        } catch (...) {
            this->error = std::current_exception();
            notifier.reset();
        }
        if (this->error || hadError || !previous) return true;
        return differs(*previous, *this->value);
    }

    std::shared_ptr<N> notifier;

private:
    void attach(N& made) {
        Notifier<S>& base = made;
        base.ref_ = this->ref;
        std::weak_ptr<Scope> scope = this->scope;
        std::weak_ptr<NodeBase> self = this->weak_from_this();
        N* raw = &made;
        // A notifier replaced by a rebuild no longer reaches the node.
        base.changed_ = [scope, self, raw] {
            auto s = scope.lock();
            auto node = self.lock();
            if (!s || s->ended || !node || node->isDisposed) return;
            auto& me = static_cast<NotifierNode&>(*node);
            me.value.emplace(raw->state());
            node->container->changed(*node);
        };
    }
    Build fn_;
};

// The notifier object of a NotifierProvider; watchers rebuild only when the object is replaced.
template <typename N>
class NotifierOf {
public:
    using Value = std::shared_ptr<N>;
    static constexpr bool selective = true;
    explicit NotifierOf(const NotifierProvider<N>& p) : p_(&p) {}
    const ProviderBase& source() const { return *p_; }
    std::shared_ptr<N> get(NodeBase& n) const {
        auto& node = static_cast<NotifierNode<N>&>(n);
        node.get();  // rethrows a failed build
        return node.notifier;
    }

private:
    const NotifierProvider<N>* p_;
};

}  // namespace detail

// Provides the state of a notifier N (N derives Notifier<State>); notifier() gives the object itself.
template <typename N>
class NotifierProvider : public detail::ProviderBase,
                         public detail::Selectable<NotifierProvider<N>, typename N::State> {
public:
    using State = typename N::State;
    using Value = State;
    using Build = std::function<std::shared_ptr<N>(Ref&)>;
    static constexpr bool selective = false;

    NotifierProvider(std::string name, Build build, Lifetime lifetime = Lifetime::Kept)
        : ProviderBase(std::move(name), lifetime), build_(std::move(build)) {}

    const ProviderBase& source() const { return *this; }
    State get(detail::NodeBase& n) const { return static_cast<detail::ValueNode<State>&>(n).get(); }
    detail::NotifierOf<N> notifier() const { return detail::NotifierOf<N>(*this); }

    Override overrideWithValue(std::shared_ptr<N> notifier) const {
        return {this, [notifier](const ProviderBase& p) {
                    auto node = makeNode(p, [notifier](Ref&) { return notifier; });
                    node->fixed = true;
                    return node;
                }};
    }
    Override overrideWith(Build build) const {
        return {this, [build](const ProviderBase& p) { return makeNode(p, build); }};
    }

    static std::shared_ptr<detail::NodeBase> makeNode(const ProviderBase& p, Build build) {
        return std::make_shared<detail::NotifierNode<N>>(p, std::move(build));
    }
    std::shared_ptr<detail::NodeBase> createNode() const override { return makeNode(*this, build_); }

private:
    Build build_;
};

namespace detail {

// A key as text has one: a struct key says it by a keyText() member.
template <typename K>
concept TextKey = std::is_same_v<K, QString> || std::is_convertible_v<K, std::string> || std::is_arithmetic_v<K> ||
    std::is_enum_v<K> || requires(const K& k) {
    QString(k.keyText());
};

// A key as the member's name and the refresh table's id show it: an enum by its name where it has one.
template <typename K>
std::string keyText(const K& key) {
    if constexpr (std::is_same_v<K, QString>) {
        return key.toStdString();
    } else if constexpr (std::is_convertible_v<K, std::string>) {
        return std::string(key);
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (QtPrivate::IsQEnumHelper<K>::Value) {
            if (const char* name = QMetaEnum::fromType<K>().valueToKey(int(key))) return name;
        }
        return std::to_string(std::underlying_type_t<K>(key));
    } else if constexpr (requires { QString(key.keyText()); }) {
        return QString(key.keyText()).toStdString();
    } else {
        return "?";
    }
}

// Providers made on demand per key; each member is built by build(ref, key). A member goes once no container
// has a node of it any more (a WhileWatched member when nothing watches it), so do not hold on to a member:
// ask the family again. The key a build gets lives in its build function, which a running build keeps.
template <typename K, typename P, typename Fn>
class Family : public FamilyBase {
    struct Member : P {
        Member(const Family& family, const K& k)
            : P(
                  family.name() + "(" + keyText(k) + ")",
                  [build = family.build_, k](Ref& ref) { return build(ref, k); }, family.lifetime_),
              key(k),
              family_(family) {}
        void nodeCreated() const override { ++nodes_; }
        void nodeDestroyed() const override {
            if (--nodes_ == 0) family_.release(key);  // destroys this member
        }
        K key;

    private:
        const Family& family_;
        mutable int nodes_ = 0;
    };

public:
    using Key = K;
    Family(std::string name, Fn build, Lifetime lifetime = Lifetime::Kept)
        : FamilyBase(std::move(name)), build_(std::move(build)), lifetime_(lifetime) {}

    const P& operator()(const K& key) const {
        auto it = members_.find(key);
        if (it == members_.end()) {
            auto member = std::make_unique<Member>(*this, key);
            member->setFamily(this);
            it = members_.emplace(key, std::move(member)).first;
        }
        return *it->second;
    }

    // The member of key if there is one; never makes it (for exists and invalidate).
    const P* find(const K& key) const {
        auto it = members_.find(key);
        return it == members_.end() ? nullptr : it->second.get();
    }
    // The keys of the members there are now.
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(members_.size());
        for (const auto& [key, member] : members_) out.push_back(key);
        return out;
    }

    // Replaces how every member is built.
    Override overrideWith(Fn build) const {
        return {this, [build](const ProviderBase& p) {
                    K key = static_cast<const Member&>(p).key;
                    return P::makeNode(p, [build, key](Ref& ref) { return build(ref, key); });
                }};
    }

private:
    void release(const K& key) const {
        auto it = members_.find(key);
        if (it == members_.end()) return;
        auto member = std::move(it->second);  // erase first: key belongs to the member
        members_.erase(it);
    }

    Fn build_;
    Lifetime lifetime_;
    mutable std::map<K, std::unique_ptr<Member>> members_;
};

}  // namespace detail

template <typename K, typename T>
using ProviderFamily = detail::Family<K, Provider<T>, std::function<T(Ref&, const K&)>>;
template <typename K, typename T>
using AsyncFamily = detail::Family<K, AsyncProvider<T>, std::function<QCoro::Task<T>(Ref&, const K&)>>;
template <typename K, typename N>
using NotifierFamily = detail::Family<K, NotifierProvider<N>, std::function<std::shared_ptr<N>(Ref&, const K&)>>;

// --- Template members of Ref and ProviderContainer

template <Watchable P>
typename P::Value ProviderContainer::read(const P& p) {
    auto node = nodeFor(p.source());
    {
        Batch batch(*this);
        ensureFresh(*node);
    }
    scheduleDisposeCheck(*node);
    return p.get(*node);
}

template <Watchable P, typename F>
Subscription ProviderContainer::listen(const P& p, F onChange, bool fireImmediately,
                                       std::function<void(std::exception_ptr)> onError) {
    using V = typename P::Value;
    auto node = nodeFor(p.source());
    {
        Batch batch(*this);
        ensureFresh(*node);
    }
    auto listener = std::make_shared<detail::Listener<V>>();
    listener->node = node;
    listener->get = detail::getterOf(p);
    listener->selective = P::selective;
    listener->onChange = std::function<void(const std::optional<V>&, const V&)>(std::move(onChange));
    listener->onError = std::move(onError);
    std::exception_ptr error;
    try {
        listener->last.emplace(listener->get(*node));
    } catch (...) {  // the node keeps its error; an immediate call hands it to onError like a failed rebuild
        error = std::current_exception();
    }
    node->listeners.push_back(listener);
    if (fireImmediately) {
        if (listener->last) listener->onChange(std::nullopt, *listener->last);
        else if (error && listener->onError) listener->onError(error);
    }
    return Subscription(node, listener);
}

template <typename T>
QCoro::Task<T> ProviderContainer::future(const AsyncProvider<T>& p) {
    auto hold = listen(p, [](const auto&, const auto&) {});  // keeps it alive while we wait
    auto node = std::static_pointer_cast<detail::AsyncNode<T>>(nodeFor(p));
    const AsyncValue<T>& now = *node->value;
    if (!now.isLoading()) {
        if (now.hasError()) std::rethrow_exception(now.error());
        co_return now.value();
    }
    auto pending = node->pending();
    node.reset();
    co_return co_await pending.wait();
}

template <Watchable P>
typename P::Value ProviderContainer::refresh(const P& p) {
    invalidate(p.source());
    return read(p);
}

template <Watchable P>
typename P::Value Ref::watch(const P& p) {
    using V = typename P::Value;
    auto self = currentNode();
    auto& c = *container_;
    ProviderContainer::Batch batch(c);
    auto source = c.nodeFor(p.source());
    if (source == self) throw std::logic_error(name_ + " depends on itself");
    c.ensureFresh(*source);
    std::function<bool()> changed;
    if constexpr (P::selective) {
        auto get = detail::getterOf(p);
        std::optional<V> last;
        try {
            last.emplace(get(*source));
        } catch (...) {  // none yet: the next value counts as a change; p.get below throws the error to the build
        }
        detail::NodeBase* raw = source.get();
        changed = [get, last, raw]() mutable {
            std::optional<V> now;
            try {
                now.emplace(get(*raw));
            } catch (...) {
                last.reset();
                return true;
            }
            const bool differs = !last || detail::differs(*last, *now);
            last = std::move(now);
            return differs;
        };
    }
    c.addDependency(*self, *source, std::move(changed), P::selective ? &typeid(P) : nullptr, round_);
    return p.get(*source);
}

template <Watchable P>
typename P::Value Ref::read(const P& p) {
    return container().read(p);
}

template <Watchable P>
std::function<typename P::Value()> Ref::reader(const P& p, typename P::Value whenGone) const {
    // A member can go while the getter is kept; ask the family in the getter instead.
    if (p.source().family()) throw std::logic_error(name_ + ": a reader of a family member");
    std::weak_ptr<detail::Scope> scope = scope_;
    ProviderContainer* c = container_;
    auto read = [c, get = detail::getterOf(p), source = &p.source()] {
        auto node = c->nodeFor(*source);
        {
            ProviderContainer::Batch batch(*c);
            c->ensureFresh(*node);
        }
        c->scheduleDisposeCheck(*node);
        return get(*node);
    };
    return [scope, read, whenGone]() -> typename P::Value {
        auto s = scope.lock();
        if (!s || s->ended) return whenGone;
        return read();
    };
}

template <Watchable P, typename F>
void Ref::listen(const P& p, F onChange, bool fireImmediately, std::function<void(std::exception_ptr)> onError) {
    currentNode();
    scope_->subscriptions.push_back(container_->listen(p, std::move(onChange), fireImmediately, std::move(onError)));
}

template <typename T>
QCoro::Task<T> Ref::future(const AsyncProvider<T>& p) {
    auto self = currentNode();
    auto& c = *container_;
    auto source = c.nodeFor(p);
    c.ensureFresh(*source);
    detail::NodeBase* raw = source.get();
    // Only a new build of p (not its result) rebuilds the waiting provider.
    c.addDependency(
        *self, *source,
        [raw, seen = raw->builds]() mutable {
            const bool rebuilt = raw->builds != seen;
            seen = raw->builds;
            return rebuilt;
        },
        &typeid(AsyncProvider<T>), round_);
    return c.future(p);
}

template <Watchable P>
typename P::Value Ref::refresh(const P& p) {
    return container().refresh(p);
}

}  // namespace fw
