// How change requests are worded and offered: the description by action and target, field labels, statuses,
// the banner over whose turn, size and cancelling, the debt menu over permission sets, the extension's dates,
// the review's outcome, values, entry amounts and buttons, the inbox's tab, filters and tile, and the waiting
// cards' order and buttons.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/direction_marks.h"
#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/core/utils/bidi.h"
#include "app/features/change_requests/presentation/change_review_screen.h"
#include "app/core/debts/qml/changes/change_sheet_models.h"
#include "app/features/debt_detail/presentation/changes/debt_menu.h"
#include "app/features/change_requests/presentation/requests_screen.h"
#include "app/features/debt_detail/presentation/widgets/waiting_cards.h"
#include "app/core/debts/qml/changes/change_sheets.h"
#include "app/core/debts/qml/changes/change_widgets.h"
#include "tests/app/features/debts/fake_debt_repositories.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <ctime>

using namespace debts_test;
using json = nlohmann::ordered_json;

namespace {

const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// The fixture's request (a pending extension of an entry payment, asked by Aram) with the given parts replaced.
ChangeRequest request(const char* action, const char* target = "debt", const json& extra = json::object()) {
    json j = fixture("change_request");
    j["action"] = action;
    j["target_type"] = target;
    for (const auto& [key, value] : extra.items()) j[key] = value;
    return decode<ChangeRequest>(j);
}

json dueChange(const json& to) {
    return {{"changes", json::array({{{"field", "due_date"}, {"from", "2026-02-01"}, {"to", to}}})}};
}

json photos(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"id", "att_" + std::to_string(i)}});
    return {{"attachments", list}};
}

}  // namespace

TEST(ChangeWords, TheDescriptionFollowsActionTargetTheProposedDateAndThePhotoCount) {
    const json charge = {{"target", {{"id", "e1"}, {"kind", "charge"}}}};
    const json noTarget = {{"target", nullptr}};
    struct Case {
        const char* action;
        const char* target;
        json extra;
        QString expected;
    };
    const QList<Case> cases = {
        {"edit", "debt", {}, en().crEditDetails()},
        {"edit", "entry", {}, en().crEditPayment()},
        {"edit", "entry", noTarget, en().crEditCharge()},
        {"edit", "entry", charge, en().crEditCharge()},
        {"delete", "debt", {}, en().crDeleteDebt()},
        {"delete", "entry", {}, en().crDeletePayment()},
        {"delete", "entry", noTarget, en().crDeleteCharge()},
        // A debt request never reads as a payment, whatever target it carries.
        {"delete", "debt", {}, en().crDeleteDebt()},
        {"reschedule", "entry", {}, en().crReschedule()},
        {"close", "debt", {}, en().crClose()},
        {"extend_due_date", "debt", dueChange("2026-03-01"), en().crExtendTo(DateL10n::fullDate(QDate(2026, 3, 1)))},
        {"extend_due_date", "debt", dueChange(""), en().crExtend()},
        {"extend_due_date", "debt", dueChange(nullptr), en().crExtend()},
        {"extend_due_date", "debt", dueChange("1 March"), en().crExtend()},
        {"extend_due_date", "debt", dueChange({{"amount", 5}, {"currency", "XYZ"}}), en().crExtend()},
        {"extend_due_date", "debt", {{"changes", json::array()}}, en().crExtend()},
        {"add_attachments", "debt", photos(1), QStringLiteral("Add 1 photo")},
        {"add_attachments", "entry", photos(0), QStringLiteral("Add 0 photos")},
        {"remove_attachments", "debt", photos(3), QStringLiteral("Remove 3 photos")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(changeWhat(en(), request(c.action, c.target, c.extra)), c.expected) << c.action << " " << c.target;
}

TEST(ChangeWords, FieldLabelsMatchExactlyAndAnyOtherNameShowsAsReceived) {
    const QList<std::pair<QString, QString>> cases = {
        {"title", "Reason"},     {"note", "Note"},          {"amount", "Amount"},
        {"paid_amount", "Paid"}, {"discount_amount", "Discount"}, {"occurred_at", "Date the money moved"},
        {"direction", "Direction"}, {"due_date", "Due date"}, {"Title", "Title"}, {"weird_field", "weird_field"}};
    for (const auto& [field, label] : cases) EXPECT_EQ(changeFieldLabel(en(), field), label) << field.toStdString();
}

TEST(ChangeWords, EachStatusHasItsLabelAndColourFamily) {
    const QList<std::tuple<ChangeStatus, QString, ChipTone>> cases = {
        {ChangeStatus::pending, "Waiting", ChipTone::warning},     {ChangeStatus::accepted, "Accepted", ChipTone::success},
        {ChangeStatus::rejected, "Rejected", ChipTone::danger},    {ChangeStatus::cancelled, "Cancelled", ChipTone::neutral},
        {ChangeStatus::superseded, "Outdated", ChipTone::neutral}, {ChangeStatus::failed, "Failed", ChipTone::danger}};
    for (const auto& [status, label, tone] : cases) {
        EXPECT_EQ(changeStatusLabel(en(), status), label);
        EXPECT_EQ(changeStatusTone(status), tone) << label.toStdString();
    }
}

TEST(ChangeBanner, LinesAndButtonFollowWhoseTurnTheSizeAndTheCancelAction) {
    ChangeRequest mine = request("close");
    mine.requestedByMe = true;
    const ChangeRequest theirs = request("close");
    const QString what = en().crClose();
    const QString name = isolate(QStringLiteral("Aram Karim"));
    using B = ChangeBannerView::Button;
    struct Case {
        ChangeRequest r;
        bool compact, cancel;
        QString first, second;
        B button;
        bool theirTurn;
    };
    const QList<Case> cases = {
        {mine, false, true, en().crYouAsked(what), en().crWaitingFor(name), B::cancel, false},
        {mine, true, true, en().crYouAsked(what), en().crWaitingFor(name), B::cancel, false},
        // Without the request's own cancel permission: both lines, no button; a tap still opens it.
        {mine, false, false, en().crYouAsked(what), en().crWaitingFor(name), B::none, false},
        {theirs, false, true, en().crTheyAsk(name), what, B::review, true},
        {theirs, true, false, what, en().crTheyAsk(name), B::review, true},
    };
    for (const Case& c : cases) {
        const ChangeBannerView v = changeBanner(en(), c.r, QStringLiteral("Aram Karim"), c.compact, c.cancel);
        EXPECT_EQ(v.first, c.first);
        EXPECT_EQ(v.second, c.second);
        EXPECT_EQ(v.button, c.button);
        EXPECT_EQ(v.theirTurn, c.theirTurn);
    }
}

namespace {
QStringList keysOf(const QList<DebtMenuRow>& rows) {
    QStringList out;
    for (const DebtMenuRow& r : rows) out << r.key;
    return out;
}
const DebtMenuRow* rowOf(const QList<DebtMenuRow>& rows, DebtMenuItem item) {
    for (const DebtMenuRow& r : rows)
        if (r.item == item) return &r;
    return nullptr;
}
}  // namespace

TEST(DebtMenu, ItemsLabelsAndValuesFollowPermissionsPromisesAndTheUsersOwnAutoAccept) {
    Debt pending = demoDebt("d1", 1, DebtStatus::pending);
    pending.permissions = DebtPermissions{};
    pending.permissions->canSetAutoAccept = true;
    EXPECT_EQ(keysOf(debtMenuRows(en(), pending)), QStringList{"debt-menu-autoAccept"});

    Debt bare = demoDebt("d2");
    bare.permissions.reset();
    EXPECT_EQ(keysOf(debtMenuRows(en(), bare)), QStringList{"debt-menu-statement"});

    Debt active = demoDebt("d3");
    DebtPermissions p;
    p.canPromise = p.canSetAutoAccept = p.canRequestDelete = p.canDelete = true;
    active.permissions = p;
    AutoAccept theirsOnly;
    theirsOnly.theirs = true;
    active.autoAccept = theirsOnly;
    DebtPromise other;
    other.date = QDate(2026, 3, 1);
    other.byMe = false;
    active.promise = other;
    auto rows = debtMenuRows(en(), active);
    EXPECT_EQ(keysOf(rows), (QStringList{"debt-menu-promise", "debt-menu-requestDelete", "debt-menu-deleteNotJoined",
                                         "debt-menu-autoAccept", "debt-menu-requests", "debt-menu-statement"}));
    EXPECT_EQ(rowOf(rows, DebtMenuItem::promise)->label, en().promiseAction());
    EXPECT_EQ(rowOf(rows, DebtMenuItem::autoAccept)->value, en().autoAcceptStateOff());
    EXPECT_TRUE(rowOf(rows, DebtMenuItem::requestDelete)->destructive);
    EXPECT_TRUE(rowOf(rows, DebtMenuItem::deleteNotJoined)->destructive);
    EXPECT_FALSE(rowOf(rows, DebtMenuItem::promise)->destructive);

    active.promise->byMe = true;
    active.autoAccept->mine = true;
    rows = debtMenuRows(en(), active);
    EXPECT_EQ(rowOf(rows, DebtMenuItem::promise)->label, en().promiseChangeAction());
    ASSERT_NE(rowOf(rows, DebtMenuItem::removePromise), nullptr);
    EXPECT_EQ(rowOf(rows, DebtMenuItem::removePromise)->label, en().promiseRemoveAction());
    EXPECT_EQ(rowOf(rows, DebtMenuItem::autoAccept)->value, en().autoAcceptStateOn());
}

TEST(DebtMenu, TheOneAtATimeNoteShowsForAWaitingRequestUnlessAChangeBlockedReasonExplainsTheMenu) {
    Debt d = demoDebt("d1");
    d.permissions = DebtPermissions{};
    EXPECT_FALSE(debtMenuShowsOneAtATime(d));
    d.pendingChangeRequest = request("close");
    EXPECT_TRUE(debtMenuShowsOneAtATime(d));
    d.permissions->changeBlockedReason = ReadOnlyReason::debtClosed;
    EXPECT_FALSE(debtMenuShowsOneAtATime(d));
    d.permissions.reset();
    EXPECT_TRUE(debtMenuShowsOneAtATime(d));
}

TEST(Extension, DatesCountFromTheDueDateOrTodayAndMonthsClampToTheirLastDay) {
    const QDate today(2026, 5, 10);
    struct Case {
        std::optional<QDate> due;
        QDate base, first, week, month;
    };
    const QList<Case> cases = {
        // No due date: from today, first pickable tomorrow.
        {std::nullopt, today, QDate(2026, 5, 11), QDate(2026, 5, 17), QDate(2026, 6, 10)},
        // Overdue: from today, and today itself is pickable.
        {QDate(2026, 5, 1), today, today, QDate(2026, 5, 17), QDate(2026, 6, 10)},
        {today, today, QDate(2026, 5, 11), QDate(2026, 5, 17), QDate(2026, 6, 10)},
        {QDate(2026, 5, 31), QDate(2026, 5, 31), QDate(2026, 6, 1), QDate(2026, 6, 7), QDate(2026, 6, 30)},
        {QDate(2027, 1, 31), QDate(2027, 1, 31), QDate(2027, 2, 1), QDate(2027, 2, 7), QDate(2027, 2, 28)},
    };
    for (const Case& c : cases) {
        const ExtensionDates d = extensionDates(c.due, today);
        EXPECT_EQ(d.base, c.base);
        EXPECT_EQ(d.first, c.first);
        EXPECT_EQ(d.last, c.first.addYears(10));
        Debt debt = demoDebt("d1");
        debt.dueDate = c.due;
        ExtendSheetModel m(debt, today);
        EXPECT_EQ(m.chipDates(), (QList<QDate>{c.week, c.month})) << c.base.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(m.message().isEmpty(), !c.due);
        EXPECT_FALSE(m.canSend());
        m.chooseChip(1);
        EXPECT_TRUE(m.canSend());
        EXPECT_EQ(m.selectedChip(), 1);
    }
}

TEST(ChangeReview, TheOutcomeTellsHowADecidedRequestEndedWithTheFailureTextInItsOrder) {
    auto outcome = [](const char* status, const json& extra = json::object()) {
        json all = extra;
        all["status"] = status;
        return changeOutcome(en(), request("close", "debt", all));
    };
    EXPECT_FALSE(outcome("pending"));
    EXPECT_EQ(outcome("accepted")->text, en().crOutcomeAccepted());
    EXPECT_EQ(outcome("accepted")->tone, ChipTone::success);
    EXPECT_EQ(outcome("rejected", {{"reject_reason", "Not yet"}})->text, en().crOutcomeRejectedWhy("Not yet"));
    EXPECT_EQ(outcome("rejected", {{"reject_reason", ""}})->text, en().crOutcomeRejected());
    EXPECT_EQ(outcome("cancelled")->tone, ChipTone::neutral);
    EXPECT_EQ(outcome("superseded")->text, en().crOutcomeSuperseded());
    EXPECT_EQ(outcome("failed", {{"failure_message", "The ledger said no"}, {"failure_code", "CLOSE_BLOCKED_BALANCE"}})->text,
              "The ledger said no");
    EXPECT_EQ(outcome("failed", {{"failure_code", "CLOSE_BLOCKED_BALANCE"}})->text, en().failCloseBalance());
    EXPECT_EQ(outcome("failed", {{"failure_code", "SOMETHING_NEW"}})->text, en().crOutcomeFailed());
    EXPECT_EQ(outcome("failed")->tone, ChipTone::danger);
}

TEST(ChangeReview, EachValueKindShowsInItsOwnWayAndEmptyIsMarked) {
    const AppLanguage lang = AppLanguage::en;
    const QString name = QStringLiteral("Aram");
    EXPECT_EQ(diffValue(en(), lang, NoValue{}, name), (DiffValue{en().diffEmpty(), true}));
    EXPECT_EQ(diffValue(en(), lang, TextValue{"<b>plain</b>"}, name), (DiffValue{"<b>plain</b>", false}));
    EXPECT_EQ(diffValue(en(), lang, DateValue{QDate(2026, 3, 1)}, name).text, DateL10n::fullDate(QDate(2026, 3, 1)));
    EXPECT_EQ(diffValue(en(), lang, MoneyValue{Money(4500, Currency::usd)}, name).text, Money(4500, Currency::usd).display(lang, true));
    EXPECT_EQ(diffValue(en(), lang, DirectionValue{MoneyFlow::outgoing}, name).text, en().chargeIGave(isolate(name)));
    EXPECT_EQ(diffValue(en(), lang, DirectionValue{MoneyFlow::incoming}, name).text, en().chargeTheyGave(isolate(name)));
}

TEST(ChangeReview, AnEntryShowsItsPaidAmountWithTheDiscountOrTheDiscountAloneWhenItOnlyForgives) {
    const AppLanguage lang = AppLanguage::en;
    ChangeTarget t;
    t.kind = EntryKind::payment;
    t.direction = MoneyFlow::outgoing;
    t.amount = Money(50000, Currency::iqd);
    t.paidAmount = Money(0, Currency::iqd);
    t.discountAmount = Money(5000, Currency::iqd);
    EntryTargetView v = entryTargetView(en(), lang, t, "Aram");
    EXPECT_EQ(v.sentence, en().entryYouPaid(isolate("Aram")));
    EXPECT_EQ(v.amount, Money(5000, Currency::iqd));
    EXPECT_TRUE(v.discountLine.isEmpty());
    t.paidAmount = Money(45000, Currency::iqd);
    v = entryTargetView(en(), lang, t, "Aram");
    EXPECT_EQ(v.amount, Money(45000, Currency::iqd));
    EXPECT_EQ(v.discountLine, en().discountLine(Money(5000, Currency::iqd).display(lang, true)));
    t.paidAmount.reset();
    t.discountAmount.reset();
    t.kind.reset();
    t.direction.reset();
    v = entryTargetView(en(), lang, t, "Aram");
    EXPECT_EQ(v.amount, Money(50000, Currency::iqd));
    EXPECT_EQ(v.sentence, en().entryTheyGave(isolate("Aram")));
}

TEST(ChangeReview, SchedulesStandSideBySideFrom340AndTheBarFollowsStatusAndPermissions) {
    EXPECT_FALSE(scheduleSideBySide(339));
    EXPECT_TRUE(scheduleSideBySide(340));
    EXPECT_TRUE(scheduleSideBySide(std::numeric_limits<double>::infinity()));
    ChangeRequest r = request("edit");
    r.permissions = {true, true, false};
    EXPECT_EQ(reviewButtons(r), (ReviewButtons{false, true, true}));
    r.permissions = {};
    EXPECT_FALSE(reviewButtons(r).any());
    r.permissions = {true, true, true};
    r.status = ChangeStatus::accepted;
    EXPECT_FALSE(reviewButtons(r).any());
}

TEST(RequestsInbox, OnlyOutgoingExactlyOpensSentAndTheFriendFilterTakesOneOfTheLoadedFriends) {
    EXPECT_EQ(requestsTabFromRoute(QStringLiteral("outgoing")), ChangeRequestsTab::outgoing);
    for (const std::optional<QString>& tab : {std::optional<QString>(), std::optional<QString>("incoming"),
                                              std::optional<QString>("Outgoing"), std::optional<QString>("x")})
        EXPECT_EQ(requestsTabFromRoute(tab), ChangeRequestsTab::incoming);
    Friend f;
    f.person.id = 42;
    f.person.name = "Dilan";
    const QList<FilterGroup> groups = requestsFilterGroups(en(), {f});
    ASSERT_EQ(groups.size(), 3);
    EXPECT_TRUE(groups[0].multi);
    EXPECT_EQ(groups[0].options.size(), 6);
    EXPECT_EQ(groups[0].options[4].label, "Outdated");
    EXPECT_EQ(groups[1].options.size(), 7);
    EXPECT_EQ(groups[1].options[4].value, "extend_due_date");
    EXPECT_FALSE(groups[2].multi);
    ASSERT_EQ(groups[2].options.size(), 1);
    EXPECT_EQ(groups[2].options[0].value, "42");
    EXPECT_TRUE(requestsFilterGroups(en(), {})[2].options.isEmpty());
}

TEST(RequestsInbox, TheTileShowsTheOtherPartyOfMyRequestsOrTheSenderAndTheLocalDay) {
    // A device in UTC+3: a request made at 23:30 UTC belongs to the next day.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Baghdad");
    tzset();
    const ThemeData theme = AppTheme::light();
    ChangeRequest theirs = request("close", "debt", {{"created_at", "2026-02-11T23:30:00Z"}});
    ChangeRequestTileView v = changeRequestTileView(en(), theme, theirs);
    EXPECT_FALSE(v.blankPerson);
    EXPECT_EQ(v.personName, theirs.requestedBy.name);
    const QString day = readingMark(AppLanguage::en) + DateL10n::fullDate(QDate(2026, 2, 12));
    EXPECT_TRUE(v.line.startsWith(day)) << v.line.toStdString();
    ChangeRequest mine = theirs;
    mine.requestedByMe = true;
    mine.debt.reset();
    v = changeRequestTileView(en(), theme, mine);
    EXPECT_TRUE(v.blankPerson);
    EXPECT_EQ(v.line, day);
    EXPECT_EQ(v.badgeGlyph, changeIcon(ChangeAction::close));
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
        for (const QString& title : {QStringLiteral("Rent share"), QStringLiteral("کرێی خانوو"), QStringLiteral("إيجار")}) {
            ChangeRequest r = request("close");
            ASSERT_TRUE(r.debt);
            r.debt->title = title;
            const QString line = changeRequestTileView(*catalog, theme, r).line;
            EXPECT_EQ(line.isRightToLeft(), rtl) << QString::fromUtf16(code).toStdString() << " " << title.toStdString();
            EXPECT_TRUE(line.contains(isolate(title)));
            const QString chip = debtChipText(appLanguageFromCode(code), title, QStringLiteral("KV-1042"));
            EXPECT_EQ(chip.isRightToLeft(), rtl) << QString::fromUtf16(code).toStdString() << " " << title.toStdString();
            EXPECT_TRUE(chip.contains(isolate(title)));
        }
    }
}

TEST(WaitingCards, CardsComeInKindOrderWithTheirButtonsAndAnEntryWithoutDebtOpensNothing) {
    const ThemeData theme = AppTheme::light();
    PendingActions p = decode<PendingActions>(fixture("pending_actions"));
    Debt debt = demoDebt("d9", 1, DebtStatus::pending);
    DebtPermissions acceptOnly;
    acceptOnly.canAccept = true;
    debt.permissions = acceptOnly;
    Entry loose = demoEntry("e9");
    loose.debt.reset();
    loose.permissions.canConfirm = loose.permissions.canReject = true;
    ChangeRequest change = request("close");
    change.permissions = {true, true, false};
    p.debts = {debt};
    p.entries = {loose};
    p.changeRequests = {change};
    const QList<WaitingItem> items = waitingCards(p);
    ASSERT_EQ(items.size(), 3 + p.transfers.size());
    EXPECT_TRUE(std::holds_alternative<Debt>(items[0]));
    EXPECT_TRUE(std::holds_alternative<Entry>(items[1]));
    EXPECT_TRUE(std::holds_alternative<ChangeRequest>(items[2]));
    for (int i = 3; i < items.size(); ++i) EXPECT_TRUE(std::holds_alternative<DebtTransfer>(items[i]));

    const WaitingCardView d = waitingCardView(en(), theme, items[0]);
    EXPECT_TRUE(d.canAccept);
    EXPECT_FALSE(d.canReject);
    EXPECT_EQ(d.title, en().waitSentDebt(isolate(debt.otherParty.name)));
    const WaitingCardView e = waitingCardView(en(), theme, items[1]);
    EXPECT_FALSE(e.canOpen);
    EXPECT_EQ(e.type, DebtType::oneTime);
    EXPECT_TRUE(e.subtitle.startsWith(DateL10n::fullDate(loose.occurredAt))) << e.subtitle.toStdString();
    EXPECT_EQ(waitingEntryDebtId(loose), QString());
    const WaitingCardView c = waitingCardView(en(), theme, items[2]);
    EXPECT_TRUE(c.review);
    EXPECT_FALSE(c.canAccept || c.canReject);
    EXPECT_TRUE(c.subtitle.startsWith(en().crClose()));
}

TEST(WaitingCards, APaymentWithADiscountShowsWhatWasPaidAndAPureDiscountShowsTheDiscount) {
    const ThemeData theme = AppTheme::light();
    const AppLanguage lang = AppLanguage::en;
    Entry e = demoEntry("e1");
    e.kind = EntryKind::payment;
    e.amount = Money(50000, Currency::iqd);
    e.paidAmount = Money(45000, Currency::iqd);
    e.discountAmount = Money(5000, Currency::iqd);
    WaitingCardView v = waitingCardView(en(), theme, e);
    EXPECT_EQ(v.amount, Money(45000, Currency::iqd));
    EXPECT_TRUE(v.subtitle.contains(en().discountLine(Money(5000, Currency::iqd).display(lang, true))));
    e.paidAmount = Money(0, Currency::iqd);
    v = waitingCardView(en(), theme, e);
    EXPECT_EQ(v.amount, Money(5000, Currency::iqd));
    EXPECT_FALSE(v.subtitle.contains(QStringLiteral("Discount")));
    EXPECT_TRUE(v.title.endsWith(QStringLiteral("asks for a discount")));
}

TEST(ChangeSheets, ThePhotoQueueKeyNamesTheDebtAndTheEntryOrNull) {
    EXPECT_EQ(photoRequestKey("d1", std::nullopt), "photo-request:d1:null");
    EXPECT_EQ(photoRequestKey("d1", QStringLiteral("e7")), "photo-request:d1:e7");
}
