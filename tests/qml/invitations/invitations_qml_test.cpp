// The invitation views with real input: the invite-code sheet by keyboard (a typed code submits its canonical
// form, a short one errs without a call, closing during the call), the claim screen's "Link it", the card's
// buttons, every sheet and confirmation dismissed without a call, and the survey's choices, field and Skip.
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/widgets/feedback.h"
#include "app/features/debt_wizard/presentation/friend_picker.h"
#include "app/features/growth/data/growth_repository.h"
#include "app/features/growth/presentation/acquisition_survey_screen.h"
#include "app/features/invitations/application/invitations_ports.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/invitations/data/invitations_repository.h"
#include "app/features/invitations/presentation/claim_invitation_screen.h"
#include "app/features/invitations/presentation/invitation_card.h"
#include "app/features/invitations/presentation/invite_sheets.h"
#include "framework/async/completer.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/clipboard.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Each code is recorded before the coroutine can suspend, so a test can check that the call was
// made while its answer is still held back.
class Lookups : public InvitationsRepository {
public:
    QStringList asked;
    // Empty, a lookup answers without waiting. A test that needs a call in flight emplaces it
    // before submitting and completes it later; it is checked at each lookup, so emplacing it
    // after the call would hold nothing.
    std::optional<fw::Completer<bool>> hold;
    QCoro::Task<InviterPreview> lookup(QString code) override {
        asked << code;
        if (hold) co_await hold->wait();
        co_return InviterPreview{QStringLiteral("Rawa Karim"), std::nullopt, AccountType::personal};
    }
};

// Keeps each answer as one "source|friend" string, so a single list comparison covers the values,
// the number of calls and their order.
class Answers : public GrowthRepository {
public:
    QStringList sent;
    QCoro::Task<User> answerSurvey(std::optional<AcquisitionSource> source,
                                   std::optional<QString> friendName) override {
        // A missing source is written as "null" and a missing friend as "-": choosing a friend
        // named nerin gives "friend|nerin", and Skip gives "null|-".
        sent << QString::fromLatin1(source ? wireWordOf(*source) : "null") + QStringLiteral("|") +
                    friendName.value_or("-");
        co_return testing_support::testUser(7);
    }
    QCoro::Task<void> inviteShared() override { co_return; }
};

// A scope with the root overlay on screen, the scripted invitation commands and an English catalog.
struct Stage {
    QObject owner;
    QmlHarness harness{QSize(800, 760)};
    // Its initialiser takes the addresses of the owner and of the harness's engine. Members are
    // built in declaration order, so both have to stay above it.
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    std::shared_ptr<Lookups> lookups = std::make_shared<Lookups>();
    std::shared_ptr<Answers> answers = std::make_shared<Answers>();
    std::shared_ptr<fw::RecordingClipboard> clipboard = std::make_shared<fw::RecordingClipboard>();
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    QStringList commands;
    FixtureScope* scope = nullptr;
    fw::SheetHost* host = nullptr;
    QSignalSpy* opened = nullptr;

    // With the overlay, sheets are drawn and take real keys. Without it the harness is free to
    // load a screen or card, sheets show up only as signals in the spy, and the window is not
    // activated, so a test that types has to call activate() itself.
    explicit Stage(bool overlay = true) {
        // The commands are filled in through this reference and capture this Stage, which
        // therefore has to outlive every call made through the registry. Each one notes its name
        // before it answers, so the list shows the order of the calls.
        auto& p = registry->bind<InvitationCommandPorts>();
        p.claim = [this](fw::ProviderContainer&, QString code,
                         InviteClaimMethod m) -> QCoro::Task<ApiResponse<InviteClaim>> {
            commands << "claim " + code + " " + QString::fromLatin1(wireNameOf(m));
            ClaimedDebt claimed;
            // The claim test finds this id again in the route it ends on, "/debts/dbt_invite_1".
            claimed.debt.id = QStringLiteral("dbt_invite_1");
            co_return ApiResponse<InviteClaim>{claimed, QStringLiteral("The debt is waiting for your answer."), {}, {}};
        };
        p.renew = [this](fw::ProviderContainer&, Debt d) -> QCoro::Task<Debt> {
            commands << "renew";
            // Differs from the "old text" that invited() sets, so the clipboard shows whether the
            // renewed debt or the earlier one was shared. The invitation is dereferenced
            // unchecked: only a debt that has one may be renewed here.
            d.invitation->shareText = QStringLiteral("new text");
            d.invitation->isExpired = false;
            co_return d;
        };
        p.link = [this](fw::ProviderContainer&, Debt d, qint64 id) -> QCoro::Task<ApiResponse<Debt>> {
            commands << "link " + QString::number(id);
            co_return ApiResponse<Debt>{d, {}, {}, {}};
        };
        p.rejectClaim = [this](fw::ProviderContainer&, Debt d) -> QCoro::Task<ApiResponse<Debt>> {
            commands << "reject";
            co_return ApiResponse<Debt>{d, {}, {}, {}};
        };
        // The real picker rather than a scripted one, so linking to a friend goes through the
        // sheet host and can be dismissed there.
        registry->bind<FriendPickerPorts>().pickFriend = &pickFriendInSheet;
        scope = new FixtureScope(
            context,
            {
                invitationsRepositoryProvider.overrideWithValue(std::shared_ptr<InvitationsRepository>(lookups)),
                growthRepositoryProvider.overrideWithValue(std::shared_ptr<GrowthRepository>(answers)),
                fw::clipboardProvider.overrideWithValue(std::shared_ptr<fw::Clipboard>(clipboard)),
                appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
            });
        host = new fw::SheetHost(scope);
        opened = new QSignalSpy(host, &fw::SheetHost::openRequested);
        // The root host is shared beyond this Stage. The destructor sets it back to null, so a
        // later test never finds the host of an earlier one.
        fw::setRootSheetHost(host);
        if (!overlay) return;
        // EXPECT rather than ASSERT: a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_NE(harness.load(kivoraQml("OverlayPreview.qml"), {{"host", QVariant::fromValue<QObject*>(host)}}),
                  nullptr)
            << harness.warnings().join("\n").toStdString();
        activate();
    }
    ~Stage() {
        delete opened;
        fw::setRootSheetHost(nullptr);
    }
    // Key events need an active window to reach the focused item, so this comes before any typing.
    void activate() {
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
    }
    // The keys go to whatever has the focus, so the caller focuses the field first. Only Latin-1
    // text works: toLatin1() gives 0 for any other character.
    void type(const QString& text) {
        for (QChar c : text) QTest::keyClick(&harness.window(), c.toLatin1());
        harness.settle();
    }
    QQuickItem* content() { return harness.window().contentItem(); }
    std::optional<PendingInvitationCode> pending() { return scope->container().read(pendingInvitationProvider); }
    template <typename M>
    M* model() {
        // The container and the texts are set before the model is handed out, so a test can call
        // it or bind it to QML at once. The texts come from the same engine the harness draws
        // with.
        auto* m = new M(scope);
        m->setContainer(&scope->container());
        m->setL10nScope(L10nScope::of(&harness.engine()));
        return m;
    }
};

TEST(InviteCodeSheetOnScreen, ByKeyboardAShortCodeErrsWithoutACallAndATypedOneSubmitsItsCanonicalForm) {
    Stage s;
    auto* opener = s.model<L10nViewModel>();
    auto sheet = showInviteCodeSheet(opener, false);
    s.harness.settle();
    ASSERT_NE(findItem(s.content(), "inviteCodeSheet"), nullptr) << s.harness.warnings().join("\n").toStdString();
    // Five characters, where the accepted code below has six after its prefix.
    s.type("7k3m9");
    s.harness.keySettled(Qt::Key_Return);
    EXPECT_TRUE(s.lookups->asked.isEmpty());
    EXPECT_EQ(findItem(findItem(s.content(), "inviteCodeField"), "fieldHelp")->property("text").toString(),
              "This isn't a Kivora invite code.");

    // Selects the short code so that the next typing replaces it; otherwise the new characters
    // would join the old ones.
    QTest::keyClick(&s.harness.window(), Qt::Key_A, Qt::ControlModifier);
    // Lower case and spaces are accepted: "kv 7k3 m9p" is looked up as "KV-7K3M9P". The list then
    // holds just that one code, which shows again that the short try made no call.
    s.type("kv 7k3 m9p");
    s.harness.keySettled(Qt::Key_Return);
    EXPECT_EQ(s.lookups->asked, QStringList({"KV-7K3M9P"}));
    ASSERT_TRUE(s.pending());
    EXPECT_EQ(s.pending()->code, "KV-7K3M9P");
    EXPECT_EQ(s.pending()->method, InviteClaimMethod::code);
    // The sheet's task is done and its item is gone: a successful lookup closes the sheet without
    // another key.
    EXPECT_TRUE(sheet.isReady());
    EXPECT_EQ(findItem(s.content(), "inviteCodeSheet"), nullptr);
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(InviteCodeSheetOnScreen, ClosingDuringTheCallLetsItFinishWithoutTheSheet) {
    Stage s;
    // Set before the code is submitted, so the lookup stays suspended while the sheet is closed.
    s.lookups->hold.emplace();
    auto sheet = showInviteCodeSheet(s.model<L10nViewModel>(), false);
    s.harness.settle();
    s.type("KV7K3M9P");
    s.harness.keySettled(Qt::Key_Return);
    ASSERT_EQ(s.lookups->asked.size(), 1);
    // The sheet's task ends here although the lookup is still waiting. Completing the hold only
    // afterwards makes the rest of the call run with no sheet left.
    s.harness.keySettled(Qt::Key_Escape);
    EXPECT_TRUE(sheet.isReady());
    s.lookups->hold->complete(true);
    s.harness.settle();
    ASSERT_TRUE(s.pending());  // the call finished and kept the code
    EXPECT_EQ(s.pending()->code, "KV-7K3M9P");
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(ClaimScreenOnScreen, LinkItClaimsWithLinkAndReplacesItselfWithTheDebt) {
    Stage s(false);
    s.scope->signIn(fixtureUser());
    auto* model = s.model<ClaimInvitationScreenState>();
    model->setCode(QStringLiteral("kv-rwa4m9"));
    // The claim route is put on the router first, so there is an entry for the debt's page to
    // replace.
    s.scope->container().read(routerProvider)->router().push(QStringLiteral("/c/KV-RWA4M9"));
    QQuickItem* screen = s.harness.load(kivoraQml("Invitations/ClaimInvitationScreen.qml"),
                                        {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.harness.settle();
    QQuickItem* link = findItem(screen, "claimAction");
    ASSERT_NE(link, nullptr);
    // Polled, since the button need not be visible after one settle, and the click needs it on
    // screen.
    QTRY_VERIFY(link->isVisible());
    s.harness.click(link);
    s.harness.settle();
    // The lower-case code set on the model is claimed in its canonical form, and the method is
    // "link", where the sheet's test keeps "code".
    EXPECT_EQ(s.commands, QStringList({"claim KV-RWA4M9 link"}));
    EXPECT_EQ(s.scope->container().read(routerProvider)->router().currentLocation(), "/debts/dbt_invite_1");
    EXPECT_FALSE(s.pending());  // the pending invitation is not touched
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

// Builds the same debt for either state. Only a pending one has an invited other party and awaits
// the join; for a claimed one both flags are false.
Debt invited(InvitationState state) {
    Debt d;
    d.id = QStringLiteral("debt_new_1");
    d.otherParty.name = QStringLiteral("Hana");
    d.otherParty.isInvited = state == InvitationState::pending;
    d.awaitingJoin = state == InvitationState::pending;
    DebtInvitation inv;
    inv.state = state;
    inv.code = QStringLiteral("KV-7K3M9P");
    inv.url = QStringLiteral("https://kivora.example/c/KV-7K3M9P");
    inv.shareText = QStringLiteral("old text");
    // 86,400,000 ms is 24 hours ahead of the app's clock, so the link is still valid and showing
    // its QR code needs no renewal first.
    inv.expiresAt = fw::Instant::fromMillis(AppClock::now().millis() + 86'400'000LL);
    d.invitation = inv;
    DebtPermissions can;
    // All three are granted in both states, so a button that is hidden on the card is hidden by
    // the state and not by a missing permission.
    can.canShareInvite = can.canLinkToFriend = can.canRejectClaim = true;
    d.permissions = can;
    return d;
}

TEST(InvitationCardOnScreen, TheButtonsRunTheirFlowsAndDismissingEverySheetCallsNothing) {
    Stage s(false);  // sheets are recorded and answered here, not drawn
    auto* card = s.model<InvitationCardModel>();
    card->setDebt(invited(InvitationState::pending));
    auto* cardItem = s.harness.load(kivoraQml("Invitations/InvitationCard.qml"),
                                    {{"model", QVariant::fromValue<QObject*>(card)}, {"width", 560}});
    ASSERT_NE(cardItem, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.harness.settle();
    EXPECT_EQ(findItem(cardItem, "invitationNotThisPerson")->isVisible(), false);

    // Resend renews first and shares afterwards: the clipboard gets the text of the renewed debt.
    s.harness.click(findItem(cardItem, "invitationResend"));
    s.harness.settle();
    EXPECT_EQ(s.commands, QStringList({"renew"}));
    EXPECT_EQ(s.clipboard->texts, QStringList({"new text"}));

    card->showQr();  // a valid link: the sheet at once
    s.harness.settle();
    EXPECT_EQ(s.commands, QStringList({"renew"}));
    ASSERT_EQ(s.opened->size(), 1);
    EXPECT_EQ(s.opened->last()[1].toUrl().fileName(), "InviteQrSheet.qml");
    // Nothing is drawn to close, so the test answers for the user. The signal's first argument is
    // the id the host needs to end that sheet; the second is its QML file and the fourth its
    // presentation.
    s.host->finishDismissed(s.opened->last()[0].toInt());
    s.harness.settle();

    card->linkToFriend();
    s.harness.settle();
    ASSERT_EQ(s.opened->size(), 2);
    EXPECT_EQ(s.opened->last()[3].toInt(), int(fw::SheetHost::Presentation::tallBottomSheet));
    s.host->finishDismissed(s.opened->last()[0].toInt());
    s.harness.settle();

    // The same card item gets the claimed debt, so the two buttons have to swap while it stays
    // loaded.
    card->setDebt(invited(InvitationState::claimed));
    s.harness.settle();
    EXPECT_TRUE(findItem(cardItem, "invitationNotThisPerson")->isVisible());
    EXPECT_FALSE(findItem(cardItem, "invitationResend")->isVisible());
    card->rejectClaim();
    s.harness.settle();
    ASSERT_EQ(s.opened->size(), 3);
    s.host->finishDismissed(s.opened->last()[0].toInt());
    s.harness.settle();
    // The full list is compared, so a "link" or "reject" run after a dismissal would show here.
    EXPECT_EQ(s.commands, QStringList({"renew"}));  // nothing after the dismissals
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(SurveyOnScreen, TheFriendFieldShowsOnlyForAFriendKeepsItsTextAndSkipSendsNoSource) {
    Stage s(false);
    User u = fixtureUser();
    u.needsAcquisitionSurvey = true;
    s.scope->signIn(u);
    auto* model = s.model<AcquisitionSurveyScreenState>();
    s.harness.resize(QSize(800, 1200));  // every choice on screen at once
    QQuickItem* screen = s.harness.load(kivoraQml("Growth/AcquisitionSurveyScreen.qml"),
                                        {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    // This Stage was made without the overlay, so the window is not active yet, and the friend's
    // name is typed by real keys.
    s.activate();
    QQuickItem* field = findItem(screen, "surveyFriendField");
    QQuickItem* next = findItem(screen, "surveyContinue");
    EXPECT_FALSE(field->isVisible());
    EXPECT_FALSE(next->isEnabled());
    s.harness.click(findItem(screen, "surveyFriend"));
    EXPECT_TRUE(field->isVisible());
    s.harness.click(findItem(field, "fieldInput"));
    // The spaces are kept in the model while the field is hidden and shown again, and are trimmed
    // only when sent, as "friend|nerin".
    s.type(" nerin ");
    s.harness.click(findItem(screen, "surveyOther"));
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(model->friendName(), " nerin ");
    s.harness.click(findItem(screen, "surveyFriend"));
    EXPECT_TRUE(field->isVisible());
    s.harness.click(next);
    s.harness.settle();
    // The model may still hold the friend's name, but with Other chosen it is left out: "other|-".
    s.harness.click(findItem(screen, "surveyOther"));
    s.harness.click(next);
    s.harness.settle();
    // Other is still the last choice made, yet Skip sends neither it nor a name.
    s.harness.click(findItem(screen, "surveySkip"));
    s.harness.settle();
    EXPECT_EQ(s.answers->sent, QStringList({"friend|nerin", "other|-", "null|-"}));
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

}  // namespace
