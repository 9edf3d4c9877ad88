// How change requests are worded: the description by action and target, field labels, statuses, the banner over
// whose turn, size and cancelling, the extension's dates, and the photo form's queue key.
#include "app/core/debts/qml/changes/change_sheet_models.h"
#include "app/core/debts/qml/changes/change_sheets.h"
#include "app/core/debts/qml/changes/change_widgets.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/utils/bidi.h"
#include "tests/app/features/debts/fake_debt_repositories.h"

#include <gtest/gtest.h>

using namespace debts_test;
using json = nlohmann::ordered_json;

namespace {

// The static owns the catalog, so the reference stays valid for every test and the lookup runs
// once.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// The fixture's request (a pending extension of an entry payment, asked by Aram) with the given parts replaced.
ChangeRequest request(const char* action, const char* target = "debt", const json& extra = json::object()) {
    json j = fixture("change_request");
    j["action"] = action;
    j["target_type"] = target;
    // Applied last and by whole top-level key, without merging: a "target" in extra replaces the
    // fixture's entire target, and a null removes it. An empty extra changes nothing.
    for (const auto& [key, value] : extra.items()) j[key] = value;
    return decode<ChangeRequest>(j);
}

// Makes a changes list with a single due_date entry. The new value is raw JSON rather than a date,
// so a case can also pass null, unreadable text or an object.
json dueChange(const json& to) {
    return {{"changes", json::array({{{"field", "due_date"}, {"from", "2026-02-01"}, {"to", to}}})}};
}

// With n = 0 the key is still sent with an empty list, so the count is a real zero and not a
// leftover from the fixture.
json photos(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"id", "att_" + std::to_string(i)}});
    return {{"attachments", list}};
}

}  // namespace

TEST(ChangeWords, TheDescriptionFollowsActionTargetTheProposedDateAndThePhotoCount) {
    // The fixture's own target is a payment, so the charge wording needs either this replacement
    // or a target of null.
    const json charge = {{"target", {{"id", "e1"}, {"kind", "charge"}}}};
    const json noTarget = {{"target", nullptr}};
    struct Case {
        const char* action;
        const char* target;
        json extra;
        QString expected;
    };
    // An entry reads as a payment only if its target says so; a null target falls back to the
    // charge wording. An extension names its date only when the new value parses: "2026-03-01"
    // does, while an empty string, null, "1 March", a money object or an empty changes list give
    // the wording without a date. Photos are counted from the attachments, with the singular for 1
    // and the plural for 0 and 3.
    const QList<Case> cases = {
        {"edit", "debt", {}, en().wizardTexts().crEditDetails()},
        {"edit", "entry", {}, en().wizardTexts().crEditPayment()},
        {"edit", "entry", noTarget, en().wizardTexts().crEditCharge()},
        {"edit", "entry", charge, en().wizardTexts().crEditCharge()},
        {"delete", "debt", {}, en().wizardTexts().crDeleteDebt()},
        {"delete", "entry", {}, en().wizardTexts().crDeletePayment()},
        {"delete", "entry", noTarget, en().wizardTexts().crDeleteCharge()},
        // A debt request never reads as a payment, whatever target it carries.
        {"delete", "debt", {}, en().wizardTexts().crDeleteDebt()},
        {"reschedule", "entry", {}, en().wizardTexts().crReschedule()},
        {"close", "debt", {}, en().wizardTexts().crClose()},
        {"extend_due_date", "debt", dueChange("2026-03-01"),
         en().wizardTexts().crExtendTo(DateL10n::fullDate(QDate(2026, 3, 1)))},
        {"extend_due_date", "debt", dueChange(""), en().wizardTexts().crExtend()},
        {"extend_due_date", "debt", dueChange(nullptr), en().wizardTexts().crExtend()},
        {"extend_due_date", "debt", dueChange("1 March"), en().wizardTexts().crExtend()},
        {"extend_due_date", "debt", dueChange({{"amount", 5}, {"currency", "XYZ"}}), en().wizardTexts().crExtend()},
        {"extend_due_date", "debt", {{"changes", json::array()}}, en().wizardTexts().crExtend()},
        {"add_attachments", "debt", photos(1), QStringLiteral("Add 1 photo")},
        {"add_attachments", "entry", photos(0), QStringLiteral("Add 0 photos")},
        {"remove_attachments", "debt", photos(3), QStringLiteral("Remove 3 photos")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(changeWhat(en(), request(c.action, c.target, c.extra)), c.expected) << c.action << " " << c.target;
}

TEST(ChangeWords, FieldLabelsMatchExactlyAndAnyOtherNameShowsAsReceived) {
    // The "Title" row shows that case matters: if it were ignored, the label would be "Reason". An
    // unknown name comes back unchanged, so a field the app has no label for still shows up in the
    // list of changes.
    const QList<std::pair<QString, QString>> cases = {{"title", "Reason"},
                                                      {"note", "Note"},
                                                      {"amount", "Amount"},
                                                      {"paid_amount", "Paid"},
                                                      {"discount_amount", "Discount"},
                                                      {"occurred_at", "Date the money moved"},
                                                      {"direction", "Direction"},
                                                      {"due_date", "Due date"},
                                                      {"Title", "Title"},
                                                      {"weird_field", "weird_field"}};
    for (const auto& [field, label] : cases) EXPECT_EQ(changeFieldLabel(en(), field), label) << field.toStdString();
}

TEST(ChangeWords, EachStatusHasItsLabelAndColourFamily) {
    // Rejected and failed share the danger tone, cancelled and superseded the neutral one, so
    // colour alone does not tell them apart and the label has to.
    const QList<std::tuple<ChangeStatus, QString, ChipTone>> cases = {
        {ChangeStatus::pending, "Waiting", ChipTone::warning},
        {ChangeStatus::accepted, "Accepted", ChipTone::success},
        {ChangeStatus::rejected, "Rejected", ChipTone::danger},
        {ChangeStatus::cancelled, "Cancelled", ChipTone::neutral},
        {ChangeStatus::superseded, "Outdated", ChipTone::neutral},
        {ChangeStatus::failed, "Failed", ChipTone::danger}};
    for (const auto& [status, label, tone] : cases) {
        EXPECT_EQ(changeStatusLabel(en(), status), label);
        EXPECT_EQ(changeStatusTone(status), tone) << label.toStdString();
    }
}

TEST(ChangeBanner, LinesAndButtonFollowWhoseTurnTheSizeAndTheCancelAction) {
    // The two requests differ only in requestedByMe, which decides whose turn it is; theirs relies
    // on the fixture leaving it false.
    ChangeRequest mine = request("close");
    mine.requestedByMe = true;
    const ChangeRequest theirs = request("close");
    const QString what = en().wizardTexts().crClose();
    // changeBanner gets the plain name and isolates it itself, so the expected lines must be built
    // from the isolated form or they would not match.
    const QString name = isolate(QStringLiteral("Aram Karim"));
    using B = ChangeBannerView::Button;
    struct Case {
        ChangeRequest r;
        bool compact, cancel;
        QString first, second;
        B button;
        bool theirTurn;
    };
    // For a request of mine, compact changes nothing: "you asked" stays above "waiting for". For
    // theirs, compact swaps the lines so that what is asked comes first. The cancel flag matters
    // only for mine, where it decides between the cancel button and none; theirs shows review with
    // the flag on or off.
    const QList<Case> cases = {
        {mine, false, true, en().wizardTexts().crYouAsked(what), en().wizardTexts().crWaitingFor(name), B::cancel,
         false},
        {mine, true, true, en().wizardTexts().crYouAsked(what), en().wizardTexts().crWaitingFor(name), B::cancel,
         false},
        // Without the request's own cancel permission: both lines, no button; a tap still opens it.
        {mine, false, false, en().wizardTexts().crYouAsked(what), en().wizardTexts().crWaitingFor(name), B::none,
         false},
        {theirs, false, true, en().wizardTexts().crTheyAsk(name), what, B::review, true},
        {theirs, true, false, what, en().wizardTexts().crTheyAsk(name), B::review, true},
    };
    for (const Case& c : cases) {
        const ChangeBannerView v = changeBanner(en(), c.r, QStringLiteral("Aram Karim"), c.compact, c.cancel);
        EXPECT_EQ(v.first, c.first);
        EXPECT_EQ(v.second, c.second);
        EXPECT_EQ(v.button, c.button);
        EXPECT_EQ(v.theirTurn, c.theirTurn);
    }
}

TEST(Extension, DatesCountFromTheDueDateOrTodayAndMonthsClampToTheirLastDay) {
    // Passed in everywhere instead of the real date, so the expected dates hold on whatever day
    // the test runs.
    const QDate today(2026, 5, 10);
    struct Case {
        std::optional<QDate> due;
        QDate base, first, week, month;
    };
    // The base is the later of the due date and today. The first pickable day is the day after the
    // base, except for an overdue debt, where today already is an extension. The chips add 7 days
    // and one month to the base, not to the first day: a due date of 31 May gives 7 June and 30
    // June, since June has no 31st, and 31 January 2027 gives 28 February.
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
        // The ten years run from the first pickable day, not from the base: a first day of 11 May
        // 2026 allows up to 11 May 2036.
        EXPECT_EQ(d.last, c.first.addYears(10));
        Debt debt = demoDebt("d1");
        debt.dueDate = c.due;
        ExtendSheetModel m(debt, today);
        // Chip 0 is the week and chip 1 the month, the order chooseChip() counts in.
        EXPECT_EQ(m.chipDates(), (QList<QDate>{c.week, c.month})) << c.base.toString(Qt::ISODate).toStdString();
        // The message starts empty only for a debt without a due date; with one, it starts with
        // text.
        EXPECT_EQ(m.message().isEmpty(), !c.due);
        // No date is chosen at the start, so the sheet cannot be sent, whether or not it already
        // has a message. Choosing a chip is enough to allow it.
        EXPECT_FALSE(m.canSend());
        m.chooseChip(1);
        EXPECT_TRUE(m.canSend());
        EXPECT_EQ(m.selectedChip(), 1);
    }
}

TEST(ChangeSheets, ThePhotoQueueKeyNamesTheDebtAndTheEntryOrNull) {
    // A request for the debt itself spells the missing entry as the word null, so both kinds of
    // key keep the same number of parts.
    EXPECT_EQ(photoRequestKey("d1", std::nullopt), "photo-request:d1:null");
    EXPECT_EQ(photoRequestKey("d1", QStringLiteral("e7")), "photo-request:d1:e7");
}
