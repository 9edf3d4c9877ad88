// The activity screen's texts, and the screen against the fake product API over a real socket: the first page,
// the friend options, the kinds sent as one "action" filter, and the empty views following the filters.
#include "app/features/debts/presentation/activity_screen.h"
#include "app/core/data/home_privacy.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/routing/app_router.h"
#include "framework/platform/app_timer.h"
#include "tests/support/bidi_marks.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_task.h"

#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Covers the activity screen in two layers. The text tests call the formatting functions directly
// with fixed instants and a hand-built activity, so ages and dates do not depend on the clock. The
// end-to-end tests sign in to a fake product server, bind an ActivityScreenModel to that container
// and wait until its list has settled. They then change filters or privacy and check both the
// query the server received and the rows or empty texts the model gives.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// Dereferences the parse result unchecked, so it may only be given valid ISO literals.
fw::Instant at(const char* iso) { return *fw::Instant::parseIso(QString::fromLatin1(iso)); }

// A left-to-right isolate and its closing mark. Bare dates are expected inside this pair, so that
// their digits and hyphens keep their order in a right-to-left line.
const QString lri = QStringLiteral("\u2066");
const QString pdi = QStringLiteral("\u2069");

// The description carries both an amount and a date, so masking can be seen to hit one and spare
// the other. The creation time is half an hour before the noon used as "now" below.
GlobalActivity item(bool actor, bool business) {
    GlobalActivity a;
    a.activity.id = 1;
    a.activity.action = QStringLiteral("entry_created");
    a.activity.description = QStringLiteral("Aram recorded a payment of 250,000 IQD on 2026-03-01");
    a.activity.createdAt = at("2026-03-10T11:30:00Z");
    if (actor) {
        PublicUser p;
        p.id = 101;
        p.name = QStringLiteral("Aram");
        a.activity.actor = p;
    }
    a.debt.id = QStringLiteral("dbt_1");
    a.debt.title = QStringLiteral("Car repair");
    a.debt.otherParty.id = 101;
    a.debt.otherParty.name = QStringLiteral("Aram");
    if (business) a.debt.otherParty.accountType = AccountType::business;
    return a;
}

// Stands in for digit shaping where a test does not look at digits.
QString same(const QString& s) { return s; }

}  // namespace

// Today in UTC+3 the age, else the UTC+3 day: 21:00 UTC is already tomorrow there.
TEST(ActivityTexts, TimeTextAroundTheUtcPlus3DayBoundary) {
    struct Row {
        const char* name;
        const char* created;
        const char* now;
        QString expected;
    };
    // For "yesterday evening", 19:30Z is 22:30 on the 10th in UTC+3 and 21:30Z is 00:30 on the
    // 11th, so a two-hour-old event shows its date. At that same "now", 21:05Z is 00:05 on the
    // 11th, still today, and shows 25 minutes. Ages round down, so 90 minutes is "1 hour ago", and
    // a creation time ahead of "now" reads "Just now" instead of a negative age.
    const Row rows[] = {
        {"seconds ago", "2026-03-10T11:59:30Z", "2026-03-10T12:00:00Z", "Just now"},
        {"a fast server clock", "2026-03-10T12:03:00Z", "2026-03-10T12:00:00Z", "Just now"},
        {"one minute", "2026-03-10T11:59:00Z", "2026-03-10T12:00:00Z", "1 min ago"},
        {"90 minutes", "2026-03-10T10:30:00Z", "2026-03-10T12:00:00Z", "1 hour ago"},
        {"five hours", "2026-03-10T07:00:00Z", "2026-03-10T12:00:00Z", "5 hours ago"},
        {"yesterday evening, two hours ago", "2026-03-10T19:30:00Z", "2026-03-10T21:30:00Z", lri + "2026-03-10" + pdi},
        {"after midnight in UTC+3", "2026-03-10T21:05:00Z", "2026-03-10T21:30:00Z", "25 min ago"},
        {"last week", "2026-03-03T08:00:00Z", "2026-03-10T12:00:00Z", lri + "2026-03-03" + pdi},
    };
    for (const Row& r : rows)
        EXPECT_EQ(activityTimeText(en(), at(r.created), at(r.now)).toStdString(), r.expected.toStdString()) << r.name;
}

TEST(ActivityTexts, TileMasksAmountsAndNamesTheDebt) {
    const fw::Instant now = at("2026-03-10T12:00:00Z");
    const ActivityTileTexts shown = activityTileTexts(en(), item(true, false), false, now, same);
    EXPECT_EQ(shown.description.toStdString(), "Aram recorded a payment of 250,000 IQD on 2026-03-01");
    // Title and name each sit in their own first-strong isolate, so a name in another script
    // cannot reorder the dots or the age around it.
    EXPECT_EQ(shown.meta.toStdString(),
              (FSI + "Car repair" + pdi + " · " + FSI + "Aram" + pdi + " · 30 min ago").toStdString());
    // The same isolated piece as inside the meta line, marks included, so it can be found there as
    // a substring.
    EXPECT_EQ(shown.metaName.toStdString(), (FSI + "Aram" + pdi).toStdString());
    EXPECT_TRUE(shown.hasActor);
    EXPECT_FALSE(shown.business);
    EXPECT_EQ(shown.debtId.toStdString(), "dbt_1");

    const ActivityTileTexts hidden = activityTileTexts(en(), item(false, true), true, now, same);
    // The mask replaces the number together with its currency, while the digits of the date stay.
    EXPECT_EQ(hidden.description.toStdString(), "Aram recorded a payment of •••••• on 2026-03-01")
        << "the amount is masked, the rest of the sentence stays";
    EXPECT_FALSE(hidden.hasActor) << "a service event has no avatar";
    EXPECT_TRUE(hidden.business);

    const auto ckb = lookupAppLocalizations(u"ckb");
    // U+200F is the right-to-left mark. The bidi rules skip isolated runs when they look for the
    // first strong character, so the mark is what gives the line its direction.
    EXPECT_TRUE(activityTileTexts(*ckb, item(true, true), false, now, same).meta.startsWith(QChar(0x200F)))
        << "a right-to-left line starts right to left even when its first run holds only isolated names";

    // The brackets make the shaping call visible: they appear only if the description was passed
    // through the function.
    const ActivityTileTexts shaped =
        activityTileTexts(en(), item(true, false), false, now, [](const QString& s) { return "[" + s + "]"; });
    EXPECT_TRUE(shaped.description.startsWith(u'[')) << "the description goes through digit shaping";
}

namespace {

// The demo data is served before the sign-in, so whatever loads once the user is known already
// finds it.
struct Loopback : testing_support::LoopbackApp {
    Loopback() {
        product.serveDemoDebts();
        signIn(QStringLiteral("shilan@example.com"));
    }

    // Needs at least one request to have arrived, so it is called after the list has been ready
    // once.
    QUrlQuery lastQuery() { return QUrlQuery(QString::fromLatin1(product.activity().requests.last().rawQuery)); }
};

// The status alone is not enough: the list can be Ready with its old rows while a reload is
// running. The null check covers a model that has no list yet.
bool ready(const ActivityScreenModel& m) {
    return m.list() && m.list()->model()->status() == PagedListModel::Ready && !m.list()->model()->refreshing();
}

}  // namespace

TEST(ActivityEndToEnd, FiltersGoOutAsOneActionListAndTheEmptyViewsFollowThem) {
    Loopback e;
    ActivityScreenModel screen;
    screen.setContainer(e.container.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready(screen); }, 10000));
    PagedListModel* rows = screen.list()->model();
    EXPECT_EQ(rows->rowCount(), 20) << "the server's page size";
    // The default sort is sent explicitly, while a filter with nothing chosen is left out of the
    // query altogether.
    EXPECT_EQ(e.lastQuery().queryItemValue("sort").toStdString(), "newest");
    EXPECT_FALSE(e.lastQuery().hasQueryItem("action"));
    EXPECT_EQ(rows->data(rows->index(0), ActivityScreenModel::DescriptionRole).toString().toStdString(),
              (FSI + "Aram Karim" + PDI + " پارەدانێکی " + FSI + "250,000 IQD" + PDI + " تۆمار کرد").toStdString())
        << "the service's sentence, in the language asked for";
    // The third demo row is an event without an actor.
    EXPECT_EQ(rows->data(rows->index(2), ActivityScreenModel::HasActorRole).toBool(), false);

    // The friend choices are the friends loaded so far: the first page of the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.groups().value(1).options.size() == 20; }, 10000));
    EXPECT_EQ(screen.groups()[1].options[0].value.toStdString(), "101");
    EXPECT_EQ(screen.groups()[1].options[0].label.toStdString(), "Aram Karim");

    // The list is ready already, so the wait below also needs a request beyond this count;
    // otherwise it would pass before the filter took effect.
    const int before = e.product.activity().requests.size();
    screen.filterBar()->applyFilters({{"kind", QStringList{"created", "photos"}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.product.activity().requests.size() > before && ready(screen); }, 10000));
    const QUrlQuery sent = e.lastQuery();
    // "kind" exists only inside the app. The two kinds chosen go out as the six action names they
    // cover.
    EXPECT_FALSE(sent.hasQueryItem("kind"));
    // Decoded fully before the split, so a percent-encoded comma still separates the names.
    QStringList actions = sent.queryItemValue("action", QUrl::FullyDecoded).split(u',');
    EXPECT_EQ(actions.size(), 6);
    EXPECT_EQ(actions, QStringList({"attachments_added", "attachments_removed", "debt_accepted", "debt_cancelled",
                                    "debt_created", "debt_rejected"}))
        << "sorted and each once";
    EXPECT_EQ(e.product.activity().requests.size(), before + 1) << "one load for one change";
    EXPECT_GT(rows->rowCount(), 0);

    screen.filterBar()->applyFilters({{"kind", QStringList{"photos"}}, {"friend", QStringList{"102"}}});
    // The row count is part of the condition because the earlier rows may still be showing when
    // this wait starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready(screen) && rows->rowCount() == 0; }, 10000));
    EXPECT_EQ(screen.emptyTitle().toStdString(), "Nothing matches");
    EXPECT_EQ(screen.emptyBody().toStdString(), "Try other filters.");

    // Switched before the filters are cleared, since clearing them starts the load that has to
    // come back empty.
    e.product.activity().empty = true;
    screen.filterBar()->clearAll();
    // There were no rows before this change either, so the row count could not show it. The wait
    // looks for the filters being gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready(screen) && !screen.list()->query().hasFilters(); }, 10000));
    EXPECT_EQ(rows->rowCount(), 0);
    // The list is empty as before, but without filters the text no longer suggests trying others.
    EXPECT_EQ(screen.emptyTitle().toStdString(), "No activity yet");
    EXPECT_EQ(screen.emptyBody().toStdString(), "Everything that happens on your debts shows up here.");
}

TEST(ActivityEndToEnd, HiddenAmountsMaskTheShownRowsAndATapOpensTheDebt) {
    Loopback e;
    ActivityScreenModel screen;
    screen.setContainer(e.container.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready(screen); }, 10000));
    PagedListModel* rows = screen.list()->model();
    // Attached once the first page is in, so its own signals are not mistaken for those of the
    // privacy switch.
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    runTask(e.container->read(hideHomeAmountsProvider.notifier())->toggle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.hidden(); }, 10000));
    EXPECT_FALSE(changed.isEmpty()) << "the shown rows are told";
    // The mask also works on the service's Kurdish sentence: amount and currency are replaced
    // inside their isolate and the marks around them remain.
    EXPECT_EQ(rows->data(rows->index(0), ActivityScreenModel::DescriptionRole).toString().toStdString(),
              (FSI + "Aram Karim" + PDI + " پارەدانێکی " + FSI + "••••••" + PDI + " تۆمار کرد").toStdString());

    screen.openDebt(QStringLiteral("dbt_demo_1"));
    drainEvents();
    // Opening a debt is seen through the router's location, read after the drain so that the
    // navigation has been carried out.
    EXPECT_EQ(e.container->read(routerProvider)->router().currentLocation().toStdString(), "/debts/dbt_demo_1");
}
