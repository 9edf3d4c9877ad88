// What the profile's screens say: device names and card lines, the plan card's lines, the welcome sheet in the
// three languages, the owner proof's method, and the deletion strip with eastern digits.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/session/welcome_intro.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/profile/application/account_deletion.h"
#include "app/features/profile/application/device_texts.h"
#include "app/features/profile/application/welcome_sheet.h"
#include "app/features/profile/presentation/plan_card.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

using testing_support::runTask;

namespace {

// U+2066 and U+2069 open and close a left-to-right isolate. They are invisible in test output, so
// an expected string that looks right but lacks them around a date or version still fails.
const QString kOpen = QString(QChar(0x2066));
const QString kClose = QString(QChar(0x2069));

std::shared_ptr<const AppLocalizations> en() { return lookupAppLocalizations(QStringLiteral("en")); }

// Sets only the id and the two names. Platform, version and dates keep their defaults, and the
// cases below rely on those being unset.
DeviceSession device(std::optional<QString> name, QString deviceName) {
    DeviceSession s;
    s.id = 41;
    s.name = std::move(name);
    s.deviceName = std::move(deviceName);
    return s;
}

// The parse result is dereferenced without a check, so pass only well-formed ISO instants.
fw::Instant at(const char* iso) { return *fw::Instant::parseIso(QString::fromLatin1(iso)); }

}  // namespace

TEST(DeviceTexts, LabelsAndCardLines) {
    const auto l10n = en();
    // With no name set, the label falls back to the device name and trims it.
    EXPECT_EQ(deviceLabel(*l10n, device(std::nullopt, "  iPhone 13 ")), "iPhone 13");
    // A name of only spaces still counts as set: the label becomes the unknown text and does not
    // fall back to "iPhone 13".
    EXPECT_EQ(deviceLabel(*l10n, device(QStringLiteral("   "), "iPhone 13")), "Unknown device");
    EXPECT_EQ(deviceLabel(*l10n, device(std::nullopt, "")), "Unknown device");

    // One row: a change applied to the base device, then the card lines expected from it.
    struct Case {
        const char* what;
        std::function<void(DeviceSession&)> shape;
        SessionCardLines lines;
    };
    const Case cases[] = {
        {"a name of its own",
         [](DeviceSession& s) {
             // With both names set, the chosen name becomes the title and the device name "Galaxy
             // A54" moves to the second line. The other rows set neither, so the device name is
             // the title and the second line is empty.
             s.name = s.customName = QStringLiteral("Shop phone");
             s.platform = QStringLiteral("android");
             s.appVersion = QStringLiteral("2.4.1");
             // 22:30 UTC is the next day in Baghdad.
             s.lastUsedAt = at("2026-12-14T22:30:00Z");
         },
         {"Shop phone", "Galaxy A54", "Android · " + kOpen + "2.4.1" + kClose,
          "Last used " + kOpen + "2026-12-15" + kClose}},
        {"a desktop with a version, created only",
         [](DeviceSession& s) {
             // Windows adds no platform word, so the version stands alone without the dot
             // separator that the Android row has.
             s.platform = QStringLiteral("windows");
             s.appVersion = QStringLiteral("1.0.0");
             // With no last use recorded, the creation time fills the "Last used" line. 05:00 UTC
             // is 08:00 in Baghdad, so the day stays the 18th.
             s.createdAt = at("2026-08-18T05:00:00Z");
         },
         {"Galaxy A54", "", kOpen + "1.0.0" + kClose, "Last used " + kOpen + "2026-08-18" + kClose}},
        {"an iPhone without a version or dates",
         [](DeviceSession& s) { s.platform = QStringLiteral("ios"); },
         {"Galaxy A54", "", "iPhone", ""}},
    };
    for (const auto& c : cases) {
        // A fresh device for each row, so that fields set by one shape cannot leak into the next.
        DeviceSession s = device(std::nullopt, "Galaxy A54");
        c.shape(s);
        EXPECT_EQ(sessionCardLines(*l10n, s), c.lines) << c.what;
    }
}

TEST(PlanCardTexts, UsageBarAndTheWelcomeRows) {
    const auto l10n = en();
    PlanInfo plan;
    plan.plan = {QStringLiteral("free"), QStringLiteral("Free"), 5};
    // Seven used against a limit of five, so the bar checks below run over the limit.
    plan.usage.lending = {7, 5};
    // 21:30 UTC is 00:30 in Baghdad, which moves the expiry from the 1st to the 2nd of March.
    plan.endsAt = at("2027-03-01T21:30:00Z");
    PlanCardTexts t = planCardTexts(*l10n, plan);
    EXPECT_TRUE(t.hasBar);
    EXPECT_FALSE(t.welcome);
    EXPECT_EQ(t.hint, "Loans you gave and open accounts. Borrowing is always unlimited.");
    EXPECT_EQ(t.expiry, "Expires on " + kOpen + "2027-03-02" + kClose);                  // the Baghdad day
    EXPECT_EQ(planBarFill(plan.usage.lending, 7), 1.0);                                  // over the limit: full
    // The count shown comes from the last argument, not from the 7 in the usage: 2.5 rounds to 3
    // and 2.49 to 2, while the limit of 5 is taken from the usage.
    EXPECT_EQ(planUsageLine(*l10n, plan.usage.lending, 2.5), "Active lending: 3 of 5");  // halves away from zero
    EXPECT_EQ(planUsageLine(*l10n, plan.usage.lending, 2.49), "Active lending: 2 of 5");

    plan.usage.lending = {0, 0};
    EXPECT_FALSE(planCardTexts(*l10n, plan).hasBar);  // a limit of 0: the line, no bar
    EXPECT_EQ(planUsageLine(*l10n, plan.usage.lending, 0), "Active lending: 0 of 0");
    // An empty usage has no limit at all, which reads as unlimited. That differs from the explicit
    // limit of 0 above, which reads "0 of 0".
    plan.usage.lending = {};
    plan.endsAt.reset();
    EXPECT_EQ(planUsageLine(*l10n, plan.usage.lending, 0), "Active lending: 0 · unlimited");
    EXPECT_EQ(planCardTexts(*l10n, plan).expiry, "No end date");

    plan.source = PlanSource::standard;  // the welcome period alone decides
    // Two days left of 30 in total. The instant is already midnight of the 29th in Baghdad, so the
    // "Free until" text has to come from the last day, the 28th, and not from the instant.
    plan.welcome = WelcomePeriod{QDate(2026, 11, 28), at("2026-12-28T21:00:00Z"), QDate(2026, 12, 28), 2, 30, false};
    t = planCardTexts(*l10n, plan);
    EXPECT_TRUE(t.welcome);
    // 2 of 30 days is 66.67 per mille, cut down to 66 rather than rounded to 67.
    EXPECT_EQ(t.perMille, 66);
    EXPECT_EQ(t.daysText, "Free period: 2 days left");
    EXPECT_EQ(t.untilText, "Free until " + kOpen + "2026-12-28" + kClose);
    EXPECT_EQ(t.afterText, "After that you carry on just as now");
    // The last day itself counts as one day left, so 1 reads as "today is the last day" and not as
    // "1 days left".
    plan.welcome->daysLeft = 1;
    // Until this is set, the after text says that nothing changes; once set, its limit of 5
    // appears in the sentence.
    plan.afterWelcome = AfterWelcome{QStringLiteral("free"), QStringLiteral("Free"), 5};
    t = planCardTexts(*l10n, plan);
    EXPECT_EQ(t.daysText, "Free period: today is the last day");
    EXPECT_EQ(t.afterText, "After that: up to 5 active lending debts, borrowing always free");
}

TEST(WelcomeSheetTexts, TheFourLinesInEveryLanguage) {
    // A period of a single day, where the first and last day are the same date and the total is 1.
    // That total selects the "first day" wording.
    WelcomePeriod period{QDate(2026, 12, 16), at("2026-12-16T21:00:00Z"), QDate(2026, 12, 16), 1, 1, false};
    const std::optional<AfterWelcome> limited = AfterWelcome{QStringLiteral("free"), QStringLiteral("Free"), 5};
    const WelcomeSheetTexts one = welcomeSheetTexts(*en(), period, limited);
    EXPECT_EQ(one.title, "Welcome!");
    EXPECT_EQ(one.ok, "Got it");
    EXPECT_EQ(
        one.lines,
        (QStringList{"Everything is free for your first day, until " + kOpen + "2026-12-16" + kClose + ".",
                     "Borrowing is always free.", "After that you can keep going, with up to 5 active lending debts.",
                     "Everything you add stays as it is."}));
    // Only the total changes; the dates still span one day. The wording therefore has to follow
    // the total and not a count made from the dates.
    period.totalDays = 30;
    EXPECT_EQ(welcomeSheetTexts(*en(), period, std::nullopt).lines[2], "After that you carry on just as now.");
    EXPECT_TRUE(welcomeSheetTexts(*en(), period, std::nullopt)
                    .lines[0]
                    .startsWith("Everything is free for your first 30 days"));
    for (const char* language : {"ar", "ckb"}) {
        const auto l10n = lookupAppLocalizations(QString::fromLatin1(language));
        period.totalDays = 1;
        const QString first = welcomeSheetTexts(*l10n, period, limited).lines[0];
        period.totalDays = 30;
        const QString thirty = welcomeSheetTexts(*l10n, period, limited).lines[0];
        // The generated text is called directly with the date already isolated, which pins that
        // the sheet passes the total and the wrapped date through unchanged.
        EXPECT_EQ(first, l10n->profileTexts().welcomeSheetFree(1, kOpen + "2026-12-16" + kClose)) << language;
        // The date 2026-12-16 does not contain "30", so a match can only come from the day count.
        EXPECT_TRUE(thirty.contains("30")) << language;
        // Catches a translation that falls back to the English sentence.
        EXPECT_NE(welcomeSheetTexts(*l10n, period, limited).lines[1], "Borrowing is always free.") << language;
    }
    // Arabic has a one-form of its own; Kurdish one form for every count.
    const auto ar = lookupAppLocalizations(QStringLiteral("ar"));
    // The date is replaced by "d" because a real one such as 2026-12-16 contains a 1 and would
    // hide whether the count itself is printed.
    EXPECT_FALSE(ar->profileTexts().welcomeSheetFree(1, "d").contains("1"));
}

TEST(WelcomeIntro, ShowsOncePerUserAndRunAndOnlyForAnUnseenPeriod) {
    struct Case {
        const char* what;
        bool signedIn;
        std::optional<WelcomePeriod> period;
        int shown;
    };
    // Twelve of 30 days left and the intro not yet seen; the "seen" copy differs in that flag
    // alone.
    const WelcomePeriod unseen{QDate(2026, 11, 28), at("2026-12-28T21:00:00Z"), QDate(2026, 12, 28), 12, 30, false};
    WelcomePeriod seen = unseen;
    seen.introSeen = true;
    const Case cases[] = {{"unseen", true, unseen, 1},
                          {"seen", true, seen, 0},
                          {"no period", true, std::nullopt, 0},
                          {"signed out", false, unseen, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestSession parts;
        auto repo = std::make_shared<testing_support::FakeProfileRepository>();
        // A new container, fake repository and in-memory preferences for each case, so nothing
        // remembered from one case can suppress the sheet in the next.
        fw::ProviderContainer container(parts.with(
            {profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(repo)),
             appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>()))}));
        if (c.signedIn) testing_support::TestSession::signIn(container, testing_support::testUser(7));
        else testing_support::TestSession::settled(container);
        int shown = 0;
        std::optional<qint64> heldWhileOpen;
        // Declared before it is assigned because the callback captures it by reference and asks it
        // for its state. The callback runs only inside maybeShow, when the pointer is already set.
        std::shared_ptr<WelcomeIntro> intro;
        intro = std::make_shared<WelcomeIntro>(
            container, [&](QObject*, WelcomePeriod, std::optional<AfterWelcome>) -> QCoro::Task<void> {
                ++shown;
                heldWhileOpen = intro->shownFor();
                co_return;
            });
        QObject screen;
        runTask(intro->maybeShow(&screen, c.period, std::nullopt));
        // The period passed is the same copy, still marked unseen, so only what the first call
        // left behind can stop a second sheet.
        runTask(intro->maybeShow(&screen, c.period, std::nullopt));  // the same run and user
        EXPECT_EQ(shown, c.shown);
        // One mark on the server side for each sheet shown, and none where it was skipped.
        EXPECT_EQ(repo->welcomeSeenMarks, c.shown);  // after any close
        if (c.shown) EXPECT_EQ(heldWhileOpen, 7);    // held before the sheet opened
    }
}

TEST(AccountDeletionTexts, OwnerProofAndTheStripWithEasternDigits) {
    struct Method {
        bool hasPassword, hasGoogle;
        OwnerProofMethod method;
    };
    // Google is the proof only when there is a Google account and no password. With both, or with
    // neither, the code is used.
    for (const auto& m : {Method{true, true, OwnerProofMethod::code}, Method{false, true, OwnerProofMethod::google},
                          Method{false, false, OwnerProofMethod::code}, Method{true, false, OwnerProofMethod::code}}) {
        User u = testing_support::testUser(7);
        u.hasPassword = m.hasPassword;
        u.hasGoogle = m.hasGoogle;
        EXPECT_EQ(ownerProofMethod(u), m.method) << m.hasPassword << m.hasGoogle;
    }

    const auto l10n = en();
    // Zero days reads as "today", and one day takes the singular form.
    EXPECT_EQ(deletionBannerText(*l10n, PendingDeletion{"2026-12-16", 0, {}}), "Your account will be deleted today");
    EXPECT_EQ(deletionBannerText(*l10n, PendingDeletion{"2026-12-17", 1, {}}), "Your account will be deleted in 1 day");
    EXPECT_EQ(deletionBannerText(*l10n, PendingDeletion{"2026-12-28", 12, {}}),
              "Your account will be deleted in 12 days");

    // The digit setting is shared by the whole process, so it is saved here and put back below;
    // otherwise later tests would print eastern digits. The check in between is an EXPECT, which
    // lets the test carry on to the restore even when it fails.
    const Numerals before = DisplayDigits::current;
    DisplayDigits::current = Numerals::eastern;
    const DigitLocalizations ar(lookupAppLocalizations(QStringLiteral("ar")));
    EXPECT_TRUE(deletionBannerText(ar, PendingDeletion{"2026-12-28", 12, {}}).contains(QStringLiteral("١٢")));
    DisplayDigits::current = before;

    // A day that is not a date shows as sent, left to right.
    EXPECT_EQ(deletionScheduledTitle(*l10n, PendingDeletion{"soon", 3, {}}),
              "Your account will be deleted on " + kOpen + "soon" + kClose);
    // A full timestamp is reduced to its date before it is shown.
    EXPECT_EQ(deletionScheduledTitle(*l10n, PendingDeletion{"2026-12-28T00:00:00Z", 3, {}}),
              "Your account will be deleted on " + kOpen + "2026-12-28" + kClose);
}
