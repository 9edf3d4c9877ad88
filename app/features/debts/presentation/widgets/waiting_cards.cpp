/*
 * Flattens the pending actions into one list of cards, each with the route it opens, and converts
 * the cards to maps for QML. Cards are grouped by kind, debts first and transfers last, and keep
 * their source order within a group.
 */
#include "app/features/debts/presentation/widgets/waiting_cards.h"

#include "app/core/routing/routes.h"

QList<WaitingCard> waitingCards(const PendingActions& pending) {
    using K = WaitingCard::Kind;
    QList<WaitingCard> cards;
    for (const Debt& d : pending.debts) cards.append({K::debt, d.id, d.title, d.otherParty.name, Routes::debt(d.id)});
    for (const Entry& e : pending.entries) {
        // An entry can come without its debt, so the pointer is tested before each use; the title
        // is then empty.
        const QString debtId = e.debt ? e.debt->id : QString();
        const QString title = e.debt ? e.debt->title : QString();
        cards.append({K::entry, e.id, title, e.fromUser.name, Routes::debt(debtId, e.id)});
    }
    for (const ChangeRequest& c : pending.changeRequests)
        cards.append({K::changeRequest, c.id, c.reason.value_or(QString()), c.requestedBy.name, Routes::changeRequest(c.id)});
    for (const DebtTransfer& t : pending.transfers)
        cards.append({K::transfer, t.id, t.debt.title, t.requestedBy.name, Routes::debtTransfer(t.id)});
    return cards;
}

QVariantList waitingCardsView(const QList<WaitingCard>& cards) {
    // Indexed by the kind's number, so the order must match WaitingCard::Kind, and a new kind
    // needs its name here.
    static const char* const kinds[] = {"debt", "entry", "changeRequest", "transfer"};
    QVariantList out;
    for (const WaitingCard& c : cards)
        out.append(QVariantMap{{"kind", QString::fromLatin1(kinds[int(c.kind)])},
                               {"id", c.id},
                               {"title", c.title},
                               {"subtitle", c.subtitle},
                               {"accessibleName", c.title + QStringLiteral(", ") + c.subtitle},
                               {"location", c.location}});
    return out;
}
