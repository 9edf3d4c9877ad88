#pragma once
// A named method channel between the host and the app inside one process. Each side holds one end; a call on one
// end reaches the other end's handler and its reply comes back, both on later turns of the event loop, so no
// caller ever sees its handler or its reply run inside its own call.
//
// Values are limited to what a standard method codec carries: null, bool, integer, double, text, list and map
// (text keys). Anything else is refused before it crosses.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace fw {

// True when the value (deeply) holds only the channel's kinds.
bool isChannelValue(const QVariant& value);
// The same value with every integer kind turned into qlonglong; an invalid QVariant stays the null value.
QVariant normalizeChannelValue(const QVariant& value);

struct MethodCall {
    QString method;
    QVariant arguments;
};

class MethodReply {
public:
    enum class Kind { Success, Error, NotImplemented };

    static MethodReply success(QVariant value = {});
    static MethodReply error(QString code, QString message = {});
    static MethodReply notImplemented(QString message = {});

    Kind kind() const { return kind_; }
    bool isSuccess() const { return kind_ == Kind::Success; }
    const QVariant& value() const { return value_; }
    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    // One line saying what went wrong (or "success").
    QString describe() const;

private:
    Kind kind_ = Kind::NotImplemented;
    QVariant value_;
    QString code_;
    QString message_;
};

// The answer to one call. Copies share one state: only the first answer counts.
class ReplyHandle {
public:
    void success(QVariant value = {}) const { send(MethodReply::success(std::move(value))); }
    void error(QString code, QString message = {}) const {
        send(MethodReply::error(std::move(code), std::move(message)));
    }
    void notImplemented() const { send(MethodReply::notImplemented()); }
    void send(MethodReply reply) const;
    bool answered() const;

private:
    friend class MethodEndpoint;
    struct State;
    std::shared_ptr<State> state_;
};

using MethodCallHandler = std::function<void(const MethodCall&, const ReplyHandle&)>;
using ReplyCallback = std::function<void(const MethodReply&)>;

class MethodChannel;

// One side of a channel.
class MethodEndpoint : public QObject {
    Q_OBJECT
public:
    // Replaces the handler; an empty one removes it (calls then answer not implemented).
    void setMethodCallHandler(MethodCallHandler handler);
    bool hasMethodCallHandler() const { return bool(handler_); }

    // Sends a call to the other side. The reply callback (may be empty: the reply is dropped) runs on a later turn,
    // and never when this end is gone by then.
    void invokeMethod(const QString& method, const QVariant& arguments = {}, ReplyCallback onReply = {});
    QCoro::Task<MethodReply> call(QString method, QVariant arguments = {});

    const QString& channelName() const;

private:
    friend class MethodChannel;
    explicit MethodEndpoint(MethodChannel* channel);
    void receive(const MethodCall& call, ReplyCallback onReply);

    MethodChannel* channel_;
    QPointer<MethodEndpoint> peer_;
    MethodCallHandler handler_;
};

class MethodChannel : public QObject {
    Q_OBJECT
public:
    explicit MethodChannel(QString name, QObject* parent = nullptr);
    const QString& name() const { return name_; }
    MethodEndpoint& host() { return *host_; }
    MethodEndpoint& app() { return *app_; }

private:
    QString name_;
    MethodEndpoint* host_;
    MethodEndpoint* app_;
};

}  // namespace fw
