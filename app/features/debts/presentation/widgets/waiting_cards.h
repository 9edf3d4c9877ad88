#pragma once
// The waiting items as cards, in the order debts, entries, change requests, transfers; each opens its own page.
// Stand-in: the debt-detail feature replaces these plain cards with its waiting cards.
#include "app/core/records/debt_models.h"

#include <QList>
#include <QString>
#include <QVariantList>

class AppLocalizations;

struct WaitingCard {
    enum class Kind { debt, entry, changeRequest, transfer };
    Kind kind = Kind::debt;
    QString id;
    QString title;     // plain text
    QString subtitle;  // the other person's name
    QString location;  // what a tap opens
    bool operator==(const WaitingCard&) const = default;
};
QList<WaitingCard> waitingCards(const PendingActions& pending);
// [{kind, id, title, subtitle, accessibleName, location}] for QML.
QVariantList waitingCardsView(const QList<WaitingCard>& cards);
