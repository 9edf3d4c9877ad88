#pragma once
// A transport for tests: records every request and answers from a script. A request with no scripted answer
// fails closed (a failure of kind "other") and is counted in unanswered().
#include "app/core/network/transport.h"
#include "framework/async/completer.h"

#include <QList>
#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace fake_api {

// Opens a held answer. Waiters are callbacks, not suspended coroutines: a gate that is never released holds
// no coroutine frame, so nothing is left behind when a test ends with it closed.
class Gate {
public:
    void release() {
        if (released_) return;
        released_ = true;
        auto waiters = std::move(waiters_);
        for (auto& w : waiters) w();
    }
    bool released() const { return released_; }
    // Runs now when already released.
    void onRelease(std::function<void()> f) {
        if (released_) f();
        else waiters_.push_back(std::move(f));
    }

private:
    bool released_ = false;
    std::vector<std::function<void()>> waiters_;
};

struct ScriptedOutcome {
    std::variant<RawResponse, FailureKind> outcome;
    int delayMs = 0;                            // before answering; a cancel ends the wait
    std::shared_ptr<Gate> gate;                 // answer only once released
    bool ignoreCancel = false;                  // answer even when the request's token fired (a late answer)
    QList<std::pair<qint64, qint64>> progress;  // send-progress reports (sent, total) before answering
};

class FakeTransport : public Transport {
public:
    // "*" as path matches any path of that method.
    void script(QByteArray method, QString path, ScriptedOutcome outcome);
    void answer(QByteArray method, QString path, int status, QByteArray body = {},
                HttpHeaders headers = {{"Content-Type", "application/json"}});
    void fail(QByteArray method, QString path, FailureKind kind);
    // An answer given only after the returned gate is released.
    std::shared_ptr<Gate> hold(QByteArray method, QString path, int status, QByteArray body, bool ignoreCancel = false);

    QCoro::Task<RawResponse> send(const HttpRequest& request) override;

    const QList<HttpRequest>& requests() const { return requests_; }
    int unanswered() const { return unanswered_; }
    // How a request with no scripted answer fails ("other" unless set).
    void setUnanswered(FailureKind kind) { unansweredKind_ = kind; }

private:
    struct Route {
        QByteArray method;
        QString path;
        std::deque<ScriptedOutcome> queue;
    };
    std::deque<Route> routes_;
    QList<HttpRequest> requests_;
    int unanswered_ = 0;
    FailureKind unansweredKind_ = FailureKind::other;
};

// A JSON envelope body.
QByteArray envelope(const nlohmann::ordered_json& data,
                    const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());

}  // namespace fake_api
