#pragma once
// Cancellation shared by a group of requests. Tokens can be linked: cancelling a parent (for example the
// token of an account's session epoch) cancels every child made from it.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace fw {

class CancelToken {
    struct State {
        bool cancelled = false;
        std::vector<std::function<void()>> callbacks;
        std::vector<std::weak_ptr<State>> children;
    };

public:
    CancelToken() : state_(std::make_shared<State>()) {}

    bool isCancelled() const { return state_->cancelled; }

    void cancel() const { cancelState(state_); }

    // A new token that is cancelled with this one (at once when this one already is).
    CancelToken child() const {
        CancelToken c;
        if (state_->cancelled) {
            c.state_->cancelled = true;
        } else {
            state_->children.push_back(c.state_);
        }
        return c;
    }

    // Runs the callback once when the token is cancelled (at once when it already is).
    void onCancel(std::function<void()> callback) const {
        if (state_->cancelled) {
            callback();
            return;
        }
        state_->callbacks.push_back(std::move(callback));
    }

    bool operator==(const CancelToken& other) const { return state_ == other.state_; }

private:
    static void cancelState(const std::shared_ptr<State>& s) {
        if (s->cancelled) return;
        s->cancelled = true;
        auto callbacks = std::move(s->callbacks);
        auto children = std::move(s->children);
        for (auto& cb : callbacks) cb();
        for (auto& w : children)
            if (auto c = w.lock()) cancelState(c);
    }
    std::shared_ptr<State> state_;
};

}  // namespace fw
