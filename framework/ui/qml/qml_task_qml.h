#pragma once
#include <QCoro/QCoroQmlTask>
#include <QtQml/qqml.h>

// What a view model's command gives back (`Q_INVOKABLE QCoro::QmlTask submit()`) as a type the QML tools know:
// a handler that calls a command compiles, and then() is a known method.
struct QmlTaskForeign {
    Q_GADGET
    QML_FOREIGN(QCoro::QmlTask)
    QML_VALUE_TYPE(qmlTask)
};
