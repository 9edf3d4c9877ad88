/*
 * Carries method calls and replies between the two ends of a channel as queued calls on the event
 * loop. invokeMethod checks and normalizes the arguments, then queues receive on the peer; receive
 * gives the handler a ReplyHandle, and its answer is queued back to the calling end. Values are
 * checked in both directions, arguments in invokeMethod and results in ReplyHandle::send. A full
 * round trip therefore takes at least two later turns.
 */
#include "framework/channel/method_channel.h"

#include "framework/async/completer.h"

#include <QVariantList>
#include <QVariantMap>

#include <limits>

namespace fw {

namespace {

// ULongLong is not listed because isChannelValue has to look at its value, not just its type.
bool isIntegerType(int id) {
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

}  // namespace

// Matches exact type ids without trying conversions, so a QStringList or a float is refused
// although QVariant could convert it. One bad item at any depth refuses the whole value.
bool isChannelValue(const QVariant& value) {
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr) return true;
    const int id = value.typeId();
    if (id == QMetaType::Bool || id == QMetaType::Double || id == QMetaType::QString || isIntegerType(id)) return true;
    // Must fit the signed 64-bit integer it is turned into later: 9223372036854775807 passes, one
    // more is refused.
    if (id == QMetaType::ULongLong) return value.toULongLong() <= quint64(std::numeric_limits<qint64>::max());
    if (id == QMetaType::QVariantList) {
        for (const QVariant& item : value.toList())
            if (!isChannelValue(item)) return false;
        return true;
    }
    if (id == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            if (!isChannelValue(it.value())) return false;
        return true;
    }
    return false;
}

// Expects a value that isChannelValue accepted: the range of a ULongLong is not checked again
// here, and unknown types come back unchanged. A list of int 3 and nullptr becomes qlonglong 3 and
// an invalid QVariant.
QVariant normalizeChannelValue(const QVariant& value) {
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr) return {};
    const int id = value.typeId();
    if (isIntegerType(id) || id == QMetaType::ULongLong) return QVariant(value.toLongLong());
    if (id == QMetaType::QVariantList) {
        QVariantList out;
        for (const QVariant& item : value.toList()) out.append(normalizeChannelValue(item));
        return out;
    }
    if (id == QMetaType::QVariantMap) {
        QVariantMap out;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) out.insert(it.key(), normalizeChannelValue(it.value()));
        return out;
    }
    return value;
}

MethodReply MethodReply::success(QVariant value) {
    MethodReply r;
    r.kind_ = Kind::Success;
    r.value_ = std::move(value);
    return r;
}

MethodReply MethodReply::error(QString code, QString message) {
    MethodReply r;
    r.kind_ = Kind::Error;
    r.code_ = std::move(code);
    r.message_ = std::move(message);
    return r;
}

MethodReply MethodReply::notImplemented(QString message) {
    MethodReply r;
    r.kind_ = Kind::NotImplemented;
    r.message_ = std::move(message);
    return r;
}

QString MethodReply::describe() const {
    switch (kind_) {
    case Kind::Success: return QStringLiteral("success");
    case Kind::Error:
        // Both texts go into one arg() call, so a "%2" inside the code is not taken for a
        // placeholder.
        return message_.isEmpty() ? QStringLiteral("error %1").arg(code_)
                                  : QStringLiteral("error %1: %2").arg(code_, message_);
    case Kind::NotImplemented: return message_.isEmpty() ? QStringLiteral("not implemented") : message_;
    }
    return {};
}

// Shared by all copies of a handle, so an answer through one copy closes the others too.
struct ReplyHandle::State {
    bool answered = false;
    ReplyCallback deliver;
};

// Does nothing on a default-made handle or after the first answer. A success whose value can't
// cross reaches the caller as an INVALID_VALUE error.
void ReplyHandle::send(MethodReply reply) const {
    if (!state_ || state_->answered) return;
    // Set before delivery, so a second answer given from inside the callback is ignored.
    state_->answered = true;
    if (reply.isSuccess()) {
        if (!isChannelValue(reply.value()))
            reply = MethodReply::error(QStringLiteral("INVALID_VALUE"),
                                       QStringLiteral("the reply holds a value the channel cannot carry"));
        else reply = MethodReply::success(normalizeChannelValue(reply.value()));
    }
    // Moved out so that the shared state lets go of the callback and its captures, even while
    // copies of the handle live on.
    auto deliver = std::move(state_->deliver);
    if (deliver) deliver(reply);
}

bool ReplyHandle::answered() const { return state_ && state_->answered; }

MethodEndpoint::MethodEndpoint(MethodChannel* channel) : QObject(channel), channel_(channel) {}

const QString& MethodEndpoint::channelName() const { return channel_->name(); }

void MethodEndpoint::setMethodCallHandler(MethodCallHandler handler) { handler_ = std::move(handler); }

void MethodEndpoint::invokeMethod(const QString& method, const QVariant& arguments, ReplyCallback onReply) {
    // The reply comes back through this end, so it is dropped once this end is gone.
    QPointer<MethodEndpoint> self(this);
    // Used for every outcome, including the early refusals below, so onReply is always queued and
    // never runs inside invokeMethod. self is checked when the answer is given and again when the
    // queued call runs, as this end may go away in between.
    ReplyCallback back = [self, onReply = std::move(onReply)](const MethodReply& reply) {
        if (!self || !onReply) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, onReply, reply] {
                if (self) onReply(reply);
            },
            Qt::QueuedConnection);
    };
    // Checked before the peer is looked at, so bad arguments give INVALID_VALUE whether or not a
    // handler is set.
    if (!isChannelValue(arguments)) {
        back(MethodReply::error(QStringLiteral("INVALID_VALUE"),
                                QStringLiteral("the arguments hold a value the channel cannot carry")));
        return;
    }
    MethodCall call{method, normalizeChannelValue(arguments)};
    QPointer<MethodEndpoint> peer = peer_;
    if (!peer) {
        back(MethodReply::notImplemented(QStringLiteral("no handler for %1 on %2").arg(method, channelName())));
        return;
    }
    // The handler is looked up in receive, not here: one set after this call but before the queued
    // turn still gets it.
    QMetaObject::invokeMethod(
        peer.data(),
        [peer, call, back] {
            if (peer) peer->receive(call, back);
        },
        Qt::QueuedConnection);
}

void MethodEndpoint::receive(const MethodCall& call, ReplyCallback onReply) {
    ReplyHandle reply;
    reply.state_ = std::make_shared<ReplyHandle::State>();
    reply.state_->deliver = std::move(onReply);
    // Answered here so that a caller is not left waiting when no handler is set. With a handler,
    // answering is up to the handler.
    if (!handler_) {
        reply.send(
            MethodReply::notImplemented(QStringLiteral("no handler for %1 on %2").arg(call.method, channelName())));
        return;
    }
    // A copy, so a handler that replaces itself stays alive until it returns.
    MethodCallHandler handler = handler_;
    handler(call, reply);
}

// Errors and not-implemented replies come back as ordinary values, not exceptions, so the caller
// must check the kind. Copies of a Completer share one state, so the callback's copy ends the wait
// below.
QCoro::Task<MethodReply> MethodEndpoint::call(QString method, QVariant arguments) {
    Completer<MethodReply> result;
    invokeMethod(method, arguments, [result](const MethodReply& reply) mutable { result.complete(reply); });
    co_return co_await result.wait();
}

// Both ends are children of the channel and are deleted with it, so they must not be deleted by
// hand and their channel_ pointer stays valid. They are linked in the body because each needs the
// other to exist first.
MethodChannel::MethodChannel(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)), host_(new MethodEndpoint(this)), app_(new MethodEndpoint(this)) {
    host_->peer_ = app_;
    app_->peer_ = host_;
}

}  // namespace fw
