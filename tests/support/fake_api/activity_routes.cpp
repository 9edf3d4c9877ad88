/*
 * Answers GET /api/v1/activity from two fixed tables, one of debts and one of events that point
 * into it. activityFor joins them for one viewer, dropping what that viewer may not see and
 * wording the rest from their side of the debt. handle takes that list, a seeded one or an empty
 * one, then translates, filters, orders and pages it. The sources are built newest first and
 * nothing here sorts them, so new entries have to keep that order.
 */
#include "tests/support/fake_api/activity_routes.h"

#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/fake_api/route_helpers.h"

#include <algorithm>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

// One debt as its stored side sees it: other is the party across from that side, and activityFor
// swaps it when the viewer is the other party.
struct ActivityDebt {
    const char* id;
    const char* title;
    const char* type;
    Currency currency;
    PublicUser other;
};

// The people and debts of the demo friends list (ids as GET /friends gives them); made on each call, as their
// pictures' addresses follow the demo's origin.
QList<ActivityDebt> debts() {
    // Event::debt is a position in this list, not the number in the id: index 3 is dbt_demo_5 and
    // index 5 is dbt_demo_7. Inserting or reordering rows would attach events to the wrong debts.
    return {
        {"dbt_demo_1", "Car repair", "one_time", Currency::iqd, demoPerson(101, "Aram Karim")},
        {"dbt_demo_2", "Laptop", "installment", Currency::usd, demoPerson(103, "Dilan Hassan")},
        {"dbt_demo_3", "Groceries tab", "open", Currency::iqd, demoPerson(104, "Hawre Omar")},
        {"dbt_demo_5", "Fridge", "installment", Currency::iqd, demoPerson(108, "Karwan Salih")},
        {"dbt_demo_11", "Shop credit", "open", Currency::iqd, demoPerson(107, "Nasreen Ali Store", true)},
        {"dbt_demo_7", "Wedding gift", "one_time", Currency::usd, demoPerson(102, "Shirin Ahmed")},
    };
}

// One event, worded for the debt's stored side. A null own hides the event from the other party,
// so a debt whose events all lack it shows that party nothing.
struct Event {
    int debt;  // index into debts()
    const char* action;
    bool byOther;             // the other party acted; otherwise the service did (no actor)
    const char* description;  // the English template; the values go in at %1 and %2
    QStringList values;
    qint64 minutesAgo;
    const char* own = nullptr;  // as the acting party reads it
    QStringList ownValues = {};
};

// Kept with minutesAgo rising, so the newest comes first; activityFor gives out ids and handle
// reverses the list on the strength of this order.
const Event kEvents[] = {
    {0, "entry_created", true, "%1 recorded a payment of %2", {"Aram Karim", "250,000 IQD"}, 12},
    {3, "debt_created", true, "%1 asked you to accept %2", {"Karwan Salih", "900,000 IQD"}, 95},
    {1, "installment_overdue", false, "An installment of %1 is overdue", {"$200.00"}, 60 * 5},
    {4, "attachments_added", true, "%1 added 2 photos", {"Nasreen Ali Store"}, 60 * 20, "You added 2 photos"},
    {1, "entry_confirmed", true, "%1 confirmed your payment of %2", {"Dilan Hassan", "$200.00"}, 60 * 26},
    {4,
     "change_requested",
     true,
     "%1 asked to extend the due date",
     {"Nasreen Ali Store"},
     60 * 50,
     "You asked to extend the due date"},
    {2, "debt_accepted", true, "%1 accepted the debt of %2", {"Hawre Omar", "185,000 IQD"}, 60 * 24 * 3},
    {5, "debt_created", true, "%1 lent you %2", {"Shirin Ahmed", "$150.00"}, 60 * 24 * 3 + 40},
    {0, "change_accepted", true, "%1 accepted the new due date", {"Aram Karim"}, 60 * 24 * 4},
    {2, "entry_created", true, "%1 recorded a charge of %2", {"Hawre Omar", "30,000 IQD"}, 60 * 24 * 4 + 300},
    {3, "attachments_removed", true, "%1 removed a photo", {"Karwan Salih"}, 60 * 24 * 5},
    {1, "installment_paid", false, "Installment 3 of %1 was paid", {"$200.00"}, 60 * 24 * 6},
    {5, "entry_rejected", true, "%1 rejected a payment of %2", {"Shirin Ahmed", "$50.00"}, 60 * 24 * 7},
    {0, "debt_edited", true, "%1 changed the title to %2", {"Aram Karim", "Car repair"}, 60 * 24 * 8},
    {4,
     "entry_created",
     true,
     "%1 recorded a charge of %2",
     {"Nasreen Ali Store", "75,000 IQD"},
     60 * 24 * 9,
     "You recorded a charge of %1",
     {"75,000 IQD"}},
    {2, "change_rejected", true, "%1 declined the new amount", {"Hawre Omar"}, 60 * 24 * 10},
    {3, "debt_accepted", true, "%1 accepted the debt of %2", {"Karwan Salih", "1,200,000 IQD"}, 60 * 24 * 11},
    {1, "debt_created", true, "%1 lent you %2 in 4 installments", {"Dilan Hassan", "$800.00"}, 60 * 24 * 12},
    {5, "debt_rejected", true, "%1 declined the debt of %2", {"Shirin Ahmed", "$40.00"}, 60 * 24 * 13},
    {0, "debt_created", true, "%1 borrowed %2", {"Aram Karim", "500,000 IQD"}, 60 * 24 * 14},
    {2, "debt_created", true, "%1 opened an account with you", {"Hawre Omar"}, 60 * 24 * 15},
    {4,
     "debt_created",
     true,
     "%1 opened an account with you",
     {"Nasreen Ali Store"},
     60 * 24 * 16,
     "You opened an account with %1",
     {"Shilan Aziz"}},
    {3, "entry_confirmed", true, "%1 confirmed your payment of %2", {"Karwan Salih", "100,000 IQD"}, 60 * 24 * 17},
    {0, "entry_confirmed", true, "%1 confirmed your charge of %2", {"Aram Karim", "250,000 IQD"}, 60 * 24 * 18},
};

// Splits a comma-separated query value and drops empty pieces, so "a,,b" gives two entries. A
// missing value gives an empty list, which handle takes as no filter.
QStringList listValue(const RecordedRequest& r, const char* key) {
    const QString v = queryValue(r, QString::fromLatin1(key));
    return v.isEmpty() ? QStringList() : v.split(u',', Qt::SkipEmptyParts);
}

}  // namespace

QList<GlobalActivity> activityFor(const DemoWorld& world, qint64 viewer, fw::Instant now) {
    QList<GlobalActivity> out;
    qint64 id = 9100;
    const QList<ActivityDebt> all = debts();
    for (const Event& e : kEvents) {
        const ActivityDebt& d = all.at(e.debt);
        // The id is used up before any event is skipped, so an event has the same id for each
        // viewer: the fourth row is 9097 even when the rows above it are hidden.
        const qint64 eventId = id--;
        // The events are told as the debt's stored side reads them; its other party reads them turned round.
        const StoredDebt* stored = world.find(QString::fromLatin1(d.id));
        if (!stored || !world.sees(*stored, viewer)) continue;
        const bool storedSide = viewer == stored->side;
        if (!storedSide && !e.own) continue;
        GlobalActivity a;
        a.activity.id = eventId;
        a.activity.action = QString::fromLatin1(e.action);
        // For the other party, the one who acted is the viewer. Service events leave the actor
        // unset.
        if (e.byOther) a.activity.actor = storedSide ? d.other : world.person(viewer);
        a.activity.description = storedSide ? composeSentence(QString::fromUtf8(e.description), e.values)
                                            : composeSentence(QString::fromUtf8(e.own), e.ownValues);
        a.activity.createdAt = now - std::chrono::minutes(e.minutesAgo);
        a.debt.id = QString::fromLatin1(d.id);
        a.debt.title = QString::fromUtf8(d.title);
        a.debt.type = QString::fromLatin1(d.type);
        a.debt.currency = d.currency;
        a.debt.otherParty = storedSide ? d.other : world.person(stored->side);
        out.append(a);
    }
    return out;
}

// The list as kShilan sees it, built from a fresh ProductApi whose demo debts must be served
// first, since activityFor skips debts the world can't find.
QList<GlobalActivity> demoActivity(fw::Instant now) {
    ProductApi api;
    api.serveDemoDebts();
    return activityFor(api.world(), DemoWorld::kShilan, now);
}

// Makes count events one minute apart by cycling through kEvents, for lists longer than the table.
// Ids fall as the events get older: a count of 3 gives 100003, 100002, 100001. The result isn't
// fitted to a viewer.
void ActivityRoutes::seedMany(int count, fw::Instant now) {
    QList<GlobalActivity> out;
    const QList<ActivityDebt> all = debts();
    for (int i = 0; i < count; ++i) {
        const Event& e = kEvents[i % std::size(kEvents)];
        const ActivityDebt& d = all.at(e.debt);
        GlobalActivity a;
        a.activity.id = 100000 + count - i;
        a.activity.action = QString::fromLatin1(e.action);
        if (e.byOther) a.activity.actor = d.other;
        a.activity.description = QString::fromUtf8(e.description);
        a.activity.createdAt = now - std::chrono::minutes(i);
        a.debt.id = QString::fromLatin1(d.id);
        a.debt.title = QString::fromUtf8(d.title);
        a.debt.type = QString::fromLatin1(d.type);
        a.debt.currency = d.currency;
        a.debt.otherParty = d.other;
        out.append(a);
    }
    // Set even when count is 0, so handle then answers with an empty list and not the demo events.
    seeded_ = std::move(out);
}

// Returns nullopt for any other method or path, and records only the requests it answers.
std::optional<Answer> ActivityRoutes::handle(const RecordedRequest& r, const DemoWorld& world, qint64 viewer) {
    if (r.method != "GET" || r.rawPath != "/api/v1/activity") return std::nullopt;
    requests.append(r);
    // empty wins over seeded_, which wins over the demo events. Only the demo events depend on the
    // viewer and on now, which falls back to the app clock.
    const QList<GlobalActivity> all = empty     ? QList<GlobalActivity>()
                                      : seeded_ ? *seeded_
                                                : activityFor(world, viewer, now.value_or(AppClock::now()));
    const QStringList actions = listValue(r, "action");
    const QString friendId = queryValue(r, QStringLiteral("friend"));
    const QString from = queryValue(r, QStringLiteral("from"));
    const QString to = queryValue(r, QStringLiteral("to"));
    QList<GlobalActivity> kept;
    const DemoLanguage language = languageOf(r);
    for (GlobalActivity a : all) {
        a.activity.description = say(language, a.activity.description);
        // Days are counted in Baghdad, three hours ahead of UTC, so an event at 22:30 UTC on 1
        // March falls on 2 March. ISO dates sort as text, so plain string comparison works below,
        // and both from and to include their own day.
        const QString day = isoDate(baghdadDate(a.activity.createdAt));
        if (!actions.isEmpty() && !actions.contains(a.activity.action)) continue;
        if (!friendId.isEmpty() && QString::number(a.debt.otherParty.id) != friendId) continue;
        if (!from.isEmpty() && day < from) continue;
        if (!to.isEmpty() && day > to) continue;
        kept.append(a);
    }
    // Reversing is enough because the list is newest first. It must come before paging, or only
    // the items within a page would be turned round.
    if (queryValue(r, QStringLiteral("sort")) == u"oldest") std::reverse(kept.begin(), kept.end());

    return pageOf(kept, r);
}

}  // namespace fake_api
