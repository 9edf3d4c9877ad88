// Moving a debt to another person and putting it away: what each flow asks and sends, what a dismissal stops, the
// share of an invitation's text; the review of an offered debt (who may answer, accepting and rejecting), the
// requesting side's card and the sentence both sides read.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/platform/text_share.h"
#include "app/core/routing/app_router.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/theme/app_theme.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/presentation/widgets/waiting_cards.h"
#include "app/features/transfers/presentation/transfer_actions.h"
#include "app/features/transfers/presentation/transfer_ports.h"
#include "app/features/transfers/presentation/transfer_views.h"
#include "framework/async/detach.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/app/features/debts/fake_debt_repositories.h"
#include "tests/support/container_test.h"
#include "tests/support/run_command.h"
#include "tests/support/sheet_answers.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

using namespace debts_test;
using testing_support::drainEvents;
using testing_support::runCommand;

namespace {

// Expected texts come from the same English catalog that the flows use, so a reworded string does
// not break these tests.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// A repository that records the writes and answers from the fields a test has set. Reading a
// transfer is not recorded, so an empty list means that nothing was asked to change.
class TransferRepository : public FakeDebtsRepository {
public:
    // One recorded write. Only a request fills the two optional fields; the other calls leave both
    // empty.
    struct Sent {
        QString what;
        std::optional<qint64> friendId;
        std::optional<QString> inviteeName;
    };
    QList<Sent> sent;
    std::optional<QString> shareText;      // the invite's text of a requested transfer
    std::optional<QString> acceptMessage;  // the envelope's message of an acceptance
    // While set, it is thrown by a request, an acceptance and the three plain calls, after the
    // call has been recorded. rejectTransfer does not look at it. It stays in force until a test
    // clears it.
    std::optional<ApiException> refusal;
    // What a read returns. A rejection writes its result back here, so a test that needs a pending
    // offer again must set it anew.
    DebtTransfer served;  // GET /debt-transfers/{id}

    // Returns the debt with a pending transfer attached. An invite is added only when shareText is
    // set, which is how a test chooses between a friend's request, with nothing to share, and an
    // invitation.
    QCoro::Task<ApiResponse<Debt>> requestTransfer(QString id, std::optional<qint64> friendId,
                                                   std::optional<QString> inviteeName) override {
        sent.append({QStringLiteral("request"), friendId, inviteeName});
        // Thrown inside a coroutine, so the caller meets it when it awaits the task, as it would a
        // failed network call.
        if (refusal) throw *refusal;
        Debt d = demoDebt(id);
        DebtTransfer t;
        t.status = DebtTransferStatus::pending;
        if (shareText) {
            TransferInvite invite;
            invite.shareText = shareText;
            t.invite = invite;
        }
        d.transfer = t;
        co_return envelope(d);
    }
    QCoro::Task<ApiResponse<Debt>> cancelTransfer(QString id) override { return plain("cancel", id); }
    QCoro::Task<ApiResponse<Debt>> archive(QString id) override { return plain("archive", id); }
    QCoro::Task<ApiResponse<Debt>> unarchive(QString id) override { return plain("unarchive", id); }
    // The id is ignored: the answer is a copy of served as it stands at the time of the call.
    QCoro::Task<DebtTransfer> transfer(QString) override {
        DebtTransfer out = served;
        co_return out;
    }
    QCoro::Task<ApiResponse<Debt>> acceptTransfer(QString) override {
        sent.append({QStringLiteral("accept"), std::nullopt, std::nullopt});
        if (refusal) throw *refusal;
        // The id "taken" occurs in no request, so a test that lands on /debts/taken knows the id
        // came from this answer and not from the offer.
        co_return ApiResponse<Debt>{demoDebt(QStringLiteral("taken")), acceptMessage, std::nullopt, std::nullopt};
    }
    QCoro::Task<ApiResponse<DebtTransfer>> rejectTransfer(QString) override {
        sent.append({QStringLiteral("reject"), std::nullopt, std::nullopt});
        DebtTransfer t = served;
        t.status = DebtTransferStatus::rejected;
        // Stored before answering, so a read that follows the rejection sees the rejected state
        // too.
        served = t;
        co_return envelope(t);
    }

private:
    // Shared by cancel, archive and unarchive, which differ here only in the recorded word. The
    // debt comes back under the same id.
    QCoro::Task<ApiResponse<Debt>> plain(const char* what, QString id) {
        sent.append({QString::fromLatin1(what), std::nullopt, std::nullopt});
        if (refusal) throw *refusal;
        co_return envelope(demoDebt(id));
    }
};

// The people picker as the transfer opens it: answers in turn, each opening recorded.
struct PickerAnswers {
    // An empty optional stands for a picker closed without a choice. Answers are used up from the
    // front.
    QList<std::optional<QList<PublicUser>>> answers;
    QList<std::pair<bool, qsizetype>> opened;  // multiple, how many were preselected
};

// Takes the answers by pointer, so the PickerAnswers must outlive the task. The opening is
// recorded first, and therefore counts even when the picker is then dismissed.
QCoro::Task<std::optional<QList<PublicUser>>> answerPicker(PickerAnswers* p, bool multiple,
                                                           QList<PublicUser> selected) {
    p->opened.append({multiple, selected.size()});
    // With no answers left, the picker behaves as if it were dismissed, so a test that forgot one
    // sees the flow end early instead of hanging.
    co_return p->answers.isEmpty() ? std::nullopt : p->answers.takeFirst();
}

// A list of one, because the picker answers with a list even when only one person may be chosen.
QList<PublicUser> aram() {
    PublicUser u;
    u.id = 42;
    u.name = QStringLiteral("Aram Karim");
    return {u};
}

// Keeps each shared text and reports success, so no system share sheet is opened.
class RecordingShare : public TextShare {
public:
    QStringList texts;
    QCoro::Task<bool> share(QObject*, QString text) override {
        texts.append(text);
        co_return true;
    }
};

// Runs the transfer flows against a real provider container in which the repository, preferences,
// sharing and feature registry are replaced. Each test puts its sheet and picker answers in the
// queues first, runs a flow to its end, and then reads what was sent, opened, shared or toasted.
struct TransferTest : testing_support::ContainerTest {
    testing_support::TestSession session;
    std::shared_ptr<TransferRepository> repo = std::make_shared<TransferRepository>();
    std::shared_ptr<RecordingShare> shares = std::make_shared<RecordingShare>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    std::unique_ptr<testing_support::SheetAnswers> sheets = std::make_unique<testing_support::SheetAnswers>();
    PickerAnswers picker;
    // The calling screen: its catalog (English here) and container.
    L10nViewModel screen;

    // The registry is filled and the preferences are written before the container exists, so the
    // providers find both on their first read. The sign-in comes next, and the screen gets the
    // container last, when a user is already there.
    void SetUp() override {
        registerDebtFeatures(*registry);
        // This replaces the picker bound by registerDebtFeatures, so it must come after that call.
        // The lambda is no coroutine itself: it passes the fixture's picker on by pointer, and the
        // task does not depend on the lambda's captures.
        registry->bind<PeoplePickerPorts>().pickReportPeople = [this](QObject*, bool multiple,
                                                                      QList<PublicUser> selected) {
            return answerPicker(&picker, multiple, std::move(selected));
        };
        testing_support::runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
        testing_support::runTask(prefs->setBool(QStringLiteral("onboarding_seen"), true));
        c = std::make_unique<fw::ProviderContainer>(session.with({
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(repo)),
            textShareProvider.overrideWithValue(std::shared_ptr<TextShare>(shares)),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        }));
        testing_support::TestSession::signIn(*c, testing_support::testUser(1));
        screen.setContainer(c.get());
    }
    // The base teardown goes first and the sheet answers last, so they are still there for
    // anything that asks for a sheet or a toast while the base cleans up.
    void TearDown() override {
        ContainerTest::TearDown();
        sheets.reset();
    }
    // Drives a flow to its end by turning the event loop at most 200 times. A flow that hangs
    // fails the assertion, and so does one that throws: detach swallows the exception, but done is
    // never set.
    void run(QCoro::Task<void> task) {
        bool done = false;
        // The task and the pointer are parameters, not captures. Parameters are kept in the
        // coroutine's frame, while the temporary lambda is gone as soon as this statement ends.
        fw::detach(
            [](QCoro::Task<void> t, bool* d) -> QCoro::Task<void> {
                co_await std::move(t);
                *d = true;
            }(std::move(task), &done),
            "[test] flow");
        for (int i = 0; i < 200 && !done; ++i) drainEvents(1);
        ASSERT_TRUE(done);
    }
    QVariantMap confirmOf(int index) const { return sheets->opened.value(index).properties; }
};

TEST_F(TransferTest, EachDismissalEndsTheMoveWithoutARequest) {
    // An invalid QVariant is what a sheet gives back when it is closed without an answer.
    const QVariant dismissed;
    struct Case {
        QList<QVariant> sheets;
        QList<std::optional<QList<PublicUser>>> picks;
    };
    // Each row stops the move at a different step. "friend" leads to the picker and "invitee" to
    // the name sheet, so the picker row needs only one sheet answer, while the last row passes the
    // choice and the name before it says no to the confirmation.
    const QList<Case> cases = {
        {{dismissed}, {}},                                                  // the choice
        {{QStringLiteral("invitee"), dismissed}, {}},                       // the name
        {{QStringLiteral("friend")}, {std::nullopt}},                       // the picker
        {{QStringLiteral("invitee"), QStringLiteral("Rebin"), false}, {}},  // the confirmation
    };
    for (const auto& c : cases) {
        for (const QVariant& a : c.sheets) sheets->answers.push_back(a);
        picker.answers = c.picks;
        run(startDebtTransfer(&screen, demoDebt(QStringLiteral("d1"))));
        // Answers a flow did not reach must not be left for the next case, where they would be
        // taken for the answer to its first question.
        sheets->answers.clear();
    }
    // Checked once after the loop: neither list is emptied between the cases, so a single request
    // or toast from one of them would show here.
    EXPECT_TRUE(repo->sent.isEmpty());
    EXPECT_TRUE(sheets->toasts.isEmpty());
}

TEST_F(TransferTest, AFriendOrAnInviteeIsSentAloneAndOnlyAnInvitationsTextIsShared) {
    // Two sheets are answered, the choice and the confirmation. The picker between them has its
    // own queue.
    sheets->answers = {QStringLiteral("friend"), true};
    picker.answers = {aram()};
    run(startDebtTransfer(&screen, demoDebt(QStringLiteral("d1"))));
    // One person, nobody preselected.
    EXPECT_EQ(picker.opened, (QList<std::pair<bool, qsizetype>>{{false, 0}}));
    ASSERT_EQ(repo->sent.size(), 1);
    EXPECT_EQ(repo->sent[0].friendId, 42);
    // A request names a friend or an invitee, not both: the friend's id goes out with no name, and
    // below the name goes out with no id.
    EXPECT_EQ(repo->sent[0].inviteeName, std::nullopt);
    const QVariantMap confirm = sheets->opened.last().properties;
    EXPECT_EQ(confirm.value("destructive").toBool(), false);
    EXPECT_EQ(confirm.value("title").toString(),
              en().receiptsTexts().transferConfirmTitle(isolate(QStringLiteral("Aram Karim"))));
    EXPECT_EQ(sheets->lastToast(), en().receiptsTexts().transferSentToast());
    // The friend's transfer came back without an invite, so there is no text to pass on.
    EXPECT_TRUE(shares->texts.isEmpty());

    repo->shareText = QStringLiteral("Open it here: https://kivora.example/i/KV-1");
    // The invitee's path asks three times: the choice, the name and the confirmation.
    sheets->answers = {QStringLiteral("invitee"), QStringLiteral("Rebin"), true};
    run(startDebtTransfer(&screen, demoDebt(QStringLiteral("d1"))));
    // Gives the share its turn on the event loop before its text is checked.
    drainEvents();
    ASSERT_EQ(repo->sent.size(), 2);
    EXPECT_EQ(repo->sent[1].friendId, std::nullopt);
    EXPECT_EQ(repo->sent[1].inviteeName, QStringLiteral("Rebin"));
    // The whole list is compared, which shows that the text was shared once and unchanged, and
    // that the earlier friend's request added nothing.
    EXPECT_EQ(shares->texts, QStringList{*repo->shareText});
}

TEST_F(TransferTest, CancelIsDestructiveArchiveIsPlainAndBringingBackAsksNothing) {
    // One answer is enough, since cancelling asks only for a confirmation. The "destructive"
    // property of that sheet is what sets it apart from archiving below.
    sheets->answers = {true};
    run(cancelDebtTransfer(&screen, demoDebt(QStringLiteral("d1"))));
    EXPECT_TRUE(sheets->opened.last().properties.value("destructive").toBool());
    EXPECT_EQ(sheets->lastToast(), en().receiptsTexts().transferCancelledToast());

    sheets->answers = {true};
    run(archiveDebt(&screen, demoDebt(QStringLiteral("d1"))));
    EXPECT_FALSE(sheets->opened.last().properties.value("destructive").toBool());
    EXPECT_EQ(sheets->lastToast(), en().receiptsTexts().archivedToast());

    // No answer is queued for bringing a debt back. The count of opened sheets, the same before
    // and after, proves that nothing was asked.
    const int opened = int(sheets->opened.size());
    run(unarchiveDebt(&screen, demoDebt(QStringLiteral("d1"))));
    EXPECT_EQ(sheets->opened.size(), opened);
    EXPECT_EQ(sheets->lastToast(), en().receiptsTexts().unarchivedToast());
    QStringList what;
    for (const auto& s : repo->sent) what.append(s.what);
    // The order matters here: the three flows ran one after the other and each sent exactly one
    // call.
    EXPECT_EQ(what, (QStringList{"cancel", "archive", "unarchive"}));

    // A refusal is explained, never thrown.
    repo->refusal = ApiException(404, QStringLiteral("NOT_FOUND"), QStringLiteral("Gone"));
    // run() fails when the flow throws, so its passing already shows that the refusal was caught
    // inside the flow. The check below adds that the person was told.
    run(unarchiveDebt(&screen, demoDebt(QStringLiteral("d1"))));
    drainEvents();
    EXPECT_EQ(sheets->toasts.last().kind, fw::SheetHost::ToastKind::Error);
}

// Builds an offer as the person offered it reads it. The direction is from the reader's side:
// theyOweMe means that the one who asks will owe the reader. A debtId makes it an offer already
// tied to one of the reader's debts.
DebtTransfer offered(DebtTransferStatus status, std::optional<QString> debtId, BalanceDirection direction) {
    DebtTransfer t;
    t.id = QStringLiteral("trf_1");
    t.status = status;
    t.requestedBy.name = QStringLiteral("Soran");
    t.fromUser.name = QStringLiteral("Deleted account");
    // The visible name of a deleted account is only a placeholder; the former name travels in a
    // field of its own.
    t.fromUser.deletedName = QStringLiteral("Bawan Latif");
    t.debt.id = debtId;
    t.debt.title = QStringLiteral("Camera lens");
    t.debt.balance.direction = direction;
    t.debt.balance.remaining = Money(18000, Currency::usd);
    return t;
}

// The sentence names the one who asks, Soran, and not the account being replaced. With a settled
// balance nobody owes anything, so no name appears at all.
TEST(TransferRules, TheSentenceFollowsTheDirectionAndOnlyAPendingOfferIsAnswered) {
    const QString soran = isolate(QStringLiteral("Soran"));
    EXPECT_EQ(transferSentence(en(), offered(DebtTransferStatus::pending, {}, BalanceDirection::theyOweMe)),
              en().frameTexts().willOweYou(soran));
    EXPECT_EQ(transferSentence(en(), offered(DebtTransferStatus::pending, {}, BalanceDirection::iOweThem)),
              en().frameTexts().youWillOwe(soran));
    EXPECT_EQ(transferSentence(en(), offered(DebtTransferStatus::pending, {}, BalanceDirection::settledUp)),
              en().homeTexts().allSquare());

    // Both conditions must hold: the status is pending and there is no debt id yet. The second row
    // is pending but already carries "d1", so it can't be answered; the last three fail on the
    // status alone.
    const struct {
        DebtTransferStatus status;
        std::optional<QString> debtId;
        bool answerable;
    } cases[] = {{DebtTransferStatus::pending, std::nullopt, true},
                 {DebtTransferStatus::pending, QStringLiteral("d1"), false},
                 {DebtTransferStatus::accepted, std::nullopt, false},
                 {DebtTransferStatus::rejected, std::nullopt, false},
                 {DebtTransferStatus::cancelled, std::nullopt, false}};
    for (const auto& k : cases)
        EXPECT_EQ(transferAnswerable(offered(k.status, k.debtId, BalanceDirection::iOweThem)), k.answerable);
}

// The offered side's waiting card reads the same sentence as the review, the amount in its direction's colour, and
// is only reviewed.
TEST(TransferRules, TheWaitingCardShowsTheLeftAmountInItsColourAndWhoWillOweWhom) {
    const ThemeData theme = AppTheme::light();
    const QString soran = isolate(QStringLiteral("Soran"));
    // The sentences are written out here instead of being taken from the catalog, so the English
    // wording and the place of the name are checked as well. The name keeps its isolation marks.
    const struct {
        BalanceDirection direction;
        QString sentence;
        QColor colour;
    } cases[] = {{BalanceDirection::theyOweMe, soran + QStringLiteral(" will owe you"), theme.colors.positive},
                 {BalanceDirection::iOweThem, QStringLiteral("You will owe ") + soran, theme.colors.negative},
                 {BalanceDirection::settledUp, QStringLiteral("You're all square"), theme.scheme.onSurfaceVariant}};
    for (const auto& k : cases) {
        // Puts the direction's number into a failure message, because the three rows share the
        // same checks.
        SCOPED_TRACE(int(k.direction));
        const WaitingCardView v =
            waitingCardView(en(), theme, offered(DebtTransferStatus::pending, std::nullopt, k.direction));
        EXPECT_EQ(v.title, en().receiptsTexts().waitTransfer(soran));
        EXPECT_EQ(v.subtitle, QStringLiteral("Camera lens"));
        EXPECT_EQ(v.amount, Money(18000, Currency::usd));
        EXPECT_EQ(v.amountColor, k.colour);
        EXPECT_EQ(v.detail, k.sentence);
        // The card leads to the review and offers no direct answer, so nobody takes over a debt
        // without having seen its details.
        EXPECT_TRUE(v.canOpen && v.review);
        EXPECT_FALSE(v.canAccept || v.canReject);
    }
}

TEST_F(TransferTest, AcceptingReplacesTheReviewWithTheDebtAndToastsOnlyAMessage) {
    fw::Router& router = c->read(routerProvider)->router();
    // Two rounds, the first without a message and the second with one. Everything the checks count
    // is reset at the start of each round.
    for (const std::optional<QString>& message :
         {std::optional<QString>(), std::optional<QString>("Transfer accepted.")}) {
        // go() leaves home alone on the stack and push() puts the review above it. After the
        // replacement the debt lies on home, so there is still a page to go back to.
        router.go(QStringLiteral("/home"));
        router.push(QStringLiteral("/debt-transfers/trf_1"));
        drainEvents();
        // Removes the previous round's toasts, so the count below belongs to this acceptance only.
        sheets->toasts.clear();
        repo->acceptMessage = message;
        repo->served = offered(DebtTransferStatus::pending, std::nullopt, BalanceDirection::iOweThem);
        TransferReviewScreenModel m;
        m.setContainer(c.get());
        // The offer is handed over together with its id, so the model can be answered at once. The
        // rejection test passes only the id and must drain first, until the read has come back.
        m.setTransfer(QStringLiteral("trf_1"), repo->served);
        EXPECT_TRUE(m.answerable());
        EXPECT_EQ(m.note(), en().receiptsTexts().transferReviewNote(isolate(QStringLiteral("Soran"))));
        runCommand(m.accept());
        drainEvents();
        EXPECT_EQ(router.currentLocation(), QStringLiteral("/debts/taken"));
        EXPECT_TRUE(router.canPop());  // replaced, not pushed: back is home
        EXPECT_EQ(sheets->toasts.size(), message ? 1 : 0);
        if (message) EXPECT_EQ(sheets->lastToast(), *message);
    }
}

// Covers both ends of a rejection. With home below, the review is popped; opened on its own there
// is nothing to go back to, so it stays and shows the new state.
TEST_F(TransferTest, RejectingPopsWhenItCanElseShowsTheAnsweredOffer) {
    fw::Router& router = c->read(routerProvider)->router();
    repo->served = offered(DebtTransferStatus::pending, std::nullopt, BalanceDirection::theyOweMe);
    {
        router.go(QStringLiteral("/home"));
        router.push(QStringLiteral("/debt-transfers/trf_1"));
        drainEvents();
        TransferReviewScreenModel m;
        m.setContainer(c.get());
        m.setTransfer(QStringLiteral("trf_1"));
        drainEvents();
        // One answer for the confirmation that reject() asks for before it sends anything.
        sheets->answers = {true};
        runCommand(m.reject());
        drainEvents();
        EXPECT_TRUE(sheets->opened.last().properties.value("destructive").toBool());
        EXPECT_EQ(sheets->lastToast(), en().receiptsTexts().transferRejectedToast());
        EXPECT_EQ(router.currentLocation(), QStringLiteral("/home"));
    }
    // The first rejection left the served offer rejected, so it is made pending again for the
    // second part.
    repo->served = offered(DebtTransferStatus::pending, std::nullopt, BalanceDirection::theyOweMe);
    // go() without a push leaves the review as the only page, so it can't be popped.
    router.go(QStringLiteral("/debt-transfers/trf_1"));
    drainEvents();
    TransferReviewScreenModel m;
    m.setContainer(c.get());
    m.setTransfer(QStringLiteral("trf_1"));
    drainEvents();
    sheets->answers = {true};
    runCommand(m.reject());
    drainEvents();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/debt-transfers/trf_1"));
    // The same model now reads the rejected status, so the answers disappear and the note changes
    // without a new screen.
    EXPECT_FALSE(m.answerable());
    EXPECT_EQ(m.note(), en().receiptsTexts().transferNoLonger());

    // A dismissed confirmation sends nothing.
    const int sent = int(repo->sent.size());
    repo->served = offered(DebtTransferStatus::pending, std::nullopt, BalanceDirection::theyOweMe);
    // The model still holds the rejected offer. Reading the provider again makes it pending, so
    // the unchanged count below comes from the dismissed confirmation and not from an offer that
    // was already answered.
    c->invalidate(debtTransferProvider(QStringLiteral("trf_1")));
    drainEvents();
    sheets->answers = {false};
    runCommand(m.reject());
    EXPECT_EQ(repo->sent.size(), sent);
}

TEST_F(TransferTest, TheCardNamesWhoMustAcceptAndOffersTheLinkOnlyWithItsText) {
    // What a transfer may carry, and the name the title should show for it. A known user wins over
    // the invite's label: the first row has both and expects "Aram", the second has only the label
    // "Rebin", and the third has neither and leaves the name empty.
    struct Case {
        std::optional<QString> toUser;
        std::optional<QString> label;
        std::optional<QString> share;
        QString name;
    };
    const Case cases[] = {{QStringLiteral("Aram"), QStringLiteral("Rebin"), std::nullopt, QStringLiteral("Aram")},
                          {std::nullopt, QStringLiteral("Rebin"), QStringLiteral("Join me"), QStringLiteral("Rebin")},
                          {std::nullopt, std::nullopt, std::nullopt, QString()}};
    for (const Case& k : cases) {
        Debt d = demoDebt(QStringLiteral("d1"));
        DebtTransfer t;
        t.status = DebtTransferStatus::pending;
        if (k.toUser) {
            PublicUser u;
            u.name = *k.toUser;
            t.toUser = u;
        }
        // An invite can exist without a text. The first row has one with only a label, so the card
        // must look at the text and not at the mere presence of an invite.
        if (k.label || k.share) {
            TransferInvite invite;
            invite.label = k.label;
            invite.shareText = k.share;
            t.invite = invite;
        }
        d.transfer = t;
        TransferCardModel m;
        m.setContainer(c.get());
        m.setDebt(d);
        EXPECT_TRUE(m.shown());
        EXPECT_EQ(m.title(), en().receiptsTexts().transferWaitingTitle(isolate(k.name)));
        EXPECT_EQ(m.canShare(), k.share.has_value());
        // Body and share button follow the same condition, so the card doesn't speak of a link
        // that can't be shared.
        EXPECT_EQ(m.body(),
                  k.share ? en().receiptsTexts().transferInviteBody() : en().receiptsTexts().transferWaitingBody());
        if (k.share) {
            runCommand(m.shareLink());
            EXPECT_EQ(shares->texts.last(), *k.share);
        }
    }
    Debt answered = demoDebt(QStringLiteral("d1"));
    DebtTransfer done;
    done.status = DebtTransferStatus::accepted;
    answered.transfer = done;
    TransferCardModel m;
    // No container is set for this model: an accepted transfer hides the card on the debt's data
    // alone.
    m.setDebt(answered);
    EXPECT_FALSE(m.shown());
}

}  // namespace
