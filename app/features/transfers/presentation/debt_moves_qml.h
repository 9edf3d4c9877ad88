#pragma once
// The four commands for QML (the debt's "More" menu and the transfer card bind to them): each takes the id of a
// debt the app has seen and runs its flow; nothing runs for a debt that is not cached.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DebtMoves : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE void startTransfer(const QString& debtId);
    Q_INVOKABLE void cancelTransfer(const QString& debtId);
    Q_INVOKABLE void archive(const QString& debtId);
    Q_INVOKABLE void unarchive(const QString& debtId);
};
