// How the review screen and the inbox word a change request: the review's outcome, values, entry amounts and
// buttons, and the inbox's tab, filters and tile.
#include "app/core/debts/qml/changes/change_widgets.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/direction_marks.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/utils/bidi.h"
#include "app/features/change_requests/presentation/change_review_screen.h"
#include "app/features/change_requests/presentation/requests_screen.h"
#include "tests/app/features/debts/fake_debt_repositories.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

using namespace debts_test;
using json = nlohmann::ordered_json;

namespace {

// The catalog is built on the first call and then kept for the whole run, so the returned
// reference stays valid. Expected texts are read from the same catalog that is handed to the code
// under test, so these tests check which message is chosen, not its wording.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// The fixture's request (a pending extension of an entry payment, asked by Aram) with the given parts replaced.
ChangeRequest request(const char* action, const char* target = "debt", const json& extra = json::object()) {
    json j = fixture("change_request");
    j["action"] = action;
    j["target_type"] = target;
    // Extras are written last and by top-level key: they may replace even the action or target set
    // above, and a nested object is replaced whole, not merged.
    for (const auto& [key, value] : extra.items()) j[key] = value;
    // Decoding from JSON means a status such as "accepted" is parsed from its wire string instead
    // of being set as an enum.
    return decode<ChangeRequest>(j);
}

}  // namespace

TEST(ChangeReview, TheOutcomeTellsHowADecidedRequestEndedWithTheFailureTextInItsOrder) {
    // The status is written over a copy of the extras, so the argument wins if both hold one. The
    // result is optional, and the arrows below are valid only because those statuses do yield an
    // outcome.
    auto outcome = [](const char* status, const json& extra = json::object()) {
        json all = extra;
        all["status"] = status;
        return changeOutcome(en(), request("close", "debt", all));
    };
    // A request still waiting for a decision has no outcome at all, not an empty text.
    EXPECT_FALSE(outcome("pending"));
    EXPECT_EQ(outcome("accepted")->text, en().wizardTexts().crOutcomeAccepted());
    EXPECT_EQ(outcome("accepted")->tone, ChipTone::success);
    EXPECT_EQ(outcome("rejected", {{"reject_reason", "Not yet"}})->text,
              en().wizardTexts().crOutcomeRejectedWhy("Not yet"));
    // An empty reason counts as no reason, so the plain sentence is used and not the one that
    // quotes why.
    EXPECT_EQ(outcome("rejected", {{"reject_reason", ""}})->text, en().wizardTexts().crOutcomeRejected());
    EXPECT_EQ(outcome("cancelled")->tone, ChipTone::neutral);
    EXPECT_EQ(outcome("superseded")->text, en().wizardTexts().crOutcomeSuperseded());
    // Order of the failure text: the message sent with the request wins even when the code is a
    // known one.
    EXPECT_EQ(
        outcome("failed", {{"failure_message", "The ledger said no"}, {"failure_code", "CLOSE_BLOCKED_BALANCE"}})->text,
        "The ledger said no");
    // Without a message, a known code picks its translated text. The next check shows that an
    // unknown code falls back to the general failure sentence, so a code added later still reads
    // sensibly.
    EXPECT_EQ(outcome("failed", {{"failure_code", "CLOSE_BLOCKED_BALANCE"}})->text,
              en().entriesTexts().failCloseBalance());
    EXPECT_EQ(outcome("failed", {{"failure_code", "SOMETHING_NEW"}})->text, en().wizardTexts().crOutcomeFailed());
    EXPECT_EQ(outcome("failed")->tone, ChipTone::danger);
}

TEST(ChangeReview, EachValueKindShowsInItsOwnWayAndEmptyIsMarked) {
    const AppLanguage lang = AppLanguage::en;
    const QString name = QStringLiteral("Aram");
    // The flag in DiffValue tells a missing value from real text that might read the same; it is
    // set only for NoValue in these checks.
    EXPECT_EQ(diffValue(en(), lang, NoValue{}, name), (DiffValue{en().wizardTexts().diffEmpty(), true}));
    // Markup characters come through unchanged, neither stripped nor escaped.
    EXPECT_EQ(diffValue(en(), lang, TextValue{"<b>plain</b>"}, name), (DiffValue{"<b>plain</b>", false}));
    EXPECT_EQ(diffValue(en(), lang, DateValue{QDate(2026, 3, 1)}, name).text, DateL10n::fullDate(QDate(2026, 3, 1)));
    EXPECT_EQ(diffValue(en(), lang, MoneyValue{Money(4500, Currency::usd)}, name).text,
              Money(4500, Currency::usd).display(lang, true));
    // The name is isolated inside the sentence, so a name in another script can't reorder the
    // words round it.
    EXPECT_EQ(diffValue(en(), lang, DirectionValue{MoneyFlow::outgoing}, name).text,
              en().wizardTexts().chargeIGave(isolate(name)));
    EXPECT_EQ(diffValue(en(), lang, DirectionValue{MoneyFlow::incoming}, name).text,
              en().wizardTexts().chargeTheyGave(isolate(name)));
}

TEST(ChangeReview, AnEntryShowsItsPaidAmountWithTheDiscountOrTheDiscountAloneWhenItOnlyForgives) {
    const AppLanguage lang = AppLanguage::en;
    ChangeTarget t;
    t.kind = EntryKind::payment;
    t.direction = MoneyFlow::outgoing;
    t.amount = Money(50000, Currency::iqd);
    // The paid amount is present but zero. The entry then shows the 5000 discount as its amount,
    // not the 50000 total, and the discount line stays empty so the same sum isn't told twice.
    t.paidAmount = Money(0, Currency::iqd);
    t.discountAmount = Money(5000, Currency::iqd);
    EntryTargetView v = entryTargetView(en(), lang, t, "Aram");
    EXPECT_EQ(v.sentence, en().detailTexts().entryYouPaid(isolate("Aram")));
    EXPECT_EQ(v.amount, Money(5000, Currency::iqd));
    EXPECT_TRUE(v.discountLine.isEmpty());
    // Now 45000 paid and 5000 forgiven make up the 50000 total: the paid part becomes the amount
    // and the discount gets its own line.
    t.paidAmount = Money(45000, Currency::iqd);
    v = entryTargetView(en(), lang, t, "Aram");
    EXPECT_EQ(v.amount, Money(45000, Currency::iqd));
    EXPECT_EQ(v.discountLine, en().reportsTexts().discountLine(Money(5000, Currency::iqd).display(lang, true)));
    // With neither part known, the amount falls back to the total of 50000. With kind and
    // direction missing too, the sentence falls back to the one for an entry the other person
    // gave.
    t.paidAmount.reset();
    t.discountAmount.reset();
    t.kind.reset();
    t.direction.reset();
    v = entryTargetView(en(), lang, t, "Aram");
    EXPECT_EQ(v.amount, Money(50000, Currency::iqd));
    EXPECT_EQ(v.sentence, en().frameTexts().entryTheyGave(isolate("Aram")));
}

TEST(ChangeReview, SchedulesStandSideBySideFrom340AndTheBarFollowsStatusAndPermissions) {
    // The limit is inclusive: 339 stacks the schedules and 340 puts them side by side. An
    // unbounded width, given as infinity, counts as wide.
    EXPECT_FALSE(scheduleSideBySide(339));
    EXPECT_TRUE(scheduleSideBySide(340));
    EXPECT_TRUE(scheduleSideBySide(std::numeric_limits<double>::infinity()));
    ChangeRequest r = request("edit");
    // The fixture's request is pending, so here the permissions alone decide the buttons.
    r.permissions = {true, true, false};
    EXPECT_EQ(reviewButtons(r), (ReviewButtons{false, true, true}));
    r.permissions = {};
    EXPECT_FALSE(reviewButtons(r).any());
    // All permissions are granted again, so the accepted status alone must be what hides the
    // buttons.
    r.permissions = {true, true, true};
    r.status = ChangeStatus::accepted;
    EXPECT_FALSE(reviewButtons(r).any());
}

TEST(RequestsInbox, OnlyOutgoingExactlyOpensSentAndTheFriendFilterTakesOneOfTheLoadedFriends) {
    EXPECT_EQ(requestsTabFromRoute(QStringLiteral("outgoing")), ChangeRequestsTab::outgoing);
    // A missing tab, the default's own name, a wrong capital and an unknown word all open the
    // received tab; the match is case-sensitive.
    for (const std::optional<QString>& tab : {std::optional<QString>(), std::optional<QString>("incoming"),
                                              std::optional<QString>("Outgoing"), std::optional<QString>("x")})
        EXPECT_EQ(requestsTabFromRoute(tab), ChangeRequestsTab::incoming);
    Friend f;
    f.person.id = 42;
    f.person.name = "Dilan";
    const QList<FilterGroup> groups = requestsFilterGroups(en(), {f});
    // The group order is fixed, and the lines below index into it, so a wrong count has to stop
    // the test here.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_TRUE(groups[0].multi);
    EXPECT_EQ(groups[0].options.size(), 6);
    EXPECT_EQ(groups[0].options[4].label, "Outdated");
    EXPECT_EQ(groups[1].options.size(), 7);
    EXPECT_EQ(groups[1].options[4].value, "extend_due_date");
    EXPECT_FALSE(groups[2].multi);
    ASSERT_EQ(groups[2].options.size(), 1);
    // The friend's numeric id travels as text: 42 becomes "42".
    EXPECT_EQ(groups[2].options[0].value, "42");
    // Without friends the third group is still there, only with no options, so the positions of
    // the groups don't shift.
    EXPECT_TRUE(requestsFilterGroups(en(), {})[2].options.isEmpty());
}

TEST(RequestsInbox, TheTileShowsTheOtherPartyOfMyRequestsOrTheSenderAndTheLocalDay) {
    // A device in UTC+3: a request made at 23:30 UTC belongs to the next day.
    const QByteArray zone = qgetenv("TZ");
    // TZ belongs to the whole process, and tzset makes the C library read it again. Both are
    // repeated at the end, or later tests in this program would run on Baghdad time.
    qputenv("TZ", "Asia/Baghdad");
    tzset();
    const ThemeData theme = AppTheme::light();
    // 23:30 UTC on 11 February is 02:30 on the 12th in Baghdad, hence the day expected below.
    ChangeRequest theirs = request("close", "debt", {{"created_at", "2026-02-11T23:30:00Z"}});
    ChangeRequestTileView v = changeRequestTileView(en(), theme, theirs);
    EXPECT_FALSE(v.blankPerson);
    EXPECT_EQ(v.personName, theirs.requestedBy.name);
    const QString day = readingMark(AppLanguage::en) + DateL10n::fullDate(QDate(2026, 2, 12));
    EXPECT_TRUE(v.line.startsWith(day)) << v.line.toStdString();
    ChangeRequest mine = theirs;
    mine.requestedByMe = true;
    // Without the debt there is no other party to name and no title to add, so the person is blank
    // and the line is exactly the day.
    mine.debt.reset();
    v = changeRequestTileView(en(), theme, mine);
    EXPECT_TRUE(v.blankPerson);
    EXPECT_EQ(v.line, day);
    EXPECT_EQ(v.badgeGlyph, changeIcon(ChangeAction::close));
    // An empty saved value stands for an unset variable, so TZ is removed rather than set to
    // nothing. The checks above are EXPECTs, so a failed one still reaches this restore.
    if (zone.isEmpty()) qunsetenv("TZ");
    else qputenv("TZ", zone);
    tzset();
}

TEST(RequestsInbox, LinesWithATitleReadInTheReadersDirectionWhateverTheTitlesScript) {
    // The date and the reference are isolated, and so is the title: the line's direction is the reader's alone.
    const ThemeData theme = AppTheme::light();
    for (const char16_t* code : {u"ckb", u"ar", u"en"}) {
        const auto catalog = lookupAppLocalizations(code);
        const bool rtl = layoutDirectionOf(appLanguageFromCode(code)) == Qt::RightToLeft;
        for (const QString& title :
             {QStringLiteral("Rent share"), QStringLiteral("کرێی خانوو"), QStringLiteral("إيجار")}) {
            ChangeRequest r = request("close");
            ASSERT_TRUE(r.debt);
            r.debt->title = title;
            const QString line = changeRequestTileView(*catalog, theme, r).line;
            // Qt takes the direction from the first strong character outside isolates, so an
            // unisolated title could turn the line.
            EXPECT_EQ(line.isRightToLeft(), rtl)
                << QString::fromUtf16(code).toStdString() << " " << title.toStdString();
            EXPECT_TRUE(line.contains(isolate(title)));
            const QString chip = debtChipText(appLanguageFromCode(code), title, QStringLiteral("KV-1042"));
            EXPECT_EQ(chip.isRightToLeft(), rtl)
                << QString::fromUtf16(code).toStdString() << " " << title.toStdString();
            EXPECT_TRUE(chip.contains(isolate(title)));
        }
    }
}
