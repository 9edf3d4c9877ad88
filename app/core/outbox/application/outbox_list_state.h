#pragma once
// The actions of the waiting-to-send cards: send again and delete from this device. Each starts its attempt
// and reports back (a toast, a signal) only while the state object still exists (the card may be gone by then).
#include "app/core/outbox/application/outbox_actions.h"
#include "app/core/outbox/application/outbox_line.h"

#include <QObject>
#include <memory>

class OutboxListState : public QObject {
    Q_OBJECT
public:
    OutboxListState(std::shared_ptr<OutboxActions> actions, std::shared_ptr<const AppLocalizations> l10n,
                    std::shared_ptr<const ErrorTexts> errors, QObject* parent = nullptr);

    Q_INVOKABLE void sendAgain(const QString& itemId);
    // The card's question (or the waiting sheet) has already been answered with the confirm button.
    Q_INVOKABLE void deleteConfirmed(const QString& itemId);
    // Asks on the shared confirmation sheet ("Delete from this phone") and deletes when confirmed.
    Q_INVOKABLE void askDelete(const QString& itemId, const QString& title, const QString& message);

signals:
    void deleted(const QString& itemId, bool done);

private:
    QCoro::Task<void> runSendAgain(QString itemId);
    QCoro::Task<void> runDelete(QString itemId);
    QCoro::Task<void> runAskDelete(QString itemId, QString title, QString message);
    std::shared_ptr<OutboxActions> actions_;
    std::shared_ptr<const AppLocalizations> l10n_;
    std::shared_ptr<const ErrorTexts> errors_;
};
