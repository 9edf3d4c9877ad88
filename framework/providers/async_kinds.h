#pragma once
// Async state holders and streams as providers; both give watchers an AsyncValue<T>.
//
//   class Profile : public fw::AsyncNotifier<User> {            // in the header
//   protected:
//       QCoro::Task<User> build(fw::Ref& ref) override { co_return co_await ref.read(apiProvider)->me(); }
//   public:
//       void rename(QString name) { update([&](User u) { u.name = name; return u; }); }
//   };
//   extern const fw::AsyncNotifierProvider<Profile> profileProvider;
//   const fw::AsyncNotifierProvider<Profile> profileProvider("profileProvider",      // in the .cpp
//       [](fw::Ref&) { return std::make_shared<Profile>(); });
//
//   const fw::StreamProvider<QList<Item>> itemsProvider("itemsProvider",
//       [](fw::Ref& ref, fw::StreamSink<QList<Item>> sink) -> fw::StreamHandle {
//           return ref.watch(storeProvider)->watch([sink](QList<Item> items) { sink.add(std::move(items)); });
//       });                                  // the handle (a DbWatch, a connection) is dropped on rebuild/dispose
#include "framework/async/detach.h"
#include "framework/providers/provider_kinds.h"

#include <concepts>
#include <cstdint>

namespace fw {

template <typename N>
class AsyncNotifierProvider;

namespace detail {
template <typename N>
class AsyncNotifierNode;
}

// A record that carries its server version as a whole number: of two copies the higher version is the newer.
template <typename T>
concept Versioned = std::integral<decltype(T::version)>;

// A state holder whose state is loaded by an async build(ref): loading, then data or error. refresh() builds
// again keeping the data meanwhile (and after a failure); update(fn) replaces the data. A rebuild of the
// provider (what build watched changed, or an invalidate) makes a new notifier that starts from the old data.
// A write (setData, update) wins over the builds already running: their answers are dropped, except that for a
// Versioned type an answer with a higher version than the written data still lands.
template <typename T>
class AsyncNotifier {
public:
    using Data = T;
    using State = AsyncValue<T>;
    enum class Refresh {
        Shown,  // a refresh shows as loading; the newest one lands, its failure as an error that keeps the data
        Quiet,  // a refresh changes nothing until it succeeds; its failure goes to refreshFailed()
    };
    explicit AsyncNotifier(Refresh refresh = Refresh::Shown) : refresh_(refresh) {}
    virtual ~AsyncNotifier() = default;
    AsyncNotifier(const AsyncNotifier&) = delete;
    AsyncNotifier& operator=(const AsyncNotifier&) = delete;

    const AsyncValue<T>& state() const { return state_; }

    // Runs build again; ends when that build ended (its failure shows in the state, not here). Nothing
    // happens once this notifier was replaced or disposed.
    QCoro::Task<void> refresh() {
        auto done = start(refresh_ == Refresh::Quiet);
        if (done) co_await done->wait();
    }

    // Replaces the data with fn(data); nothing without data. Supersedes the builds in flight.
    template <typename F>
    void update(F fn) {
        if (!state_.hasValue()) return;
        write(fn(state_.value()));
    }

    // Publishes a value as data at once, without a loading phase (also while loading or after a failure), and
    // supersedes the builds in flight. Nothing happens once this notifier was replaced or disposed.
    void setData(T value) {
        if (!isCurrent()) return;
        write(std::move(value));
    }

protected:
    // The provider's build: watch what it depends on before its first co_await.
    virtual QCoro::Task<T> build(Ref& ref) = 0;

    void setState(AsyncValue<T> next) {
        FW_ASSERT_UI_THREAD("fw::AsyncNotifier::setState");
        if constexpr (std::equality_comparable<T>) {
            if (state_ == next) return;
        }
        state_ = std::move(next);
        if (changed_) changed_();
    }

    // The Ref of the provider's build that made this notifier.
    Ref& ref() const {
        if (!ref_) throw std::logic_error("an async notifier used its Ref before its provider built it");
        return *ref_;
    }
    bool isCurrent() const { return ref_ && ref_->isCurrent(); }

    // A quiet refresh failed (the state stays as it was).
    virtual void refreshFailed(std::exception_ptr) {}

private:
    template <typename>
    friend class detail::AsyncNotifierNode;

    std::optional<Completer<bool>> start(bool quiet) {
        if (!isCurrent()) return std::nullopt;
        const auto generation = ++generation_;
        // Each run has its own token: a shown refresh supersedes the run before it, whose work is cancelled; a
        // quiet one does not.
        ref_->beginRound(!quiet);
        if (!quiet) {
            latestShown_ = generation;
            setState(state_.hasValue() || state_.hasError() ? state_.reloading() : AsyncValue<T>::loading());
        }
        Completer<bool> done;
        std::optional<QCoro::Task<T>> task;
        try {
            task.emplace(build(*ref_));
        } catch (...) {
            land(generation, quiet, std::nullopt, std::current_exception());
            done.complete(true);
            return done;
        }
        fw::detach(run(std::move(*task), self_.lock(), generation, quiet, done),
                   "[kivora.providers] async notifier build");
        return done;
    }

    void write(T value) {
        writtenOver_ = generation_;
        setState(AsyncValue<T>::data(std::move(value)));
    }

    // A result lands unless a newer one did (or, shown, a newer shown build started) or a write came after its
    // build started (see overtakes); nothing lands once this notifier was replaced or disposed.
    void land(std::uint64_t generation, bool quiet, std::optional<T> v, std::exception_ptr e) {
        if (!isCurrent()) return;
        if (quiet && !v) {
            refreshFailed(e);
            return;
        }
        if (generation <= landed_ || (!quiet && generation != latestShown_)) return;
        if (generation <= writtenOver_ && !overtakes(v)) return;
        landed_ = generation;
        setState(v ? AsyncValue<T>::data(std::move(*v)) : AsyncValue<T>::error(e, state_.valueOrNull()));
    }

    // Whether an answer that a write overtook still lands: only a newer version of a Versioned type.
    bool overtakes(const std::optional<T>& answer) const {
        if constexpr (Versioned<T>) {
            return answer && state_.hasValue() && state_.value().version < answer->version;
        } else {
            return false;
        }
    }

    // Holds the notifier (build is its member coroutine) until the work ends.
    static QCoro::Task<void> run(QCoro::Task<T> task, std::shared_ptr<AsyncNotifier> self, std::uint64_t generation,
                                 bool quiet, Completer<bool> done) {
        std::optional<T> v;
        std::exception_ptr e;
        try {
            v.emplace(co_await std::move(task));
        } catch (...) { e = std::current_exception(); }
        if (self) self->land(generation, quiet, std::move(v), e);
        done.complete(true);
    }

    AsyncValue<T> state_;
    Refresh refresh_;
    std::uint64_t generation_ = 0;
    std::uint64_t latestShown_ = 0;
    std::uint64_t landed_ = 0;
    std::uint64_t writtenOver_ = 0;  // the newest build that had started at the last write
    std::shared_ptr<Ref> ref_;
    std::weak_ptr<AsyncNotifier> self_;
    std::function<void()> changed_;
};

namespace detail {

template <typename N>
class AsyncNotifierNode : public ValueNode<typename N::State> {
    using T = typename N::Data;
    using S = AsyncValue<T>;

public:
    using Build = std::function<std::shared_ptr<N>(Ref&)>;
    AsyncNotifierNode(const ProviderBase& p, Build fn) : ValueNode<S>(p), fn_(std::move(fn)) {}

    bool build() override {
        std::optional<S> previous = this->value;
        this->error = nullptr;
        std::shared_ptr<N> made;
        try {
            made = fn_(*this->ref);
            if (!made) throw std::logic_error(this->provider.name() + " built no notifier");
        } catch (...) {
            notifier.reset();
            this->value = S::error(std::current_exception(), previous ? previous->valueOrNull() : std::nullopt);
            return true;
        }
        attach(made, previous);
        notifier = made;
        made->start(false);
        this->value = made->state();
        return !previous || differs(*previous, *this->value);
    }

    std::shared_ptr<N> notifier;

private:
    void attach(const std::shared_ptr<N>& made, const std::optional<S>& previous) {
        AsyncNotifier<T>& base = *made;
        base.ref_ = this->ref;
        base.self_ = made;
        if (previous) base.state_ = *previous;  // the new notifier goes on from the old data
        std::weak_ptr<Scope> scope = this->scope;
        std::weak_ptr<NodeBase> self = this->weak_from_this();
        N* raw = made.get();
        base.changed_ = [scope, self, raw] {
            auto s = scope.lock();
            auto node = self.lock();
            if (!s || s->ended || !node || node->isDisposed) return;
            auto& me = static_cast<AsyncNotifierNode&>(*node);
            me.value = raw->state();
            if (!node->building) node->container->changed(*node);
        };
    }
    Build fn_;
};

// The notifier object of an AsyncNotifierProvider; watchers rebuild only when the object is replaced.
template <typename N>
class AsyncNotifierOf {
public:
    using Value = std::shared_ptr<N>;
    static constexpr bool selective = true;
    explicit AsyncNotifierOf(const AsyncNotifierProvider<N>& p) : p_(&p) {}
    const ProviderBase& source() const { return *p_; }
    std::shared_ptr<N> get(NodeBase& n) const { return static_cast<AsyncNotifierNode<N>&>(n).notifier; }

private:
    const AsyncNotifierProvider<N>* p_;
};

}  // namespace detail

// Provides the AsyncValue state of an async notifier N (N derives AsyncNotifier<T>); notifier() gives the
// object (null while its factory failed).
template <typename N>
class AsyncNotifierProvider : public detail::ProviderBase,
                              public detail::Selectable<AsyncNotifierProvider<N>, typename N::State> {
public:
    using State = typename N::State;
    using Value = State;
    using Build = std::function<std::shared_ptr<N>(Ref&)>;
    static constexpr bool selective = false;

    AsyncNotifierProvider(std::string name, Build build, Lifetime lifetime = Lifetime::Kept)
        : ProviderBase(std::move(name), lifetime), build_(std::move(build)) {}

    const ProviderBase& source() const { return *this; }
    State get(detail::NodeBase& n) const { return static_cast<detail::ValueNode<State>&>(n).get(); }
    detail::AsyncNotifierOf<N> notifier() const { return detail::AsyncNotifierOf<N>(*this); }

    Override overrideWith(Build build) const {
        return {this, [build](const ProviderBase& p) { return makeNode(p, build); }};
    }

    static std::shared_ptr<detail::NodeBase> makeNode(const ProviderBase& p, Build build) {
        return std::make_shared<detail::AsyncNotifierNode<N>>(p, std::move(build));
    }
    std::shared_ptr<detail::NodeBase> createNode() const override { return makeNode(*this, build_); }

private:
    Build build_;
};

// Async notifiers made on demand per key (see Family in provider_kinds.h): the build gets the key.
template <typename K, typename N>
using AsyncNotifierFamily =
    detail::Family<K, AsyncNotifierProvider<N>, std::function<std::shared_ptr<N>(Ref&, const K&)>>;

// What a stream's build hands back: whatever keeps its subscription open (a DbWatch, a connection holder).
// Dropped when the build ends (rebuild or dispose), which ends the subscription.
using StreamHandle = std::shared_ptr<void>;

namespace detail {
template <typename T>
class StreamNode;
}

// Where a stream's build sends its values; after the build ended, sending does nothing. Copyable.
template <typename T>
class StreamSink {
public:
    // The next value: the state becomes data.
    void add(T value) const { send(AsyncValue<T>::data(std::move(value))); }
    // A failure of the stream: the state becomes an error that keeps the last data.
    void addError(std::exception_ptr error) const {
        auto node = live();
        if (!node) return;
        send(AsyncValue<T>::error(std::move(error), node->value ? node->value->valueOrNull() : std::nullopt));
    }
    bool isActive() const { return live() != nullptr; }

private:
    template <typename>
    friend class detail::StreamNode;
    StreamSink(std::weak_ptr<detail::NodeBase> node, std::weak_ptr<detail::Scope> scope)
        : node_(std::move(node)), scope_(std::move(scope)) {}

    std::shared_ptr<detail::StreamNode<T>> live() const {
        auto s = scope_.lock();
        auto n = node_.lock();
        if (!s || s->ended || !n || n->isDisposed) return nullptr;
        return std::static_pointer_cast<detail::StreamNode<T>>(n);
    }
    void send(AsyncValue<T> next) const {
        FW_ASSERT_UI_THREAD("fw::StreamSink");
        auto node = live();
        if (!node) return;
        const bool changed = !node->value || detail::differs(*node->value, next);
        node->value = std::move(next);
        if (changed && !node->building) node->container->changed(*node);
    }

    std::weak_ptr<detail::NodeBase> node_;
    std::weak_ptr<detail::Scope> scope_;
};

namespace detail {

template <typename T>
class StreamNode : public ValueNode<AsyncValue<T>> {
public:
    using Build = std::function<StreamHandle(Ref&, StreamSink<T>)>;
    StreamNode(const ProviderBase& p, Build fn) : ValueNode<AsyncValue<T>>(p), fn_(std::move(fn)) {}

    bool build() override {
        std::optional<AsyncValue<T>> previous = this->value;
        // A new subscription: loading, showing the last data until its first value.
        this->value = previous ? previous->reloading() : AsyncValue<T>::loading();
        try {
            StreamHandle handle = fn_(*this->ref, StreamSink<T>(this->weak_from_this(), this->scope));
            if (handle) this->scope->onDispose.push_back([handle]() mutable { handle.reset(); });
        } catch (...) { this->value = AsyncValue<T>::error(std::current_exception(), this->value->valueOrNull()); }
        return !previous || differs(*previous, *this->value);
    }

private:
    Build fn_;
};

}  // namespace detail

// Values pushed by a subscription its build opens; watchers see loading until the first value.
template <typename T>
class StreamProvider : public detail::ProviderBase, public detail::Selectable<StreamProvider<T>, AsyncValue<T>> {
public:
    using Value = AsyncValue<T>;
    using Build = std::function<StreamHandle(Ref&, StreamSink<T>)>;
    static constexpr bool selective = false;

    StreamProvider(std::string name, Build build, Lifetime lifetime = Lifetime::WhileWatched)
        : ProviderBase(std::move(name), lifetime), build_(std::move(build)) {}

    const ProviderBase& source() const { return *this; }
    AsyncValue<T> get(detail::NodeBase& n) const { return static_cast<detail::ValueNode<AsyncValue<T>>&>(n).get(); }

    Override overrideWith(Build build) const {
        return {this, [build](const ProviderBase& p) { return makeNode(p, build); }};
    }

    static std::shared_ptr<detail::NodeBase> makeNode(const ProviderBase& p, Build build) {
        return std::make_shared<detail::StreamNode<T>>(p, std::move(build));
    }
    std::shared_ptr<detail::NodeBase> createNode() const override { return makeNode(*this, build_); }

private:
    Build build_;
};

}  // namespace fw
