/*
 * Answers requests from in-memory queues instead of a network. The scripting calls all end in
 * script(), which appends an outcome to the queue kept for its method and path. send() records the
 * request, takes the first usable outcome and either returns its response or throws its failure,
 * after waiting on a gate or a timer if the outcome has one. An outcome is used up once taken, so
 * a test scripts as many as it expects requests.
 */
#include "tests/support/fake_api/fake_transport.h"

#include <QTimer>

namespace fake_api {

void FakeTransport::script(QByteArray method, QString path, ScriptedOutcome outcome) {
    for (auto& r : routes_) {
        if (r.method == method && r.path == path) {
            r.queue.push_back(std::move(outcome));
            return;
        }
    }
    routes_.push_back(Route{std::move(method), std::move(path), {}});
    routes_.back().queue.push_back(std::move(outcome));
}

void FakeTransport::answer(QByteArray method, QString path, int status, QByteArray body, HttpHeaders headers) {
    script(std::move(method), std::move(path),
           ScriptedOutcome{RawResponse{status, std::move(headers), std::move(body)}});
}

void FakeTransport::fail(QByteArray method, QString path, FailureKind kind) {
    script(std::move(method), std::move(path), ScriptedOutcome{kind});
}

std::shared_ptr<Gate> FakeTransport::hold(QByteArray method, QString path, int status, QByteArray body,
                                          bool ignoreCancel) {
    auto gate = std::make_shared<Gate>();
    ScriptedOutcome o{RawResponse{status, {{"Content-Type", "application/json"}}, std::move(body)}};
    o.gate = gate;
    o.ignoreCancel = ignoreCancel;
    script(std::move(method), std::move(path), std::move(o));
    return gate;
}

QCoro::Task<RawResponse> FakeTransport::send(const HttpRequest& request) {
    requests_.append(request);
    // The copy lives in the coroutine frame: the parameter is a reference, and the caller's object
    // may be gone once the co_await below has suspended.
    HttpRequest req = request;
    std::optional<ScriptedOutcome> found;
    // Routes are tried in the order they were first scripted, and one with an empty queue is
    // passed over. A "*" scripted before an exact path therefore wins until its answers run out.
    for (auto& r : routes_) {
        if (r.method == req.method && (r.path == req.path || r.path == QLatin1String("*")) && !r.queue.empty()) {
            found = std::move(r.queue.front());
            r.queue.pop_front();
            break;
        }
    }
    if (!found) {
        ++unanswered_;
        throw TransportFailure(unansweredKind_, req, QStringLiteral("no answer scripted"));
    }
    ScriptedOutcome o = std::move(*found);

    // Wait for the gate or the delay; a cancel (unless ignored) ends the wait as a cancellation.
    if (o.gate || o.delayMs > 0) {
        fw::Completer<bool> done;
        if (o.gate) {
            o.gate->onRelease([done]() mutable { done.complete(true); });
        } else {
            QTimer::singleShot(o.delayMs, [done]() mutable { done.complete(true); });
        }
        // Declared outside the if so that the registration stays in scope while the co_await is
        // suspended.
        fw::CancelToken::Registration onCancel;
        if (req.cancelToken && !o.ignoreCancel)
            onCancel = req.cancelToken->onCancel([done]() mutable { done.complete(false); });
        bool opened = co_await done.wait();
        if (!opened) throw TransportFailure(FailureKind::cancelled, req);
    } else if (req.cancelToken && req.cancelToken->isCancelled() && !o.ignoreCancel) {
        throw TransportFailure(FailureKind::cancelled, req);
    }
    // Progress is also reported before a scripted failure, but not after a cancelled wait, which
    // has already thrown.
    if (req.onSendProgress)
        for (auto [sent, total] : o.progress) req.onSendProgress(sent, total);
    if (auto* kind = std::get_if<FailureKind>(&o.outcome)) throw TransportFailure(*kind, req);
    co_return std::get<RawResponse>(o.outcome);
}

QByteArray envelope(const nlohmann::ordered_json& data, const nlohmann::ordered_json& extra) {
    nlohmann::ordered_json body = {{"success", true}, {"data", data}};
    for (const auto& [k, v] : extra.items()) body[k] = v;
    return QByteArray::fromStdString(body.dump());
}

}  // namespace fake_api
