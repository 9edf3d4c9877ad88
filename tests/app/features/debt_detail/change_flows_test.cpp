// Asking for and cancelling changes over scripted repositories: the debt menu's rows run their effects (nothing
// after a dismissal or once the page is gone), the request forms' bodies and refusals, and the photo form's queue
// and order.
#include "app/core/debts/application/photo_queue.h"
#include "app/core/debts/qml/changes/change_sheet_models.h"
#include "app/core/debts/qml/debt_feedback.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/application/debt_detail_ports.h"
#include "app/features/debt_detail/presentation/changes/debt_menu.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "framework/async/detach.h"
#include "tests/app/features/debt_detail/detail_fixture.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace debt_detail_test;
using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;
using json = nlohmann::ordered_json;

namespace {

// Built once and kept for the whole run, so the reference stays valid.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

class NoUploads : public UploadsRepository {
public:
    NoUploads() : UploadsRepository(nullptr) {}
    QCoro::Task<UploadedImage> upload(QString, std::function<void(double)>, std::optional<fw::CancelToken>) override {
        // With no co_await or co_return in the body this is a plain function, so the error leaves
        // the call itself and not the returned task.
        throw ApiException::networkError();
    }
    QCoro::Task<void> remove(QString) override { co_return; }
};

class NoPhotos : public PhotoSource {
public:
    // An empty list is what a picker gives when nothing was chosen.
    QCoro::Task<QStringList> pick(bool, int) override { co_return QStringList(); }
};

Attachment photo(const QString& id) {
    Attachment a;
    a.id = id;
    return a;
}

// A debt whose permissions allow the requests made below. Its title and note are the starting
// values the details form compares with, so the tests depend on these exact texts.
Debt askable(const QString& id) {
    Debt d = demoDebt(id);
    d.title = "Car repair";
    d.note = "For the garage";
    DebtPermissions p;
    p.canRequestEdit = p.canRequestDelete = p.canForgive = p.canRequestAttachmentChange = true;
    d.permissions = p;
    return d;
}

struct Changes : DetailFixture {
    std::unique_ptr<DebtDetailScreenModel> page;
    // Keeps the photo form away from real uploads and a real picker.
    std::vector<fw::Override> moreOverrides() override {
        return {uploadsRepositoryProvider.overrideWithValue(
                    std::shared_ptr<UploadsRepository>(std::make_shared<NoUploads>())),
                photoSourceProvider.overrideWithValue(std::shared_ptr<PhotoSource>(std::make_shared<NoPhotos>()))};
    }
    void SetUp() override {
        DetailFixture::SetUp();
        page = model<DebtDetailScreenModel>();
    }
    void TearDown() override {
        // The page goes before the base fixture is torn down, the reverse of the order in SetUp.
        page.reset();
        DetailFixture::TearDown();
    }
    // value() gives a default entry when the index is out of range, so a sheet that never opened
    // shows as an empty name in a failed check, not as a crash.
    QString sheetAt(int i) const { return sheets->opened.value(i).url.fileName(); }
};

}  // namespace

TEST_F(Changes, AMenuRowRunsItsEffectAndNothingRunsAfterADismissalOrOnceThePageIsGone) {
    // An invalid QVariant plays a dismissal. Scripted answers are used up in order, one for each
    // sheet that opens.
    sheets->answers.push_back(QVariant());
    runTask(showDebtMenu(page.get(), askable("d1")));
    ASSERT_EQ(sheets->opened.size(), 1);
    EXPECT_EQ(sheetAt(0), "DebtMenuSheet.qml");

    // The page goes while the menu is open: the chosen row does nothing.
    bool ended = false;
    // The lambda is named and captures by reference, so it and the flag must outlive the suspended
    // coroutine. No answer is queued this time, which leaves the menu open.
    auto run = [&]() -> QCoro::Task<void> {
        co_await showDebtMenu(page.get(), askable("d1"));
        ended = true;
    };
    fw::detach(run(), "test");
    drainEvents();
    // The model is destroyed while showDebtMenu is still suspended holding its plain pointer, so
    // the flow must notice this before it touches the page again.
    page.reset();
    sheets->answerOldest(QStringLiteral("debt-menu-requestDelete"));
    drainEvents();
    EXPECT_TRUE(ended);
    // Two menus and nothing more: a confirmation would have been the third sheet.
    EXPECT_EQ(sheets->opened.size(), 2);

    page = model<DebtDetailScreenModel>();
    // The first answer picks the row and the second confirms it. The menu is sheet 2 and the
    // confirmation sheet 3, counted from zero over the whole test.
    sheets->answers.push_back(QStringLiteral("debt-menu-requestDelete"));
    sheets->answers.push_back(true);
    runTask(showDebtMenu(page.get(), askable("d1")));
    EXPECT_EQ(sheetAt(3), "ConfirmSheet.qml");
    ASSERT_EQ(changes->created.size(), 1);
    // The whole body is compared, so an extra key would fail the test too.
    EXPECT_EQ(changes->created[0], (json{{"target_type", "debt"}, {"action", "delete"}}));
    EXPECT_EQ(sheets->lastToast(), en().wizardTexts().crSent(isolate(askable("d1").otherParty.name)));

    // Forgiving opens the payment sheet in forgive mode, not a request.
    sheets->answers.push_back(QStringLiteral("debt-menu-forgive"));
    sheets->answers.push_back(QVariant());
    runTask(showDebtMenu(page.get(), askable("d1")));
    EXPECT_EQ(sheets->lastSheet(), "RecordEntrySheet.qml");
    // Still the one request from the deletion above; the payment sheet was dismissed.
    EXPECT_EQ(changes->created.size(), 1);
}

TEST_F(Changes, TheInvitationRowsHandTheDebtToTheInvitationsOwnFlows) {
    QStringList calls;
    // Both ports are replaced by recorders that note the debt's id, so the test sees which flow
    // ran and for which debt.
    registry->bind<DebtMenuPorts>().renameInvitee = [&](QObject*, Debt d) -> QCoro::Task<void> {
        calls << "rename " + d.id;
        co_return;
    };
    registry->bind<DebtMenuPorts>().deleteNotJoinedDebt = [&](QObject*, Debt d) -> QCoro::Task<void> {
        calls << "delete " + d.id;
        co_return;
    };
    Debt invited = demoDebt("d9");
    DebtPermissions p;
    // Only these two permissions are set, in place of the request permissions the other tests use.
    p.canEditLabel = p.canDelete = true;
    invited.permissions = p;
    sheets->answers.push_back(QStringLiteral("debt-menu-renameInvitee"));
    runTask(showDebtMenu(page.get(), invited));
    sheets->answers.push_back(QStringLiteral("debt-menu-deleteNotJoined"));
    runTask(showDebtMenu(page.get(), invited));
    EXPECT_EQ(calls, (QStringList{"rename d9", "delete d9"}));
    EXPECT_EQ(sheets->opened.size(), 2);  // the menus only: every further sheet is the flow's own
}

TEST_F(Changes, TheDetailsFormSendsOnlyWhatChangedAndAClearedNoteAsNull) {
    DebtEditSheetModel same(askable("d1"));
    same.setContainer(c.get());
    // In this form reason() holds the title. The spaces are trimmed before comparing, so this
    // equals the stored "Car repair" and only a toast is shown.
    same.reason()->edit("  Car repair  ");
    runCommand(same.send());
    EXPECT_TRUE(changes->created.isEmpty());
    EXPECT_EQ(sheets->lastToast(), en().wizardTexts().crNothingChanged());

    DebtEditSheetModel blank(askable("d1"));
    blank.setContainer(c.get());
    // Three spaces trim to an empty title, which is required, so the error sits on the field and
    // no request goes out.
    blank.reason()->edit("   ");
    runCommand(blank.send());
    EXPECT_TRUE(changes->created.isEmpty());
    EXPECT_EQ(blank.reason()->errorText(), en().frameTexts().validationRequired());

    DebtEditSheetModel cleared(askable("d1"));
    cleared.setContainer(c.get());
    int closed = 0;
    QObject::connect(&cleared, &DebtEditSheetModel::closeRequested, [&] { ++closed; });
    // The note may be empty, unlike the title. Clearing it has to be told apart from leaving it
    // alone: an untouched field is left out of the changes, a cleared one is sent as null.
    cleared.note()->edit("   ");
    runCommand(cleared.send());
    ASSERT_EQ(changes->created.size(), 1);
    EXPECT_EQ(changes->created[0]["changes"], (json{{"note", nullptr}}));
    EXPECT_EQ(closed, 1);
}

TEST_F(Changes, ARefusedRequestKeepsTheFormOpenAndTheExtensionSendsThePickedDay) {
    // Set before the first send. The fake still records a body it refuses, which is why a created
    // entry can be checked below although the form stays open.
    changes->failure = ApiException(409, "STALE_VERSION", QString("Stale"));
    ExtendSheetModel m(askable("d1"), QDate(2026, 5, 10));
    m.setContainer(c.get());
    int closed = 0;
    QObject::connect(&m, &ExtendSheetModel::closeRequested, [&] { ++closed; });
    runCommand(m.send());
    EXPECT_TRUE(changes->created.isEmpty());  // no date yet
    // The first chip gives 17 May, seven days after the 10 May handed to the form.
    m.chooseChip(0);
    m.reason()->edit("  Salary is late ");
    runCommand(m.send());
    ASSERT_EQ(changes->created.size(), 1);
    EXPECT_EQ(changes->created[0], (json{{"target_type", "debt"},
                                         {"action", "extend_due_date"},
                                         {"new_due_date", "2026-05-17"},
                                         {"reason", "Salary is late"}}));
    EXPECT_EQ(closed, 0);
    // Busy must be cleared after a refusal, or the form left open could not be sent again.
    EXPECT_FALSE(m.busy());
}

TEST_F(Changes, ThePhotoFormLimitsNewPhotosByTheTargetsAndSendsTheChosenOnesInTheirOrder) {
    Debt d = askable("d1");
    d.attachments = {photo("a"), photo("b")};
    PhotoChangeSheetModel m(d, std::nullopt);
    m.setContainer(c.get());
    drainEvents();
    // With two photos already on the debt no new one may be added; the debt without photos at the
    // end of this test has room for one.
    EXPECT_EQ(c->read(photoQueueProvider(m.photoKey())).limit, 0);
    EXPECT_TRUE(m.showToggle());
    EXPECT_FALSE(m.canSend());  // adding with nothing uploaded
    m.setRemoving(true);
    EXPECT_FALSE(m.canSend());
    // Tapped as b then a, the reverse of the debt's own order, so the check shows that the order
    // of choosing is kept.
    m.toggle("b");
    m.toggle("a");
    m.toggle("zz");  // not one of the target's
    EXPECT_EQ(m.chosen(), (QStringList{"b", "a"}));
    // Going to adding and back must not lose the chosen photos.
    m.setRemoving(false);
    m.setRemoving(true);
    EXPECT_EQ(m.chosen(), (QStringList{"b", "a"}));
    runCommand(m.send());
    ASSERT_EQ(changes->created.size(), 1);
    // This builds a JSON array, as its elements are plain strings and not pairs, so the order is
    // compared too.
    EXPECT_EQ(changes->created[0]["attachment_ids"], (json{"b", "a"}));
    EXPECT_EQ(changes->created[0]["action"], "remove_attachments");

    Debt none = askable("d2");
    PhotoChangeSheetModel bare(none, std::nullopt);
    bare.setContainer(c.get());
    drainEvents();
    EXPECT_FALSE(bare.showToggle());
    // With no photos there is nothing to remove, so the switch is ignored and the form stays in
    // adding.
    bare.setRemoving(true);
    EXPECT_FALSE(bare.removing());
    EXPECT_EQ(c->read(photoQueueProvider(bare.photoKey())).limit, 1);
}
