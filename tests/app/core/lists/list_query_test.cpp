// List queries: parameters, equality and hashing, immutable edits.
#include "app/core/lists/list_query.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using P = ListQueryParameters;

// Covers the query as an immutable value: how it becomes request parameters, when two queries are
// equal, and how edits copy it. A filter can be absent, present and empty, or filled. The first
// two give the same parameters but are unequal queries, and several checks here rest on that
// difference.
TEST(ListQuery, ParametersInOrderWithSortedJoinedFilters) {
    // The role filter has no values, so it adds no parameter.
    const ListQuery q("  ab  ", std::nullopt, {{"status", {"settled", "active"}}, {"role", {}}});
    EXPECT_EQ(q.toQueryParameters(), (P{{"q", "ab"}, {"status", "active,settled"}}));

    const ListQuery full("x", QString("name"), {{"zeta", {"b", "a"}}, {"alpha", {"1"}}});
    EXPECT_EQ(full.toQueryParameters(), (P{{"q", "x"}, {"sort", "name"}, {"zeta", "a,b"}, {"alpha", "1"}}));

    // An empty sort is still sent, while a missing one is left out.
    EXPECT_EQ(ListQuery("", QString("")).toQueryParameters(), (P{{"sort", ""}}));
    EXPECT_TRUE(ListQuery(u"\u00a0 \t"_s).toQueryParameters().empty());
    EXPECT_TRUE(ListQuery().toQueryParameters().empty());
}

TEST(ListQuery, EqualityComparesSortedSetsAndKeepsEmptyApartFromAbsent) {
    const ListQuery a("", QString("recent"), {{"status", {"a", "b"}}, {"role", {"x"}}});
    const ListQuery b("", QString("recent"), {{"role", {"x"}}, {"status", {"b", "a"}}});
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    // Equality looks at the raw search text, though both of these trim to nothing in the
    // parameters.
    EXPECT_NE(ListQuery("  "), ListQuery(""));
    EXPECT_NE(ListQuery("", QString("")), ListQuery(""));
    EXPECT_NE(a, a.withFilter("status", {"a"}));

    const ListQuery emptied = ListQuery("", std::nullopt, {{"status", {"a"}}}).withoutFilterValue("status", "a");
    EXPECT_FALSE(emptied.hasFilters());
    EXPECT_TRUE(emptied.toQueryParameters().empty());
    EXPECT_EQ(emptied.filter("status"), QStringList());
    EXPECT_NE(emptied, ListQuery());
}

TEST(ListQuery, EditsGiveNewQueries) {
    const ListQuery base("s", QString("name"), {{"k", {"v"}}});
    EXPECT_EQ(base.copyWith(), base);
    // A nullopt argument keeps the field, so an empty filter map is what removes the filters.
    EXPECT_EQ(base.copyWith(std::nullopt, std::nullopt, ListQuery::Filters{}), ListQuery("s", QString("name")));
    EXPECT_EQ(base.copyWith(QString("t")).sort(), QString("name"));
    EXPECT_EQ(base.copyWith(std::nullopt, QString("recent")).sort(), QString("recent"));
    EXPECT_EQ(base.clearFilters(), ListQuery("s", QString("name")));
    EXPECT_TRUE(base.hasFilters());
    EXPECT_FALSE(base.clearFilters().hasFilters());

    // A present key keeps its place; a new key goes last.
    const ListQuery two = base.withFilter("m", {"1"}).withFilter("k", {"w", "w"});
    // The value given twice appears once, and base's v is replaced rather than joined.
    EXPECT_EQ(two.toQueryParameters(), (P{{"q", "s"}, {"sort", "name"}, {"k", "w"}, {"m", "1"}}));
    // Removing from an absent key leaves that key present and empty.
    EXPECT_EQ(base.withoutFilterValue("other", "x").filter("other"), QStringList());
    EXPECT_EQ(base.filter("k"), QStringList{"v"});  // the original is unchanged
}
