#pragma once
// Cancellation shared by a group of requests. Tokens can be linked: cancelling a parent (for example the
// token of an account's session epoch) cancels every child made from it. A long-lived token holds nothing
// for work that ended: callbacks unregister when their registration goes, linked tokens are held weakly
// and dropped once nobody keeps them.
#include <QObject>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fw {

class CancelToken {
    struct State {
        bool cancelled = false;
        std::uint64_t nextId = 0;
        std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
        std::vector<std::weak_ptr<State>> children;
        std::size_t pruneAt = kMinPrune;
    };
    static constexpr std::size_t kMinPrune = 8;

public:
    // A callback's registration: the callback is dropped when this goes (or on release()). Move-only.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept
            : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
        Registration& operator=(Registration&& other) noexcept {
            if (this != &other) {
                release();
                state_ = std::move(other.state_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { release(); }

        void release() {
            auto s = state_.lock();
            state_.reset();
            if (!s || s->cancelled) return;
            std::erase_if(s->callbacks, [id = id_](const auto& entry) { return entry.first == id; });
        }

    private:
        friend class CancelToken;
        Registration(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
        std::weak_ptr<State> state_;
        std::uint64_t id_ = 0;
    };

    CancelToken() : state_(std::make_shared<State>()) {}

    bool isCancelled() const { return state_->cancelled; }

    void cancel() const { cancelState(state_); }

    // A new token that is cancelled with this one (at once when this one already is).
    CancelToken child() const {
        CancelToken c;
        link(c);
        return c;
    }

    // Cancels other with this token (at once when this one already is); held only while other's holders keep it.
    void link(const CancelToken& other) const {
        if (state_->cancelled) {
            other.cancel();
            return;
        }
        if (other.state_ == state_) return;
        auto& children = state_->children;
        for (const auto& w : children)
            if (!w.owner_before(other.state_) && !other.state_.owner_before(w)) return;
        if (children.size() >= state_->pruneAt) {
            std::erase_if(children, [](const auto& w) { return w.expired(); });
            state_->pruneAt = std::max(kMinPrune, children.size() * 2);
        }
        children.push_back(other.state_);
    }

    // Runs the callback once when the token is cancelled (at once when it already is), as long as the
    // registration is kept.
    [[nodiscard]] Registration onCancel(std::function<void()> callback) const {
        if (state_->cancelled) {
            callback();
            return {};
        }
        const auto id = ++state_->nextId;
        state_->callbacks.emplace_back(id, std::move(callback));
        return Registration(state_, id);
    }

    // How many callbacks and linked tokens this token holds (expired links not pruned yet count too).
    std::size_t attachedCount() const { return state_->callbacks.size() + state_->children.size(); }

    bool operator==(const CancelToken& other) const { return state_ == other.state_; }

private:
    static void cancelState(const std::shared_ptr<State>& s) {
        if (s->cancelled) return;
        s->cancelled = true;
        auto callbacks = std::move(s->callbacks);
        auto children = std::move(s->children);
        s->callbacks.clear();
        s->children.clear();
        for (auto& [id, cb] : callbacks) cb();
        for (auto& w : children)
            if (auto c = w.lock()) cancelState(c);
    }
    std::shared_ptr<State> state_;
};

}  // namespace fw
