// Invitations and growth over the fake product API on a real socket, with the composed app: an invite link kept
// while signed out and claimed once the account steps are done, a ready user's link, the invitation card's
// resend and QR flows, the survey, and an inviter link carried into the registration.
#include "app/composition/app_composition.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/features/auth/presentation/welcome_screen.h"
#include "app/features/growth/application/pending_invite.h"
#include "app/features/growth/presentation/acquisition_survey_screen.h"
#include "app/features/invitations/application/invitation_actions.h"
#include "app/features/invitations/application/invitation_claimer.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/invitations/presentation/claim_invitation_screen.h"
#include "framework/platform/clipboard.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/loopback_app.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Runs the composed app against a fake product API and follows invitation flows from their trigger
// to the request the server recorded. A test builds one InviteApp, whose constructor launches the
// app with its overrides and creates the router and the claimer; the test then asks for redirects,
// drives screen states or awaits invitation actions. Results are read back from the location,
// toasts, sheets, clipboard, keyring and the fake server's own data. Requests finish on the event
// loop, so a result that arrives later has to be waited for with waitFor before it is checked.
struct InviteApp : testing_support::LoopbackApp {
    QTemporaryDir dir;
    // The container gets this same object, so a test can read here what the app copied.
    std::shared_ptr<fw::RecordingClipboard> clipboard = std::make_shared<fw::RecordingClipboard>();

    // Started again with the composed app, a recording clipboard and a database of its own.
    InviteApp() {
        // The database file lies in dir, so each InviteApp starts with its own and no test sees
        // rows written by another.
        launch({appRegistryProvider.overrideWithValue(composeAppRegistry()),
                fw::clipboardProvider.overrideWithValue(std::shared_ptr<fw::Clipboard>(clipboard)),
                localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/kivora.sqlite"))});
        testing_support::TestSession::settled(*container);
        product.serveDemoDebts();
        router();
        // Reading the provider creates the claimer. No test calls it directly, yet the signed-out
        // link test expects a claim to follow the survey, so it has to exist before anyone signs
        // in.
        container->read(invitationClaimerProvider);
        drainEvents();
    }
    // Keeps processing events until done returns true and gives false after 5000 ms, so a caller
    // that needs the result must assert it.
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }
    std::optional<QString> redirect(const char* link) {
        const QUrl uri(QString::fromLatin1(link));
        return container->read(routerProvider)->redirector().redirect(uri, uri.path());
    }
    // Matches method and path exactly and keeps the order in which the server recorded the
    // requests.
    QList<fake_api::RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
        QList<fake_api::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method && r.rawPath == path) out.append(r);
        return out;
    }
    // Builds the debt from the fake world's present data, as Shilan sees it. A copy taken before a
    // renewal keeps the old code, so a test calls this again to see the new one. The id must
    // exist, since the result of find is dereferenced.
    Debt shilansDebt(const QString& id) {
        return product.world().debtFor(*product.world().find(id), fake_api::DemoWorld::kShilan);
    }
    // A screen's model, to start the invitation flows from.
    std::unique_ptr<L10nViewModel> context() { return make<L10nViewModel>(); }
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last()[0].toString(); }
};

TEST(InvitationsEndToEnd, ASignedOutLinkIsKeptGreetsOnWelcomeAndIsClaimedWithLinkOnceTheSurveyIsAnswered) {
    InviteApp e;
    // The QR rule gives the in-app path first; the redirect on that path keeps the code while signed out.
    EXPECT_EQ(e.redirect("https://kivora.example/c/kv-rwa4m9"), QString("/c/KV-RWA4M9"));
    EXPECT_EQ(e.redirect("/c/KV-RWA4M9"), QString("/welcome"));
    // The keyring entry may appear after the redirect has answered, so it is waited for and not
    // checked at once.
    ASSERT_TRUE(e.waitFor([&] { return e.parts.keyring->entries.count(SecureInvitationCodeStore::kStorageKey) == 1; }));
    {
        // The block ends the welcome screen's state before the sign-in moves the app on.
        auto welcome = e.make<WelcomeScreenState>();
        ASSERT_TRUE(e.waitFor([&] { return welcome->invited(); }));
        EXPECT_EQ(welcome->inviterName(), "Rawa Karim");
    }
    e.signIn(QStringLiteral("avan@example.com"));
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/survey"; })) << e.location().toStdString();
    EXPECT_TRUE(e.product.claimMethods.isEmpty());  // not before the last account step

    auto survey = e.make<AcquisitionSurveyScreenState>();
    // Option 0 goes out as the source friend, and the name loses its outer spaces before it is
    // sent.
    survey->choose(0);
    survey->setFriendName(QStringLiteral("  nerin "));
    survey->submit();
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/debts/dbt_invite_1"; })) << e.location().toStdString();
    ASSERT_EQ(e.product.auth().surveyAnswers.size(), 1);
    EXPECT_EQ(e.product.auth().surveyAnswers[0].dump(), R"({"source":"friend","friend":"nerin"})");
    // The method is kept together with the code, so a claim made long after the link was opened
    // still says link. One entry also shows that the claim ran once.
    EXPECT_EQ(e.product.claimMethods, QStringList({"link"}));
    EXPECT_FALSE(e.lastToast().isEmpty());  // the server's message, in the account's language
    // The stored code may be deleted a little after the page change, hence another wait.
    EXPECT_TRUE(e.waitFor([&] { return e.parts.keyring->entries.count(SecureInvitationCodeStore::kStorageKey) == 0; }));
}

TEST(InvitationsEndToEnd, SkippingTheSurveySendsNoSourceAndLandsOnHome) {
    InviteApp e;
    e.signIn(QStringLiteral("avan@example.com"));
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/survey"; })) << e.location().toStdString();
    auto survey = e.make<AcquisitionSurveyScreenState>();
    survey->choose(0);
    survey->setFriendName(QStringLiteral("nerin"));
    // Neither the friend's name nor this second choice survives the skip: the answer has a null
    // source and no friend key at all.
    survey->choose(5);
    survey->skip();
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/home"; })) << e.location().toStdString();
    ASSERT_EQ(e.product.auth().surveyAnswers.size(), 1);
    EXPECT_EQ(e.product.auth().surveyAnswers[0].dump(), R"({"source":null})");
}

TEST(InvitationsEndToEnd, AReadyUsersLinkOpensTheClaimScreenWhichReplacesItselfWithTheClaimedTransfer) {
    InviteApp e;
    e.signIn(QStringLiteral("shilan@example.com"));
    EXPECT_EQ(e.redirect("kivora://c/KV-SHP7K3"), QString("/c/KV-SHP7K3"));
    // For a ready user the redirect keeps nothing pending, so the claimer has no code to send and
    // the claim below comes from the screen alone.
    EXPECT_FALSE(e.container->read(pendingInvitationProvider));
    e.router().push(QStringLiteral("/c/KV-SHP7K3"));
    auto screen = e.make<ClaimInvitationScreenState>();
    screen->setCode(QStringLiteral("kv-shp7k3"));
    ASSERT_TRUE(e.waitFor([&] { return screen->appearance() == ClaimInvitationScreenState::Appearance::Loaded; }));
    EXPECT_TRUE(screen->inviterBusiness());
    screen->claim();
    ASSERT_TRUE(e.waitFor([&] { return e.location().startsWith("/debt-transfers/"); })) << e.location().toStdString();
    EXPECT_EQ(e.location(), "/debt-transfers/trf_claim_dbt_invite_2");
    EXPECT_EQ(e.product.claimMethods, QStringList({"link"}));
    // In the language the app asked in (Shilan's account keeps Central Kurdish).
    const auto claims = e.sent("POST", "/api/v1/invitations/claim");
    ASSERT_EQ(claims.size(), 1);
    // The expected text is built from the language of the recorded request, so the toast must
    // match what the app asked for. The check after it rules out English, where a missing
    // translation would go unnoticed.
    EXPECT_EQ(e.lastToast(), fake_api::say(fake_api::languageOf(claims[0]),
                                           QStringLiteral("The transfer is waiting for your answer.")));
    EXPECT_NE(fake_api::languageOf(claims[0]), fake_api::DemoLanguage::en);
}

TEST(InvitationsEndToEnd, ResendRenewsAndCopiesTheNewTextAndShowQrRenewsOnlyAnExpiredLink) {
    InviteApp e;
    // The invitations are seeded before the sign-in, so the app meets them from its first request.
    e.product.serveDemoDebts().seedInvitations();
    e.signIn(QStringLiteral("shilan@example.com"));
    auto ctx = e.context();

    const Debt valid = e.shilansDebt(QStringLiteral("dbt_inv_1"));
    runTask(shareInvitation(ctx.get(), valid));
    ASSERT_EQ(e.sent("POST", "/api/v1/debts/dbt_inv_1/invitation/renew").size(), 1);
    ASSERT_EQ(e.clipboard->texts.size(), 1);
    const Debt renewed = e.shilansDebt(QStringLiteral("dbt_inv_1"));
    // valid was copied before the renewal and still holds the old code to compare with.
    EXPECT_NE(renewed.invitation->code, valid.invitation->code);
    EXPECT_EQ(e.clipboard->texts[0], *renewed.invitation->shareText);

    // A valid link: the sheet at once, without a renewal.
    auto shown = showInviteQrSheet(ctx.get(), renewed);
    // showInviteQrSheet stays suspended until its sheet is answered. The test therefore holds the
    // task, waits for the sheet, dismisses it and only then runs the task to its end; running it
    // first would wait for an answer nobody gives.
    ASSERT_TRUE(e.waitFor([&] { return !e.sheets.isEmpty(); }));
    EXPECT_EQ(e.sent("POST", "/api/v1/debts/dbt_inv_1/invitation/renew").size(), 1);
    // In a sheet request argument 0 is the id needed to answer it and argument 2 holds the sheet's
    // values.
    EXPECT_EQ(e.sheets.last()[2].toMap().value("link").toString(), *renewed.invitation->url);
    e.host.finishDismissed(e.sheets.last()[0].toInt());
    runTask(std::move(shown));

    const Debt expired = e.shilansDebt(QStringLiteral("dbt_inv_2"));
    ASSERT_TRUE(expired.invitation->isExpired);
    // The spy still holds the first sheet, so waiting for a non-empty list would pass at once; the
    // count has to grow.
    const int before = e.sheets.size();
    auto qr = showInviteQrSheet(ctx.get(), expired);
    ASSERT_TRUE(e.waitFor([&] { return e.sheets.size() > before; }));
    // The renewal is already recorded when the sheet appears, so the QR code carries the fresh
    // link and not the expired one.
    ASSERT_EQ(e.sent("POST", "/api/v1/debts/dbt_inv_2/invitation/renew").size(), 1);
    const Debt fresh = e.shilansDebt(QStringLiteral("dbt_inv_2"));
    EXPECT_FALSE(fresh.invitation->isExpired);
    EXPECT_EQ(e.sheets.last()[2].toMap().value("link").toString(), *fresh.invitation->url);
    EXPECT_TRUE(e.sheets.last()[2].toMap().value("codeLine").toString().contains(*fresh.invitation->code));
    e.host.finishDismissed(e.sheets.last()[0].toInt());
    runTask(std::move(qr));
}

TEST(InvitationsEndToEnd, RenamingSendsTheTrimmedNameAndDeletingLeavesThePageAndDismissingCallsNothing) {
    InviteApp e;
    e.product.serveDemoDebts().seedInvitations();
    e.signIn(QStringLiteral("shilan@example.com"));
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/home"; })) << e.location().toStdString();
    auto ctx = e.context();
    // An invalid QVariant stands for dismissing the sheet, any other value for its answer. Once
    // one sheet has been shown the wait passes immediately, so later calls rely on the action
    // having requested its sheet before answerLast runs; otherwise the previous sheet would be
    // answered again.
    const auto answerLast = [&](const QVariant& value) {
        ASSERT_TRUE(e.waitFor([&] { return !e.sheets.isEmpty(); }));
        if (value.isValid()) e.host.finish(e.sheets.last()[0].toInt(), value);
        else e.host.finishDismissed(e.sheets.last()[0].toInt());
    };
    const Debt debt = e.shilansDebt(QStringLiteral("dbt_inv_1"));

    auto dismissed = renameInvitee(ctx.get(), debt);
    answerLast(QVariant());
    runTask(std::move(dismissed));
    auto renamed = renameInvitee(ctx.get(), debt);
    EXPECT_EQ(e.sheets.last()[2].toMap().value("initialName").toString(), "Cousin Rezan");
    answerLast(QStringLiteral("  Rezan Karim "));
    runTask(std::move(renamed));
    const auto patches = e.sent("PATCH", "/api/v1/debts/dbt_inv_1/invitation");
    // Two rename sheets were opened but one request was sent, so the dismissed one called nothing.
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(patches[0].json()->dump(), R"({"label":"Rezan Karim"})");
    EXPECT_EQ(e.shilansDebt(QStringLiteral("dbt_inv_1")).otherParty.name, "Rezan Karim");

    // The debt's own page is opened first so that the deletion has a page to leave.
    e.router().push(QStringLiteral("/debts/dbt_inv_1"));
    auto kept = deleteNotJoinedDebt(ctx.get(), debt);
    answerLast(QVariant());
    runTask(std::move(kept));
    EXPECT_TRUE(e.sent("DELETE", "/api/v1/debts/dbt_inv_1").isEmpty());
    const int toasts = e.toasts.size();
    auto deleted = deleteNotJoinedDebt(ctx.get(), debt);
    answerLast(true);
    runTask(std::move(deleted));
    EXPECT_EQ(e.sent("DELETE", "/api/v1/debts/dbt_inv_1").size(), 1);
    EXPECT_EQ(e.location(), "/home");    // back from the deleted debt's page
    EXPECT_EQ(e.toasts.size(), toasts);  // and no toast
}

TEST(InvitationsEndToEnd, AnInviterLinkWhileSignedOutIsSentAsInviteByTheRegistrationAndThenCleared) {
    InviteApp e;
    // The at sign is dropped and the name is put in lower case, so @Nerin is kept as nerin, both
    // in the provider's state and in the preferences.
    EXPECT_EQ(e.redirect("kivora://i/@Nerin"), QString("/welcome"));
    EXPECT_EQ(e.container->read(pendingInviteProvider), std::optional<QString>("nerin"));
    EXPECT_EQ(e.prefs->getString(PendingInvite::kPrefKey), std::optional<QString>("nerin"));
    auto auth = e.container->read(authRepositoryProvider);
    // The inviter is not among these arguments; the registration takes it from the pending invite.
    runTask(auth->registerAccount(QStringLiteral("new.one@example.com"), QStringLiteral("en"),
                                  QStringLiteral("New One"), QStringLiteral("Kivora2025"), QStringLiteral("Kivora2025"),
                                  std::nullopt, QStringLiteral("new.one")));
    const auto registered = e.sent("POST", "/api/v1/auth/register");
    ASSERT_EQ(registered.size(), 1);
    EXPECT_EQ(registered[0].json()->value("invite", std::string()), "nerin");
    EXPECT_EQ(e.container->read(pendingInviteProvider), std::nullopt);
    EXPECT_EQ(e.prefs->getString(PendingInvite::kPrefKey), std::optional<QString>(""));
}

}  // namespace
