#pragma once
// A one-shot result that coroutines can await: complete() or fail() once; every waiter resumes on a later
// turn of the event loop with the value or the exception.
//
// Whoever keeps a Completer that others wait on ends it when it goes away (the router and the sheet host fail or
// complete what is still pending in their destructors): a wait nobody ends keeps its coroutine frame, and all the
// frame holds, for the rest of the process. A camera, scanner or dialog that hands out waits does the same.
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>
#include <exception>
#include <memory>
#include <optional>

namespace fw {

class CompletionSignal : public QObject {
    Q_OBJECT
signals:
    void done();
};

template <typename T>
class Completer {
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        bool finished = false;
        CompletionSignal signal;
    };

public:
    Completer() : state_(std::make_shared<State>()) {}

    bool isCompleted() const { return state_->finished; }

    void complete(T value) {
        if (state_->finished) return;
        state_->value.emplace(std::move(value));
        finish();
    }
    void fail(std::exception_ptr error) {
        if (state_->finished) return;
        state_->error = std::move(error);
        finish();
    }

    QCoro::Task<T> wait() const {
        auto state = state_;
        if (!state->finished) co_await qCoro(&state->signal, &CompletionSignal::done);
        if (state->error) std::rethrow_exception(state->error);
        co_return *state->value;
    }

private:
    void finish() {
        state_->finished = true;
        auto state = state_;
        QMetaObject::invokeMethod(
            &state->signal, [state] { emit state->signal.done(); }, Qt::QueuedConnection);
    }
    std::shared_ptr<State> state_;
};

}  // namespace fw
