// The reports' vocabulary: presets on awkward days, the span, the request query per type (reserved keys kept out
// of the stored filters), the stored JSON and its fallbacks, copyWith's ranges, report months, path words and
// file names.
#include "app/features/reports/domain/report_filters.h"
#include "app/core/routing/app_router.h"
#include "app/features/reports/application/reports_providers.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

QDate d(int y, int m, int day) { return QDate(y, m, day); }

PublicUser someone(qint64 id, const char* name = "Friend") {
    PublicUser p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    return p;
}

// Joins the pairs in the order they are given and without percent-encoding, so the expected
// strings check the order of the parameters as well as their values.
QString filtersQuery(const ListQueryParameters& q) {
    QStringList parts;
    for (const auto& [k, v] : q) parts << k + u'=' + v;
    return parts.join(u'&');
}

TEST(ReportPresets, MonthEndsLeapYearsAndYearTurns) {
    // The month presets cover whole months and include the current one, except lastMonth:
    // last3Months on 15 January 2025 runs from 1 November to 31 January. The day presets add their
    // number to today, so next7Days ends on the 22nd and spans eight dates counting both ends. A
    // 31 March today checks that lastMonth does not spill over from a February that has no 31st.
    // Custom, with no range to hand, resolves to the current month.
    struct Case {
        PeriodPreset preset;
        QDate today, from, to;
    } cases[] = {
        {PeriodPreset::lastMonth, d(2025, 1, 15), d(2024, 12, 1), d(2024, 12, 31)},
        {PeriodPreset::last3Months, d(2025, 1, 15), d(2024, 11, 1), d(2025, 1, 31)},
        {PeriodPreset::last12Months, d(2025, 1, 15), d(2024, 2, 1), d(2025, 1, 31)},
        {PeriodPreset::next7Days, d(2025, 1, 15), d(2025, 1, 15), d(2025, 1, 22)},
        {PeriodPreset::lastMonth, d(2025, 3, 31), d(2025, 2, 1), d(2025, 2, 28)},
        {PeriodPreset::lastMonth, d(2024, 3, 31), d(2024, 2, 1), d(2024, 2, 29)},
        {PeriodPreset::last3Months, d(2025, 3, 31), d(2025, 1, 1), d(2025, 3, 31)},
        {PeriodPreset::last12Months, d(2025, 1, 10), d(2024, 2, 1), d(2025, 1, 31)},
        {PeriodPreset::thisYear, d(2024, 7, 4), d(2024, 1, 1), d(2024, 12, 31)},
        {PeriodPreset::thisMonth, d(2024, 2, 10), d(2024, 2, 1), d(2024, 2, 29)},
        {PeriodPreset::custom, d(2025, 12, 31), d(2025, 12, 1), d(2025, 12, 31)},
        {PeriodPreset::next90Days, d(2025, 12, 1), d(2025, 12, 1), d(2026, 3, 1)},
    };
    for (const Case& c : cases) {
        const DateSpan s = resolvePreset(c.preset, c.today);
        // The preset and the day are printed on failure, since the table's rows share these two
        // checks.
        EXPECT_EQ(s.first, c.from) << presetName(c.preset).toStdString() << " "
                                   << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(s.second, c.to) << presetName(c.preset).toStdString() << " "
                                  << c.today.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(monthSpan(d(2024, 2, 17)), (DateSpan{d(2024, 2, 1), d(2024, 2, 29)}));
}

TEST(ReportFilters, SpanFollowsTheStoredRangeOnlyWhenComplete) {
    const QDate today = d(2025, 3, 10);
    ReportFilters custom =
        ReportFilters::initial(ReportType::summary)
            .copyWith({.period = PeriodPreset::custom, .custom = DateSpan{d(2025, 1, 5), d(2025, 2, 10)}});
    EXPECT_EQ(custom.span(ReportType::summary, today), (DateSpan{d(2025, 1, 5), d(2025, 2, 10)}));
    // With only from left, the half range is ignored as a whole and the custom preset resolves to
    // the current month, 1 to 31 March, instead of mixing a stored start with a computed end.
    ReportFilters halfOpen = custom;
    halfOpen.to.reset();
    EXPECT_EQ(halfOpen.span(ReportType::summary, today), (DateSpan{d(2025, 3, 1), d(2025, 3, 31)}));
    // Overdue has no span by default, and installments has none even when a complete range is
    // stored, so callers must handle an empty result.
    EXPECT_FALSE(ReportFilters::initial(ReportType::overdue).span(ReportType::overdue, today));
    EXPECT_FALSE(custom.span(ReportType::installments, today));
}

TEST(ReportFilters, QueryPerTypeInItsFourSteps) {
    const QDate today = d(2025, 3, 10);
    // Besides real filters this list holds friend, from, q and sort, names that the request uses
    // for itself. If they slipped through, the query would carry friend=99 or a second from; the
    // byFriend case expects none of them.
    const ListQuery withFilters(QString(), std::nullopt,
                                {{QStringLiteral("currency"), {QStringLiteral("USD")}},
                                 {QStringLiteral("include_deleted"), {QStringLiteral("true")}},
                                 {QStringLiteral("friend"), {QStringLiteral("99")}},
                                 {QStringLiteral("from"), {QStringLiteral("1999-01-01")}},
                                 {QStringLiteral("q"), {QStringLiteral("x")}},
                                 {QStringLiteral("sort"), {QStringLiteral("name")}},
                                 {QStringLiteral("status"), {QStringLiteral("settled"), QStringLiteral("active")}}});
    // The ids are out of order on purpose: they must come out as 3,7,12, by number. Sorted as
    // text, 12 would come first.
    const QList<PublicUser> people{someone(12), someone(3), someone(7)};
    // Each expected string is the complete query, so an extra parameter fails as surely as a
    // missing one. Upcoming sends days=90 for a preset but from and to for a custom range, and
    // overdue sends nothing even with a period set. Include_deleted becomes 1 for true and 0 for
    // yes. Statement sends its one friend and leaves out the people list. A byFriend query without
    // a sort of its own still sends owed_to_me.
    struct Case {
        ReportType type;
        ReportFilters filters;
        const char* query;
    } cases[] = {
        {ReportType::upcoming,
         ReportFilters::initial(ReportType::upcoming).copyWith({.period = PeriodPreset::next90Days}), "days=90"},
        {ReportType::upcoming,
         ReportFilters::initial(ReportType::upcoming)
             .copyWith({.period = PeriodPreset::custom, .custom = DateSpan{d(2025, 4, 1), d(2025, 4, 30)}}),
         "from=2025-04-01&to=2025-04-30"},
        {ReportType::overdue, ReportFilters::initial(ReportType::overdue).copyWith({.period = PeriodPreset::thisMonth}),
         ""},
        {ReportType::installments, ReportFilters::initial(ReportType::installments).copyWith({.schedules = true}),
         "schedules=1"},
        {ReportType::byFriend,
         ReportFilters::initial(ReportType::byFriend).copyWith({.query = withFilters, .people = people}),
         "from=2025-03-01&to=2025-03-31&currency=USD&include_deleted=1&status=active,settled&friends=3,7,12&sort=owed_"
         "to_me"},
        {ReportType::byFriend,
         ReportFilters::initial(ReportType::byFriend).copyWith({.query = ListQuery(QString(), QStringLiteral("name"))}),
         "from=2025-03-01&to=2025-03-31&sort=name"},
        {ReportType::statement,
         ReportFilters::initial(ReportType::statement).copyWith({.people = people, .friendUser = someone(42)}),
         "from=2025-03-01&to=2025-03-31&friend=42"},
        {ReportType::payments,
         ReportFilters::initial(ReportType::payments)
             .copyWith({.query = ListQuery(QString(), std::nullopt,
                                           {{QStringLiteral("include_deleted"), {QStringLiteral("yes")}}}),
                        .grouping = PaymentsGrouping::week}),
         "from=2025-03-01&to=2025-03-31&include_deleted=0&group=week"},
        {ReportType::monthly, ReportFilters::initial(ReportType::monthly), "from=2024-04-01&to=2025-03-31"},
    };
    // The same fixed today is used for every case, which keeps the computed dates stable: monthly
    // on 10 March 2025 starts on 1 April 2024, eleven months before the current one.
    for (const Case& c : cases)
        EXPECT_EQ(filtersQuery(c.filters.toQuery(c.type, today)), QString::fromLatin1(c.query))
            << c.type.api().toStdString();
}

TEST(ReportFilters, CopyWithRangesAndFriend) {
    const ReportFilters start = ReportFilters::initial(ReportType::statement).copyWith({.friendUser = someone(5)});
    // The range is passed together with the period, because a period given alone clears both ends,
    // as the next step shows.
    const ReportFilters custom =
        start.copyWith({.period = PeriodPreset::custom, .custom = DateSpan{d(2025, 1, 5), d(2025, 2, 10)}});
    EXPECT_EQ(custom.from, d(2025, 1, 5));
    EXPECT_EQ(custom.to, d(2025, 2, 10));
    // A period alone drops the range; an unrelated change keeps it; no change of friend keeps the friend.
    const ReportFilters last = custom.copyWith({.period = PeriodPreset::lastMonth});
    EXPECT_FALSE(last.from);
    EXPECT_FALSE(last.to);
    // Only the grouping is named here, so the members left out of the change must come through as
    // they were.
    const ReportFilters grouped = custom.copyWith({.grouping = PaymentsGrouping::day});
    EXPECT_EQ(grouped.from, custom.from);
    EXPECT_EQ(grouped.friendUser->id, 5);
    // Hashes of different values may collide in general; this pins that these two differ. The next
    // check is the strict rule: filters with the same contents, built separately, must hash alike
    // or hashed lookups would miss them.
    EXPECT_NE(qHash(custom), qHash(last));
    EXPECT_EQ(qHash(custom), qHash(start.copyWith(
                                 {.period = PeriodPreset::custom, .custom = DateSpan{d(2025, 1, 5), d(2025, 2, 10)}})));
}

TEST(ReportFilters, JsonRoundTripInTheTablesOrder) {
    // Sets every optional part, so that each key is written and the round trip below has something
    // to lose.
    const ReportFilters f = ReportFilters::initial(ReportType::byFriend)
                                .copyWith({.period = PeriodPreset::custom,
                                           .custom = DateSpan{d(2025, 1, 5), d(2025, 2, 10)},
                                           .query = ListQuery(QString(), QStringLiteral("name"),
                                                              {{QStringLiteral("currency"), {QStringLiteral("IQD")}}}),
                                           .people = QList<PublicUser>{someone(3, "Soran"), someone(9, "Lana")},
                                           .friendUser = someone(4, "Hevi"),
                                           .grouping = PaymentsGrouping::day,
                                           .schedules = true});
    const Json json = f.toJson();
    // ordered_json keeps keys in insertion order, so this list shows the order in which toJson
    // wrote them; the default json type would sort them by name.
    QStringList keys;
    for (const auto& [key, value] : json.items()) keys << QString::fromStdString(key);
    EXPECT_EQ(keys,
              (QStringList{"period", "from", "to", "filters", "sort", "people", "friend", "grouping", "schedules"}));
    // Equality of the whole object covers the friend, the people and the range at once, so a new
    // field has to be both written and read back for this to hold.
    EXPECT_EQ(ReportFilters::fromJson(ReportType::byFriend, json), f);
    // Absent optional parts are left out.
    const Json plain = ReportFilters::initial(ReportType::summary).toJson();
    EXPECT_FALSE(plain.contains("from"));
    EXPECT_FALSE(plain.contains("sort"));
    EXPECT_FALSE(plain.contains("friend"));
}

TEST(ReportFilters, StoredJsonFallsBackByFieldOrAsAWhole) {
    // Parses the text first, so the cases below test well-formed JSON with wrong contents, not
    // syntax errors.
    const auto read = [](ReportType type, const char* text) {
        return ReportFilters::fromJson(type, Json::parse(text));
    };
    // Field-level: a preset the type does not allow, an unknown preset or grouping.
    EXPECT_EQ(read(ReportType::summary, R"({"period":"next7Days","grouping":"week"})").period, PeriodPreset::thisMonth);
    // The replaced period does not drag the rest along: the grouping stored beside it is still
    // week.
    EXPECT_EQ(read(ReportType::summary, R"({"period":"next7Days","grouping":"week"})").grouping,
              PaymentsGrouping::week);
    // The fallback is the type's own default and not one common preset: monthly returns to
    // last12Months, and overdue, which does not accept thisYear, to custom.
    EXPECT_EQ(read(ReportType::monthly, R"({"period":"thisMonth"})").period, PeriodPreset::last12Months);
    EXPECT_EQ(read(ReportType::overdue, R"({"period":"thisYear"})").period, PeriodPreset::custom);
    // Three bad values at once, each falling back alone: the unknown period and grouping take the
    // defaults, and a text for schedules reads as false. The people list beside them survives.
    const ReportFilters odd =
        read(ReportType::payments,
             R"({"period":"someday","grouping":"fortnight","schedules":"yes","people":[{"id":3,"name":"A"}]})");
    EXPECT_EQ(odd.period, PeriodPreset::thisMonth);
    EXPECT_EQ(odd.grouping, PaymentsGrouping::month);
    EXPECT_FALSE(odd.schedules);
    EXPECT_EQ(odd.people.size(), 1);
    // An empty object is valid and yields the defaults, including the sort that byFriend starts
    // with.
    EXPECT_EQ(read(ReportType::byFriend, "{}").query.sort(), QStringLiteral("owed_to_me"));
    // Whole: anything mistyped or unreadable.
    const ReportFilters initial = ReportFilters::initial(ReportType::byFriend);
    for (const char* text :
         {R"({"from":"not a date","people":[{"id":3,"name":"A"}]})", R"({"period":7})",
          R"({"filters":{"currency":"IQD"}})", R"({"filters":[]})", R"({"people":[{"name":"no id"}]})",
          R"({"people":{"id":3}})", R"({"friend":"Soran","grouping":"day"})", R"({"sort":1})", "[]"})
        EXPECT_EQ(read(ReportType::byFriend, text), initial) << text;
}

TEST(ReportTypes, PathWordsAndMonths) {
    // Walks every type, so a newly added value is checked in both directions and against the
    // router's separate list without touching this test. A word known to only one of the two lists
    // would fail here.
    for (ReportType::Value v : ReportType::values) {
        const ReportType type(v);
        EXPECT_EQ(ReportType::fromApi(type.api()), type);
        // The router's redirect names the same words (it may not include the feature).
        EXPECT_TRUE(isReportApiName(type.api())) << type.api().toStdString();
    }
    // Matching is exact: other capitals, an underscore for the hyphen, an empty word and a file
    // suffix are refused by both the type and the router.
    for (const char* word : {"byFriend", "Summary", "", "by_friend", "summary.pdf"}) {
        EXPECT_FALSE(ReportType::fromApi(QString::fromLatin1(word))) << word;
        EXPECT_FALSE(isReportApiName(QString::fromLatin1(word))) << word;
    }
    EXPECT_EQ(ReportType(ReportType::upcoming).defaultPreset(), PeriodPreset::next30Days);
    EXPECT_EQ(ReportType(ReportType::monthly).presets().size(), 3);
    EXPECT_EQ(ReportType(ReportType::upcoming).presets().size(), 4);
    // Installments offers no presets, in line with its missing span above; code that takes the
    // first preset must allow for an empty list.
    EXPECT_TRUE(ReportType(ReportType::installments).presets().isEmpty());

    // A month reads as its first day.
    EXPECT_EQ(parseReportMonth(QStringLiteral("2025-12")), d(2025, 12, 1));
    // Near misses for a loose parser: months 00 and 13, short years and months, spaces around the
    // text, and digits that are not ASCII. The trailing newline matters because a pattern ending
    // in a dollar sign can match just before it.
    for (const QString& bad :
         {QStringLiteral("2025-00"), QStringLiteral("2025-13"), QStringLiteral("25-01"), QStringLiteral("2025-1"),
          QString(), QStringLiteral("2025-01\n"), QStringLiteral(" 2025-01"), QString::fromUtf8("٢٠٢٥-٠١")})
        EXPECT_FALSE(parseReportMonth(bad)) << bad.toStdString();
}

TEST(ReportFiles, FileNames) {
    const QDate today = d(2025, 3, 10);
    using F = reports::ReportFileFormat;
    // The dates in the name are the resolved span, not the day of export alone: upcoming starts
    // with next30Days, and 10 March plus 30 days is 9 April.
    EXPECT_EQ(ReportFiles::fileName(ReportType::upcoming, ReportFilters::initial(ReportType::upcoming), F::csv, today),
              QStringLiteral("kivora-upcoming-2025-03-10-2025-04-09.csv"));
    // Without a span the name has no date part at all, and no dangling hyphen before the
    // extension.
    EXPECT_EQ(ReportFiles::fileName(ReportType::overdue, ReportFilters::initial(ReportType::overdue), F::csv, today),
              QStringLiteral("kivora-overdue.csv"));
    EXPECT_EQ(
        ReportFiles::fileName(ReportType::summary, ReportFilters::initial(ReportType::summary), F::pdf, d(2025, 1, 20)),
        QStringLiteral("kivora-summary-2025-01-01-2025-01-31.pdf"));
    // The type appears as its path word, by-friend with a hyphen, and not as the enum's spelling.
    EXPECT_EQ(ReportFiles::fileName(ReportType::byFriend, ReportFilters::initial(ReportType::byFriend), F::pdf, today),
              QStringLiteral("kivora-by-friend-2025-03-01-2025-03-31.pdf"));
}

}  // namespace
