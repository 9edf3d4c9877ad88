// Plural choice: CLDR categories per language, exact 0/1/2 forms, and the fall-back to "other".
#include "app/core/l10n/message_core.h"
#include "app/core/l10n/plural_rules.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// A catalog over a fixture table, so every combination of forms can be shown without the real texts.
class FixtureCatalog : public L10nCatalogCore {
public:
    FixtureCatalog(QString locale, const L10nEntry* table, int size)
        : L10nCatalogCore(std::move(locale)), table_(table), size_(size) {}

protected:
    QString compose(int id, std::span<const L10nArg> args) const override {
        return composeEntry(id, size_, table_, args);
    }

private:
    const L10nEntry* table_;
    int size_;
};

QString formsOf(const L10nCatalogCore& c, int id, int count) {
    const L10nArg args[] = {L10nArg(count)};
    return c.message(id, args);
}

const L10nEntry kForms[] = {
    // 0: one, other (en, ckb reportDebtCount)
    {u"other", {nullptr, u"one", nullptr, nullptr, nullptr}, 0},
    // 1: all six (ar reportDebtCount)
    {u"other", {u"zero", u"one", u"two", u"few", u"many"}, 0},
    // 2: one, two, few, other, no many (ar deletingNotice)
    {u"other", {nullptr, u"one", u"two", u"few", nullptr}, 0},
    // 3: other only (ckb activeDebtsCount)
    {u"other", {nullptr, nullptr, nullptr, nullptr, nullptr}, 0},
    // 4: one, other (ar welcomeSheetFree)
    {u"other", {nullptr, u"one", nullptr, nullptr, nullptr}, 0},
    // 5: zero, one, other in English: the exact 0 takes zero
    {u"other", {u"zero", u"one", nullptr, nullptr, nullptr}, 0},
    // 6: one, two, few, many, other (ar dueInDays)
    {u"other", {nullptr, u"one", u"two", u"few", u"many"}, 0},
};

}  // namespace

TEST(PluralRules, FormsForTheCountsOfEachLanguage) {
    const int counts[] = {0, 1, 2, 3, 10, 11, 99, 100, 101, 102};
    struct Row {
        const char* locale;
        int entry;
        std::vector<QString> expected;
    };
    const std::vector<Row> rows = {
        {"en", 0, {"other", "one", "other", "other", "other", "other", "other", "other", "other", "other"}},
        {"ckb", 0, {"other", "one", "other", "other", "other", "other", "other", "other", "other", "other"}},
        {"ckb", 3, {"other", "other", "other", "other", "other", "other", "other", "other", "other", "other"}},
        {"ar", 1, {"zero", "one", "two", "few", "few", "many", "many", "other", "other", "other"}},
        {"ar", 6, {"other", "one", "two", "few", "few", "many", "many", "other", "other", "other"}},
        {"ar", 2, {"other", "one", "two", "few", "few", "other", "other", "other", "other", "other"}},
        {"ar", 4, {"other", "one", "other", "other", "other", "other", "other", "other", "other", "other"}},
        {"en", 5, {"zero", "one", "other", "other", "other", "other", "other", "other", "other", "other"}},
        // An exact 2 takes a "two" form even where the language has no such category.
        {"en", 6, {"other", "one", "two", "other", "other", "other", "other", "other", "other", "other"}},
    };
    for (const Row& row : rows) {
        FixtureCatalog c(QString::fromLatin1(row.locale), kForms, std::size(kForms));
        for (size_t i = 0; i < std::size(counts); ++i)
            EXPECT_EQ(formsOf(c, row.entry, counts[i]), row.expected[i])
                << row.locale << " entry " << row.entry << " count " << counts[i];
    }
}

TEST(PluralRules, ArabicCategoriesFollowTheLastTwoDigits) {
    EXPECT_EQ(pluralCategory(u"ar", 103), PluralForm::few);
    EXPECT_EQ(pluralCategory(u"ar", 111), PluralForm::many);
    EXPECT_EQ(pluralCategory(u"ar", 200), PluralForm::other);
    EXPECT_EQ(pluralCategory(u"ar", 1000002), PluralForm::other);  // only an exact 2 is "two"
    EXPECT_EQ(pluralCategory(u"en", 0), PluralForm::other);
    EXPECT_EQ(pluralCategory(u"ckb", 1), PluralForm::one);
}

TEST(PluralRules, CountsAtTheEndsOfTheRangeTakeTheCategoryOfTheirMagnitude) {
    constexpr long long kMin = std::numeric_limits<long long>::min(), kMax = std::numeric_limits<long long>::max();
    struct Case {
        const char16_t* locale;
        long long count;
        PluralForm form;
    };
    for (const Case& c :
         {Case{u"ar", kMin, PluralForm::few},  // 9223372036854775808: ends in 08
          Case{u"ar", kMin + 1, PluralForm::few}, Case{u"ar", kMax, PluralForm::few}, Case{u"ar", -1, PluralForm::one},
          Case{u"ar", -111, PluralForm::many}, Case{u"en", kMin, PluralForm::other}, Case{u"en", -1, PluralForm::one}})
        EXPECT_EQ(pluralCategory(c.locale, c.count), c.form) << c.count;
}

TEST(MessageFill, PlacesParametersAsPlainTextAndNumbersInAscii) {
    const QString name = QStringLiteral("{x} <b>");
    const L10nArg args[] = {L10nArg(name), L10nArg(1250000)};
    // Nothing is escaped, isolated or grouped; the order is the text's own.
    EXPECT_EQ(l10nFill(u"\uE001 / \uE000!", args), QStringLiteral("1250000 / {x} <b>!"));
    EXPECT_EQ(l10nFill(u"no parameters", {}), QStringLiteral("no parameters"));
}
