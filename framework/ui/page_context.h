#pragma once
// What a routed page knows of itself beyond its description: its passed record as a typed value, a guard that the
// user's way back asks first, and a way to leave with a result for whoever pushed it. Made by the navigation
// model, one per page, for as long as the page is on a stack.
#include "framework/routing/router.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

namespace fw {

class PageContext : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString key READ keyText CONSTANT FINAL)
    Q_PROPERTY(QString location READ location CONSTANT FINAL)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY recordChanged FINAL)
    // A function called without arguments; a false answer keeps the page. Unset or not a function: no guard.
    Q_PROPERTY(QJSValue guard READ guard WRITE setGuard NOTIFY guardChanged FINAL)
public:
    PageContext(Router* router, const RoutePage& page, QObject* parent = nullptr);

    quint64 key() const { return key_; }
    QString keyText() const { return QString::number(key_); }
    QString location() const { return state_.location; }
    const RouteState& state() const { return state_; }
    bool hasRecord() const { return state_.extra.has_value(); }
    // The record passed with the navigation when it has type T; none for any other type.
    template <typename T>
    const T* record() const {
        return state_.extraAs<T>();
    }

    QJSValue guard() const { return guard_; }
    void setGuard(const QJSValue& guard);
    // For C++ view models; replaces a QML guard.
    void setGuard(std::function<bool()> guard);

    // Leaves the page with the value (while it is the top page); an invalid value ends the result empty.
    Q_INVOKABLE bool finish(const QVariant& value = {});
    // The same from C++, with a value of any type.
    bool finishWith(std::any value);

    // The navigation model keeps the state current (a page shown again may get a new record).
    void update(const RoutePage& page);

signals:
    void recordChanged();
    void guardChanged();

private:
    QPointer<Router> router_;
    quint64 key_;
    RouteState state_;
    QJSValue guard_;
};

}  // namespace fw
