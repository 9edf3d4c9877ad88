/*
 * Checks the English texts for the days left in a welcome period and for what follows it, by
 * decoding one JSON fixture and changing a single field at a time.
 */
#include "app/features/home/presentation/welcome_texts.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "tests/app/features/debts/record_fixtures.h"

#include <gtest/gtest.h>

using namespace debts_test;

TEST(WelcomeTexts, DaysAndTheLimitAfterwards) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    const json dashboard = fixture("dashboard");
    WelcomePeriod period = decode<WelcomePeriod>(dashboard["plan"]["welcome"]);
    // Writing the period out and reading it back must lose nothing; done before the test edits it.
    EXPECT_EQ(decode<WelcomePeriod>(period.toJson()), period);
    EXPECT_EQ(welcomeDaysText(*l10n, period), "Free period: 30 days left");
    // One day left gets its own sentence instead of "1 days left".
    period.daysLeft = 1;
    EXPECT_EQ(welcomeDaysText(*l10n, period), "Free period: today is the last day");

    AfterWelcome after = decode<AfterWelcome>(dashboard["plan"]["after_welcome"]);
    EXPECT_EQ(welcomeAfterText(*l10n, after), "After that: up to 3 active lending debts, borrowing always free");
    // A missing limit and a missing value as a whole lead to the same text.
    after.lendingLimit.reset();
    EXPECT_EQ(welcomeAfterText(*l10n, after), "After that you carry on just as now");
    EXPECT_EQ(welcomeAfterText(*l10n, std::nullopt), "After that you carry on just as now");
}
