/*
 * Feeds hand-built debt records to the functions that decide how a debt looks on screen, and
 * compares the sentences, icons, colours, status chips, labels and the values QML reads. Several
 * tests work from tables: a small factory supplies a bare debt, the row's values go on top of it,
 * and the row's name appears in a failure message. Expected wording comes from the English
 * catalog, except that the caption test also builds expectations from two other catalogs. Tests
 * that depend on today's date create a manual clock without passing it on, so it has to exist
 * before a label is asked for.
 */
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/debts/qml/widgets/debt_style_qml.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/money/amount_words.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/generated/icon.h"
#include "framework/platform/app_timer.h"
#include "tests/support/bidi_marks.h"

#include <gtest/gtest.h>

namespace {

// FSI and PDI are real characters in the string, so a sentence that leaves the name without them
// does not compare equal even though it looks the same on screen.
QString iso(const QString& name) { return FSI + name + PDI; }

const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// Everything not set here keeps the default of Debt, and the tables lean on that: a pending debt
// counts as the other side's because createdByMe starts false, and there is no permissions record
// until a test puts one in.
Debt debt(DebtType type, DebtStatus status) {
    Debt d;
    d.id = QStringLiteral("d1");
    d.type = type;
    d.status = status;
    d.otherParty.name = QStringLiteral("Sara");
    d.balance.totalLent = Money(0, Currency::iqd);
    d.balance.totalRepaid = Money(0, Currency::iqd);
    return d;
}

using K = DebtStatusKind;
using BD = BalanceDirection;

}  // namespace

// Who owes whom: the sentence, the icon and the colour of each row of the table, with only the name isolated.
TEST(DebtStyle, DirectionSentenceIconAndColour) {
    struct Row {
        const char* name;
        DebtType type;
        DebtStatus status;
        // Empty means the record carries no role. A pending loan made by the other side then still
        // reads as my debt, although its row says theyOweMe.
        std::optional<DebtRole> role;
        bool createdByMe;
        BD balance;
        // Tells two settled-up open accounts apart: with 5000 lent the account is even, with 0
        // nothing has been recorded yet.
        qint64 lent;
        QString sentence;
        char32_t icon;
    };
    // Where role and balance disagree, the role decides. The rejected loan has the lender role and
    // an iOweThem balance, and must read as money owed to me; the cancelled one has the borrower
    // role against theyOweMe, and must read as my debt.
    const Row rows[] = {
        {"open pending sent", DebtType::open, DebtStatus::pending, std::nullopt, true, BD::theyOweMe, 0,
         "Open account with " + iso("Sara") + ", waiting for acceptance", Icon::TimerSand},
        {"open pending invite", DebtType::open, DebtStatus::pending, std::nullopt, false, BD::theyOweMe, 0,
         iso("Sara") + " wants to open an account with you", Icon::TimerSand},
        {"open even", DebtType::open, DebtStatus::active, std::nullopt, true, BD::settledUp, 5000,
         "The account is even", Icon::Check},
        {"open nothing yet", DebtType::open, DebtStatus::active, std::nullopt, true, BD::settledUp, 0,
         "Nothing recorded yet", Icon::ClockOutline},
        {"open rejected", DebtType::open, DebtStatus::rejected, DebtRole::lender, true, BD::theyOweMe, 0,
         "Nothing recorded yet", Icon::ClockOutline},
        {"open active owed", DebtType::open, DebtStatus::active, std::nullopt, true, BD::theyOweMe, 5000,
         iso("Sara") + " owes you", Icon::ArrowBottomLeftThick},
        {"pending lender", DebtType::oneTime, DebtStatus::pending, DebtRole::lender, true, BD::settledUp, 0,
         iso("Sara") + " will owe you", Icon::ArrowBottomLeftThick},
        {"pending borrower", DebtType::installment, DebtStatus::pending, DebtRole::borrower, false, BD::settledUp, 0,
         "You will owe " + iso("Sara"), Icon::ArrowTopRightThick},
        {"pending no role", DebtType::oneTime, DebtStatus::pending, std::nullopt, false, BD::theyOweMe, 0,
         "You will owe " + iso("Sara"), Icon::ArrowTopRightThick},
        {"rejected lender by role", DebtType::oneTime, DebtStatus::rejected, DebtRole::lender, true, BD::iOweThem, 0,
         iso("Sara") + " owes you", Icon::ArrowBottomLeftThick},
        {"cancelled borrower", DebtType::oneTime, DebtStatus::cancelled, DebtRole::borrower, true, BD::theyOweMe, 0,
         "You owe " + iso("Sara"), Icon::ArrowTopRightThick},
        {"active i owe", DebtType::oneTime, DebtStatus::active, DebtRole::borrower, true, BD::iOweThem, 5000,
         "You owe " + iso("Sara"), Icon::ArrowTopRightThick},
        {"settled loan", DebtType::oneTime, DebtStatus::settled, DebtRole::lender, true, BD::settledUp, 5000,
         "Paid off", Icon::Check},
    };
    for (const Row& r : rows) {
        Debt d = debt(r.type, r.status);
        d.myRole = r.role;
        d.createdByMe = r.createdByMe;
        d.balance.direction = r.balance;
        // Repaid stays 0 in each row, so the even account with 5000 lent shows that the sentence
        // follows balance.direction and is not worked out from lent minus repaid.
        d.balance.totalLent = Money(r.lent, Currency::iqd);
        EXPECT_EQ(debtDirectionSentence(en(), d).toStdString(), r.sentence.toStdString()) << r.name;
        EXPECT_EQ(debtDirectionIcon(d), r.icon) << r.name;
    }

    const ThemeData light = AppTheme::light();
    // Role and balance point in opposite directions, so a colour taken from either would be
    // positive or negative. The plain onSurface shows that neither counts once the debt is
    // rejected.
    Debt rejected = debt(DebtType::oneTime, DebtStatus::rejected);
    rejected.myRole = DebtRole::lender;
    rejected.balance.direction = BD::iOweThem;
    EXPECT_EQ(debtDirectionColor(light, rejected), light.scheme.onSurface) << "no meaning outside active debts";
    Debt active = debt(DebtType::oneTime, DebtStatus::active);
    active.balance.direction = BD::iOweThem;
    EXPECT_EQ(debtDirectionColor(light, active), light.colors.negative);
    EXPECT_EQ(balanceColor(light, BD::theyOweMe), light.colors.positive);
    EXPECT_EQ(balanceColor(light, BD::settledUp), light.scheme.onSurfaceVariant);
}

// Rows start from an active one-time debt without flags, which has no chips, and each setter adds
// its own circumstances. The result is an ordered list, with viewOnly after the main kind.
TEST(DebtStyle, StatusKindsMainThenViewOnly) {
    struct Row {
        const char* name;
        std::function<void(Debt&)> set;
        QList<K> expected;
    };
    // Builds a setter for one read-only reason. The permissions record is created first because
    // writing through an empty optional is undefined, and the reason is captured by copy because
    // the parameter is gone when the setter runs.
    auto readOnly = [](ReadOnlyReason reason) {
        return [reason](Debt& d) {
            d.permissions = DebtPermissions{};
            d.permissions->readOnlyReason = reason;
        };
    };
    // Some facts hide others: overdue hides a missed installment, and the archived reason adds no
    // chip while notFriends and counterpartyDeleted both add viewOnly.
    const Row rows[] = {
        {"pending not joined, mine",
         [](Debt& d) {
             d.status = DebtStatus::pending;
             // Not having joined outranks who made the debt: with createdByMe also true the answer
             // is notJoined and not waiting.
             d.awaitingJoin = true;
             d.createdByMe = true;
         },
         {K::notJoined}},
        {"pending not joined, theirs",
         [](Debt& d) {
             d.status = DebtStatus::pending;
             d.awaitingJoin = true;
         },
         {K::notJoined}},
        {"pending theirs", [](Debt& d) { d.status = DebtStatus::pending; }, {K::yourTurn}},
        {"pending mine",
         [](Debt& d) {
             d.status = DebtStatus::pending;
             d.createdByMe = true;
         },
         {K::waiting}},
        {"cancelled never joined",
         [](Debt& d) {
             d.status = DebtStatus::cancelled;
             d.invitation = DebtInvitation{};
             d.invitation->state = InvitationState::neverJoined;
         },
         {K::neverJoined}},
        {"cancelled, invitation revoked",
         [](Debt& d) {
             d.status = DebtStatus::cancelled;
             d.invitation = DebtInvitation{};
             d.invitation->state = InvitationState::revoked;
         },
         {K::cancelled}},
        {"cancelled", [](Debt& d) { d.status = DebtStatus::cancelled; }, {K::cancelled}},
        {"rejected", [](Debt& d) { d.status = DebtStatus::rejected; }, {K::rejected}},
        {"deleted", [](Debt& d) { d.status = DebtStatus::deleted; }, {K::deleted}},
        {"active plain", [](Debt&) {}, {}},
        {"overdue with a missed installment",
         [](Debt& d) {
             d.isOverdue = true;
             d.hasMissedInstallments = true;
         },
         {K::overdue}},
        {"missed", [](Debt& d) { d.hasMissedInstallments = true; }, {K::missed}},
        {"overdue, no longer friends",
         [&](Debt& d) {
             d.isOverdue = true;
             readOnly(ReadOnlyReason::notFriends)(d);
         },
         {K::overdue, K::viewOnly}},
        {"counterparty deleted", readOnly(ReadOnlyReason::counterpartyDeleted), {K::viewOnly}},
        {"archived adds nothing", readOnly(ReadOnlyReason::debtArchived), {}},
        {"settled, no longer friends",
         [&](Debt& d) {
             // Once settled, neither the overdue flag nor the lost friendship adds a chip,
             // although the same pair gives two chips on an active debt.
             d.status = DebtStatus::settled;
             d.isOverdue = true;
             readOnly(ReadOnlyReason::notFriends)(d);
         },
         {K::settled}},
    };
    for (const Row& r : rows) {
        Debt d = debt(DebtType::oneTime, DebtStatus::active);
        r.set(d);
        EXPECT_EQ(debtStatusKinds(d), r.expected) << r.name;
    }
}

TEST(DebtStyle, ChipTableLabelsTonesAndSharedGlyphs) {
    struct Row {
        K kind;
        const char* label;
        ChipTone tone;
    };
    const Row rows[] = {
        {K::notJoined, "Not joined yet", ChipTone::warning}, {K::neverJoined, "Never joined", ChipTone::neutral},
        {K::waiting, "Pending", ChipTone::warning},          {K::yourTurn, "Your answer", ChipTone::warning},
        {K::overdue, "Overdue", ChipTone::danger},           {K::missed, "Missed installment", ChipTone::danger},
        {K::settled, "Paid off", ChipTone::success},         {K::viewOnly, "View only", ChipTone::neutral},
        {K::rejected, "Rejected", ChipTone::neutral},        {K::cancelled, "Cancelled", ChipTone::neutral},
        {K::deleted, "Deleted", ChipTone::neutral},          {K::waitingToSend, "Waiting to send", ChipTone::warning},
        {K::notSent, "Not sent", ChipTone::danger},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(chipLabel(en(), r.kind).toStdString(), r.label) << nameOf(r.kind).toStdString();
        EXPECT_EQ(chipStyleOf(r.kind).tone, r.tone) << nameOf(r.kind).toStdString();
        // A style carries its own kind. If the lookup falls out of step with the enum and returns
        // a neighbour's style, this check shows it even where both share a tone.
        EXPECT_EQ(chipStyleOf(r.kind).kind, r.kind) << "the table is in the kinds' order";
        EXPECT_EQ(debtStatusKindFromName(nameOf(r.kind)), r.kind);
    }
    // One picture, one glyph: the chips share theirs with the direction icons.
    EXPECT_EQ(chipStyleOf(K::notSent).glyph, chipStyleOf(K::overdue).glyph);
    EXPECT_EQ(chipStyleOf(K::waiting).glyph, Icon::TimerSand);
    EXPECT_EQ(chipStyleOf(K::waitingToSend).glyph, Icon::ClockOutline);
    EXPECT_EQ(chipStyleOf(K::settled).glyph, Icon::Check);

    const ThemeData dark = AppTheme::dark();
    EXPECT_EQ(toneColors(dark, ChipTone::neutral),
              (ToneColors{dark.scheme.onSurfaceVariant, dark.scheme.surfaceContainerHigh}));
    EXPECT_EQ(toneColors(dark, ChipTone::warning),
              (ToneColors{dark.colors.onWarningContainer, dark.colors.warningContainer}));
}

TEST(DebtStyle, TypesAndGlow) {
    const ThemeData light = AppTheme::light();
    const ThemeData dark = AppTheme::dark();
    EXPECT_EQ(DebtTypeStyle::labelOf(en(), DebtType::oneTime).toStdString(), "One-time loan");
    EXPECT_EQ(DebtTypeStyle::labelOf(en(), DebtType::open).toStdString(), "Open account");
    const DebtTypeStyle installment = DebtTypeStyle::of(light, en(), DebtType::installment);
    EXPECT_EQ(installment.label.toStdString(), "Installments");
    EXPECT_EQ(installment.icon, Icon::CalendarMonth);
    EXPECT_EQ(installment.colors, light.colors.installment);

    // The peak strength depends on the theme, and the middle stop has 35 percent of it: 0.11 gives
    // 0.0385 in light, 0.16 gives 0.056 in dark.
    for (const auto& [theme, a] : {std::pair{light, 0.11}, std::pair{dark, 0.16}}) {
        const QList<GlowStop> stops = typeGlow(theme, DebtType::open);
        ASSERT_EQ(stops.size(), 3);
        EXPECT_DOUBLE_EQ(stops[0].position, 0.0);
        EXPECT_DOUBLE_EQ(stops[1].position, 0.18);
        EXPECT_DOUBLE_EQ(stops[2].position, 0.38);
        // The tolerance is a little more than one step of an 8-bit alpha, 1/255 or about 0.0039,
        // so rounding to that grid still passes.
        EXPECT_NEAR(stops[0].color.alphaF(), a, 0.005);
        EXPECT_NEAR(stops[1].color.alphaF(), a * 0.35, 0.005);
        EXPECT_EQ(stops[2].color.alpha(), 0);
        EXPECT_EQ(stops[0].color.rgb(), theme.colors.open.accent.rgb());
    }
}

TEST(DebtStyle, WhenLabels) {
    // 21:30 UTC is already the 1st of February in the UTC+3 calendar.
    fw::ManualClock clock(*fw::Instant::parseIso("2026-01-31T21:30:00Z"));
    struct Row {
        const char* name;
        DebtStatus status;
        bool overdue;
        std::optional<QDate> next;
        std::optional<QString> expected;
    };
    // Days count from 1 February: 29 January is 3 back, 6 February is 5 ahead. A flagged debt due
    // today is 0 days late, yet the label says 1. With the UTC date, 2 February would be two days
    // away and not tomorrow. A debt that is not active, or has no date, gets no label even when
    // flagged.
    const Row rows[] = {
        {"flagged, due today", DebtStatus::active, true, QDate(2026, 2, 1), QStringLiteral("Overdue 1 day")},
        {"flagged three days", DebtStatus::active, true, QDate(2026, 1, 29), QStringLiteral("Overdue 3 days")},
        {"today", DebtStatus::active, false, QDate(2026, 2, 1), QStringLiteral("Due today")},
        {"tomorrow", DebtStatus::active, false, QDate(2026, 2, 2), QStringLiteral("Due tomorrow")},
        {"in five days", DebtStatus::active, false, QDate(2026, 2, 6), QStringLiteral("Due in 5 days")},
        {"settled", DebtStatus::settled, false, QDate(2026, 2, 6), std::nullopt},
        {"pending", DebtStatus::pending, true, QDate(2026, 1, 20), std::nullopt},
        {"no date", DebtStatus::active, true, std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        Debt d = debt(DebtType::oneTime, r.status);
        d.isOverdue = r.overdue;
        d.nextDueDate = r.next;
        // Compares optionals, so a missing label is not the same as an empty one; DebtValues turns
        // it into empty text for QML.
        EXPECT_EQ(debtWhenLabel(en(), d), r.expected) << r.name;
    }
}

TEST(DebtStyle, PaidBackCaptionPerLanguage) {
    const Money paid(250000, Currency::iqd);
    const Money total(1000000, Currency::iqd);
    EXPECT_EQ(paidBackCaption(en(), AppLanguage::en, paid, total).toStdString(),
              (paid.display(AppLanguage::en) + " of " + total.display(AppLanguage::en) + " paid").toStdString());

    for (const char16_t* code : {u"ckb", u"ar"}) {
        const auto catalog = lookupAppLocalizations(code);
        const AppLanguage language = appLanguageFromCode(code);
        const QString caption = paidBackCaption(*catalog, language, paid, total);
        // These two languages isolate the bare number as left-to-right, U+2066 before it and
        // U+2069 after it, so its digits keep their place inside right-to-left text.
        const QString bare = QStringLiteral("\u2066") + paid.formatNumber() + QStringLiteral("\u2069");
        EXPECT_TRUE(caption.contains(bare)) << caption.toStdString();
        EXPECT_FALSE(caption.contains(paid.display(language))) << "the paid amount goes without its currency";
        EXPECT_TRUE(caption.contains(spokenMoney(*catalog, total, language))) << caption.toStdString();
    }
}

// What QML reads of one debt, from the record handed in as a value or a shared pointer.
TEST(DebtStyle, DebtValuesForQml) {
    // 09:00 UTC is noon in the UTC+3 calendar, still 31 January, so a date of 28 January is 3 days
    // late.
    fw::ManualClock clock(*fw::Instant::parseIso("2026-01-31T09:00:00Z"));
    Debt d = debt(DebtType::installment, DebtStatus::active);
    d.myRole = DebtRole::lender;
    d.balance.direction = BD::theyOweMe;
    d.isOverdue = true;
    d.nextDueDate = QDate(2026, 1, 28);
    d.principal = Money(1'000'000, Currency::iqd);
    d.balance.totalRepaid = Money(250'000, Currency::iqd);

    DebtValues values;
    EXPECT_FALSE(values.valid());
    EXPECT_TRUE(values.kinds().isEmpty());
    // make_shared copies the record, so later changes to d do not show until setDebt is called
    // again.
    values.setDebt(QVariant::fromValue(std::make_shared<const Debt>(d)));
    ASSERT_TRUE(values.valid());
    EXPECT_EQ(values.direction().toStdString(), "theyOweMe");
    EXPECT_EQ(values.sentence().toStdString(), (iso("Sara") + " owes you").toStdString());
    EXPECT_EQ(values.kinds(), QStringList{"overdue"});
    EXPECT_EQ(values.type().toStdString(), "installment");
    EXPECT_EQ(values.typeLabel().toStdString(), "Installments");
    EXPECT_EQ(values.whenLabel().toStdString(), "Overdue 3 days");
    // The caption measures the repaid 250,000 against the principal of 1,000,000, not against the
    // total lent, which is 0 here.
    EXPECT_EQ(values.paidBack().toStdString(),
              paidBackCaption(en(), AppLanguage::en, d.balance.totalRepaid, *d.principal).toStdString());

    // The overdue flag and the past date stay in place, so being settled is enough to silence
    // both.
    d.status = DebtStatus::settled;
    values.setDebt(QVariant::fromValue(d));
    EXPECT_EQ(values.kinds(), QStringList{"settled"});
    EXPECT_TRUE(values.whenLabel().isEmpty());
    // A debt is held at this point, so the foreign value has to clear it and not just be ignored.
    values.setDebt(QVariant(42));
    EXPECT_FALSE(values.valid()) << "anything but a debt shows nothing";
}
