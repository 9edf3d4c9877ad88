// The report answer's readers: the block picked by the type, required, defaulted and validated keys, the
// balance pair, the words with their fallbacks, and one bad element failing the whole answer with its path.
#include "app/features/reports/domain/report_data.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// Money travels as an object of amount and currency, never as a bare number; the they_owe_me case
// further down replaces one with 5000 and expects a failure.
Json iqd(qint64 amount) { return {{"amount", amount}, {"currency", "IQD"}}; }
Json debt() { return {{"id", "dbt_1"}, {"reference", "KV-1"}, {"title", "Rent"}, {"type", "installment"}}; }
Json friendJson(qint64 id = 5) { return {{"id", id}, {"name", "Soran"}}; }

// Takes the block by value, so stamping the currency leaves the caller's copy alone. It also
// overwrites a currency the block already had, so a block with another currency has to be added
// after wrapping. The block is the sole element, which is why the expected paths start at
// $.currencies[0].
Json answer(Json block) {
    block["currency"] = "IQD";
    return {{"generated_at", "2025-03-10T09:30:00Z"},
            {"filters", {{"from", "2025-03-01"}, {"to", "2025-03-31"}}},
            {"currencies", Json::array({block})}};
}
reports::ReportData readReport(ReportType type, const Json& json) {
    return reports::ReportData::fromJson(type, JsonReader(json));
}
template <typename B>
B blockOf(ReportType type, const Json& block) {
    // std::get throws when the variant holds another alternative, so naming the block type here
    // also checks which block the report type selected.
    return std::get<B>(readReport(type, answer(block)).currencies.at(0));
}
// The JSON path of the failure, or "" when the answer reads.
QString failure(ReportType type, const Json& json) {
    // Only DecodeError is turned into a path. Anything else thrown while reading escapes and fails
    // the test by itself.
    try {
        readReport(type, json);
    } catch (const DecodeError& e) { return e.path(); }
    // A null QString compares equal to an empty one in Qt, so callers can test for success against
    // QString().
    return {};
}

// A complete summary block with some deliberate oddities: net is negative while its direction word
// says they_owe_me, flows has no discount_given, and counts holds the word archived, which the
// reader does not know. Tests copy it and break one key at a time.
Json summary() {
    return {{"they_owe_me", iqd(5000)},
            {"i_owe_them", iqd(2000)},
            {"net", iqd(-3000)},
            {"direction", "they_owe_me"},
            {"pending_in", iqd(0)},
            {"pending_out", iqd(250)},
            {"flows",
             {{"lent", iqd(1)},
              {"borrowed", iqd(2)},
              {"received", iqd(3)},
              {"paid", iqd(4)},
              {"discount_received", iqd(9)}}},
            {"counts", {{"active", 2}, {"pending", 1}, {"archived", 4}}}};
}

TEST(ReportData, SummaryBlockAndItsDefaults) {
    // The block is read once for its own fields; the whole answer is read again below for the type
    // and the generation time.
    const reports::SummaryBlock b = blockOf<reports::SummaryBlock>(ReportType::summary, summary());
    EXPECT_EQ(b.currency, Currency::iqd);
    EXPECT_EQ(b.net.direction, BalanceDirection::theyOweMe);
    EXPECT_EQ(b.net.amount.amount, 3000);  // the sign dropped
    // The fixture leaves discount_given out, so it reads as zero in the block's currency, while
    // discount_received keeps its 9. A missing discount is not an error, unlike a missing
    // borrowed.
    EXPECT_EQ(b.flows.discounts.given, Money(0, Currency::iqd));
    EXPECT_EQ(b.flows.discounts.received.amount, 9);
    EXPECT_EQ(b.counts.value(DebtStatus::pending), 1);
    EXPECT_EQ(b.counts.size(), 2);  // unknown status words skipped
    const reports::ReportData data = readReport(ReportType::summary, answer(summary()));
    EXPECT_EQ(data.type, ReportType::summary);
    // Comparing the first 16 characters stops at the minutes, so the check does not depend on how
    // seconds or the zone suffix are printed.
    EXPECT_EQ(data.generatedAt.toIsoUtc().left(16), QStringLiteral("2025-03-10T09:30"));
}

TEST(ReportData, NoBlocksWhenCurrenciesAreEmptyOrAbsent) {
    EXPECT_TRUE(
        readReport(ReportType::summary, Json{{"generated_at", "2025-03-10T09:30:00Z"}, {"currencies", Json::array()}})
            .currencies.isEmpty());
    // Here the currencies key is missing altogether and reads like the empty array above. Neither
    // answer has filters, so that key may be absent as well.
    EXPECT_TRUE(readReport(ReportType::summary, Json{{"generated_at", "2025-03-10T09:30:00Z"}}).currencies.isEmpty());
}

TEST(ReportData, EveryMistakeFailsTheWholeAnswerAtItsPath) {
    // The block comes in by value, so each case starts from an intact summary and differs from it
    // in a single key.
    const auto with = [](Json block, const char* key, Json value) {
        block[key] = std::move(value);
        return answer(block);
    };
    // Same idea for a missing key: erase it from the copy, then wrap, so that the failure can only
    // come from its absence.
    const auto without = [](Json block, const char* key) {
        block.erase(key);
        return answer(block);
    };
    // These two edits come after wrapping because filters and friend sit beside currencies, not
    // inside a block. The friend key is optional, but once present it must have an id.
    Json badFilters = answer(summary());
    badFilters["filters"]["from"] = "soon";
    Json badFriend = answer(summary());
    badFriend["friend"] = {{"name", "no id"}};
    // The second block is pushed after wrapping, since answer() would have replaced its EUR with
    // IQD. The first block is good, yet the answer still fails, at index 1.
    Json twoBlocks = answer(summary());
    Json second = summary();
    second["currency"] = "EUR";
    twoBlocks["currencies"].push_back(second);
    // The second row is the number 5 instead of an object. The path therefore ends at the element,
    // rows[1], with no key after it, even though rows[0] is complete.
    Json badRow = answer(
        {{"rows",
          Json::array(
              {Json{{"friend", friendJson()}, {"net", iqd(1)}, {"they_owe_me", iqd(1)}, {"i_owe_them", iqd(0)}}, 5})},
         {"totals", {{"net", iqd(0)}, {"they_owe_me", iqd(0)}, {"i_owe_them", iqd(0)}}}});
    // The row has net and they_owe_me but no i_owe_them, so the failure names that key inside
    // rows[0].
    Json rowWithoutValidated =
        answer({{"rows", Json::array({Json{{"friend", friendJson()}, {"net", iqd(1)}, {"they_owe_me", iqd(1)}}})},
                {"totals", {{"net", iqd(0)}, {"they_owe_me", iqd(0)}, {"i_owe_them", iqd(0)}}}});
    // Each case pairs a broken answer with the path expected from it. The flows case lacks
    // borrowed, received and paid together; expecting flows.borrowed pins the reading order,
    // because the first missing key is the one reported. The counts case shows that a known status
    // word with a mistyped number fails, although unknown words are skipped.
    struct Case {
        ReportType type;
        Json json;
        const char* path;
    } cases[] = {
        {ReportType::summary, without(summary(), "pending_in"), "$.currencies[0].pending_in"},
        {ReportType::summary, with(summary(), "they_owe_me", 5000), "$.currencies[0].they_owe_me"},
        {ReportType::summary, with(summary(), "counts", Json{{"active", "two"}}), "$.currencies[0].counts.active"},
        {ReportType::summary, with(summary(), "flows", Json{{"lent", iqd(1)}}), "$.currencies[0].flows.borrowed"},
        {ReportType::summary, badFilters, "$.filters.from"},
        {ReportType::summary, badFriend, "$.friend.id"},
        {ReportType::summary, twoBlocks, "$.currencies[1].currency"},
        {ReportType::byFriend, badRow, "$.currencies[0].rows[1]"},
        {ReportType::byFriend, rowWithoutValidated, "$.currencies[0].rows[0].i_owe_them"},
        {ReportType::payments, answer({{"groups", 3}, {"totals", {}}}), "$.currencies[0].groups"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.type, c.json), QString::fromLatin1(c.path)) << c.json.dump();
    // The control: the unedited answer reads, so the summary failures above come from the edits
    // and not from the fixture.
    EXPECT_EQ(failure(ReportType::summary, answer(summary())), QString());
}

TEST(ReportData, StatementRowsKindsAndBalances) {
    const Json row = {{"date", "2025-03-02"},
                      {"debt", debt()},
                      {"kind", "down_payment"},
                      {"direction", "paid"},
                      {"amount", iqd(700)},
                      {"balance", iqd(-1500)},
                      {"balance_direction", "i_owe_them"},
                      {"deleted", true}};
    // The second row is a copy of the first with an unknown kind, no direction, a discount, and a
    // text where the flag belongs. None of these may fail the answer; each has a fallback or is
    // read as given.
    Json other = row;
    other["kind"] = "refund";
    other.erase("direction");
    other["discount"] = iqd(50);
    other["deleted"] = "yes";
    // Opening has no direction word and closing has an unknown one. Both read as settled up,
    // closing even with a net of -1500, so the direction follows the word and not the sign.
    const Json block = {{"opening", {{"net", iqd(0)}}},
                        {"closing", {{"net", iqd(-1500)}, {"direction", "sideways"}}},
                        {"rows", Json::array({row, other})},
                        {"totals", {{"received", iqd(0)}, {"paid", iqd(700)}}}};
    const reports::StatementBlock b = blockOf<reports::StatementBlock>(ReportType::statement, block);
    // ASSERT stops the test here if a row is missing, before the indexing below could run past the
    // end.
    ASSERT_EQ(b.rows.size(), 2);
    EXPECT_EQ(b.rows[0].kind, reports::StatementKind::downPayment);
    EXPECT_EQ(b.rows[0].direction, reports::ReportFlow::paid);
    EXPECT_EQ(b.rows[0].discount, Money(0, Currency::iqd));
    // The pair joins two keys: balance -1500 gives the magnitude 1500 and balance_direction gives
    // the side. The outer parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(b.rows[0].balance, (reports::BalancePair{BalanceDirection::iOweThem, Money(1500, Currency::iqd)}));
    EXPECT_TRUE(b.rows[0].deleted);
    EXPECT_EQ(b.rows[0].debt.type, DebtType::installment);
    EXPECT_EQ(b.rows[1].kind, reports::StatementKind::payment);
    EXPECT_EQ(b.rows[1].direction, reports::ReportFlow::received);
    EXPECT_FALSE(b.rows[1].deleted);  // a flag is true only for true
    EXPECT_EQ(b.closing.direction, BalanceDirection::settledUp);
    EXPECT_EQ(b.opening.direction, BalanceDirection::settledUp);
}

TEST(ReportData, PaymentsTotalsDirection) {
    const Json item = {{"date", "2025-03-02"},
                       {"debt", debt()},
                       {"friend", friendJson()},
                       {"amount", iqd(700)},
                       {"down_payment", true}};
    // A null argument means that the totals get no direction key at all, so block(nullptr) tests
    // an absent key. The group's count is null in every variant and must not stop the reading.
    const auto block = [&](Json direction) {
        Json totals = {{"received", iqd(700)}, {"paid", iqd(0)}, {"net", iqd(-700)}, {"count", 1}};
        if (!direction.is_null()) totals["direction"] = direction;
        return Json{{"groups", Json::array({Json{{"key", "2025-03"},
                                                 {"start", "2025-03-01"},
                                                 {"end", "2025-03-31"},
                                                 {"count", nullptr},
                                                 {"received", iqd(700)},
                                                 {"paid", iqd(0)},
                                                 {"items", Json::array({item})}}})},
                    {"totals", totals}};
    };
    // The word settled_up leaves the direction empty, whereas an unknown or missing word falls
    // back to received. Callers must therefore check the optional before using it.
    EXPECT_FALSE(blockOf<reports::PaymentsBlock>(ReportType::payments, block("settled_up")).direction);
    EXPECT_EQ(blockOf<reports::PaymentsBlock>(ReportType::payments, block("paid")).direction,
              reports::ReportFlow::paid);
    EXPECT_EQ(blockOf<reports::PaymentsBlock>(ReportType::payments, block("anything")).direction,
              reports::ReportFlow::received);
    EXPECT_EQ(blockOf<reports::PaymentsBlock>(ReportType::payments, block(nullptr)).direction,
              reports::ReportFlow::received);
    const reports::PaymentsBlock b = blockOf<reports::PaymentsBlock>(ReportType::payments, block("paid"));
    EXPECT_EQ(b.net.amount, 700);
    EXPECT_TRUE(b.groups[0].items[0].downPayment);
    // The group's "end" is validated, the item's date required.
    Json noEnd = block("paid");
    noEnd["groups"][0].erase("end");
    EXPECT_EQ(failure(ReportType::payments, answer(noEnd)), QStringLiteral("$.currencies[0].groups[0].end"));
    Json noDate = block("paid");
    noDate["groups"][0]["items"][0].erase("date");
    EXPECT_EQ(failure(ReportType::payments, answer(noDate)), QStringLiteral("$.currencies[0].groups[0].items[0].date"));
}

TEST(ReportData, DuesTakeTheirDateAndDaysFromEitherKey) {
    // Carries both date keys with different days, so the result shows which one wins: date, the
    // 12th, over due_date, the 20th.
    const Json both = {{"date", "2025-03-12"},   {"due_date", "2025-03-20"},
                       {"days_late", 4},         {"debt", debt()},
                       {"friend", friendJson()}, {"direction", "pay"},
                       {"amount", iqd(10)},      {"installment", {{"seq", 2}, {"count", 6}}}};
    // Has only due_date, no direction, and a text in place of the installment object. It reads
    // with that date, the receive side and no installment.
    const Json late = {{"due_date", "2025-03-01"}, {"days_late", 9},    {"debt", debt()},
                       {"friend", friendJson()},   {"amount", iqd(10)}, {"installment", "none"}};
    const Json block = {{"items", Json::array({both, late})},
                        {"totals", {{"receive", iqd(0)}, {"pay", iqd(20)}, {"count", 2}}}};
    const reports::DuesBlock b = blockOf<reports::DuesBlock>(ReportType::overdue, block);
    EXPECT_EQ(b.items[0].date, QDate(2025, 3, 12));
    EXPECT_EQ(b.items[0].days, 4);
    EXPECT_EQ(b.items[0].direction, reports::DueSide::pay);
    EXPECT_EQ(b.items[0].installment, (std::pair<qint64, qint64>{2, 6}));
    EXPECT_EQ(b.items[1].date, QDate(2025, 3, 1));
    EXPECT_EQ(b.items[1].days, 9);
    EXPECT_EQ(b.items[1].direction, reports::DueSide::receive);
    EXPECT_FALSE(b.items[1].installment);
    Json badDays = block;
    badDays["items"][0]["days_late"] = "four";
    // With date gone the item has to rely on due_date, and the failure still names days_late, so
    // the missing date is not what breaks it. The type is upcoming here, showing that days_late is
    // checked for that report too.
    badDays["items"][0].erase("date");
    EXPECT_EQ(failure(ReportType::upcoming, answer(badDays)), QStringLiteral("$.currencies[0].items[0].days_late"));
}

TEST(ReportData, InstallmentSchedulesAbsentOrEmpty) {
    // A null argument leaves the schedule key out. The next installment has an empty due_date
    // beside a real amount, so the two must be read independently of each other.
    const auto item = [](Json schedule) {
        Json i = {{"debt", debt()},
                  {"friend", friendJson()},
                  {"remaining", iqd(300)},
                  {"total", iqd(900)},
                  {"paid", iqd(600)},
                  {"paid_count", 2},
                  {"total_count", 3},
                  {"has_missed", true},
                  {"next", {{"seq", 3}, {"due_date", ""}, {"amount_due", iqd(300)}}}};
        if (!schedule.is_null()) i["schedule"] = schedule;
        return i;
    };
    const Json line = {{"seq", 1},         {"due_date", "2025-01-01"}, {"amount_due", iqd(300)}, {"remaining", iqd(0)},
                       {"paid", iqd(300)}, {"status", "paid"}};
    const Json block = {
        {"items", Json::array({item(nullptr), item(Json::array()), item(Json::array({line}))})},
        {"totals", {{"to_receive", iqd(300)}, {"to_pay", iqd(0)}, {"received", iqd(600)}, {"paid", iqd(0)}}}};
    const reports::InstallmentsBlock b = blockOf<reports::InstallmentsBlock>(ReportType::installments, block);
    // An absent schedule is an empty optional, while an empty array is a present list with no
    // lines. The two must stay distinct.
    EXPECT_FALSE(b.items[0].schedule);
    ASSERT_TRUE(b.items[1].schedule);
    EXPECT_TRUE(b.items[1].schedule->isEmpty());
    EXPECT_EQ(b.items[2].schedule->at(0).seq, 1);
    EXPECT_FALSE(b.items[0].nextDueDate);  // an empty text is no date
    EXPECT_EQ(b.items[0].nextAmountDue, Money(300, Currency::iqd));
    EXPECT_TRUE(b.items[0].hasMissed);
    Json noPaid = block;
    // The lines of a schedule are as strict as the item itself: a missing paid fails the whole
    // answer, and the path carries both indexes.
    noPaid["items"][2]["schedule"][0].erase("paid");
    EXPECT_EQ(failure(ReportType::installments, answer(noPaid)),
              QStringLiteral("$.currencies[0].items[2].schedule[0].paid"));
}

TEST(ReportData, MonthsAndTheirTotals) {
    const auto month = [](const char* m, qint64 lent, qint64 newDebts) {
        return Json{{"month", m},         {"lent", iqd(lent)}, {"borrowed", iqd(0)},
                    {"received", iqd(0)}, {"paid", iqd(0)},    {"new_debts", newDebts}};
    };
    // The totals share a month's shape apart from the month key, so that key is erased after
    // building them.
    Json totals = month("ignored", 5, 1);
    totals.erase("month");
    const Json block = {{"months", Json::array({month("2025-01", 0, 0), month("2025-02", 0, 1)})}, {"totals", totals}};
    const reports::MonthlyBlock b = blockOf<reports::MonthlyBlock>(ReportType::monthly, block);
    EXPECT_EQ(b.months[1].month, QDate(2025, 2, 1));
    // January is all zeros and counts as empty; February has zero money but one new debt, which is
    // enough to make it not empty.
    EXPECT_TRUE(b.months[0].isEmpty());
    EXPECT_FALSE(b.months[1].isEmpty());
    // Totals carry no month, so the field holds the fixed date 2000-01-01, which must not be shown
    // as a real month. In a month row, by contrast, unreadable text fails the answer, as checked
    // next.
    EXPECT_EQ(b.totals.month, QDate(2000, 1, 1));
    Json badMonth = block;
    badMonth["months"][0]["month"] = "January";
    EXPECT_EQ(failure(ReportType::monthly, answer(badMonth)), QStringLiteral("$.currencies[0].months[0].month"));
}

}  // namespace
