// The pending invitation's store and its failure rules, the claimer, the first-welcome probe, the platform's
// invite channel and the invitation card's content.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/invitations/application/invitation_claimer.h"
#include "app/features/invitations/application/invitations_ports.h"
#include "app/features/invitations/application/invite_probe.h"
#include "app/features/invitations/application/invite_sources.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/invitations/presentation/invitation_card.h"
#include "framework/async/completer.h"
#include "framework/platform/app_clock.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;
using testing_support::TestSession;

namespace {

// Checks the parts of the invitation flow one by one, with in-memory storage and scripted ports in
// place of a server. A code given to PendingInvitation is held in its state and written to the
// keyring; the claimer reacts to that state and to the session, sends the code once the user is
// ready, then clears it and opens the debt or transfer. ClaimerWorld wires this path together, and
// its helpers drain events after a change because the reaction runs on the event loop. The probe
// fills the same pending state from an install referrer, while the card's content is computed
// directly from a debt.
TEST(InvitationCodeStore, ABadReadIsNoneAFailedWriteReachesTheCallerAndClearIgnoresFailures) {
    auto keyring = std::make_shared<fw::MemorySecureStorage>();
    SecureInvitationCodeStore store(keyring);
    // Three kinds of unusable record: a code that can't be normalised, text that isn't JSON, and a
    // code that isn't a string. Each reads as no code instead of an error.
    for (const char* stored : {R"({"code":"nope","method":"link"})", "not json", R"({"code":7})"}) {
        keyring->entries[SecureInvitationCodeStore::kStorageKey] = QString::fromLatin1(stored);
        EXPECT_FALSE(runTask(store.read())) << stored;
    }
    // The code is normalised again on reading, and a method the app doesn't know falls back to
    // link, so the code isn't lost because of it.
    keyring->entries[SecureInvitationCodeStore::kStorageKey] = R"({"code":"kv-7k3m9p","method":"telepathy"})";
    const auto read = runTask(store.read());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, "KV-7K3M9P");
    EXPECT_EQ(read->method, InviteClaimMethod::link);
    // The entry is still the readable one from above, so the empty result comes from the failed
    // read alone.
    keyring->failReads = true;
    EXPECT_FALSE(runTask(store.read()));

    // Built over the same keyring, so the failure switches below act on its store.
    auto pending = std::make_shared<PendingInvitation>(std::make_shared<SecureInvitationCodeStore>(keyring));
    keyring->failWrites = true;
    // The state is set even though the write fails. The caller learns of the failure, and the code
    // can still be claimed until the app ends.
    EXPECT_THROW(runTask(pending->remember(QStringLiteral("KV-RWA4M9"), InviteClaimMethod::code)),
                 fw::SecureStorageError);
    ASSERT_TRUE(pending->state());  // the intent stands for this run
    EXPECT_EQ(pending->state()->code, "KV-RWA4M9");
    keyring->failDeletes = true;
    // Deleting is best effort: the state is emptied although the keyring refuses.
    EXPECT_NO_THROW(runTask(pending->clear()));
    EXPECT_FALSE(pending->state());
}

// A claimer in a container whose claim command is scripted, with the root overlay recording toasts.
struct ClaimerWorld {
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    TestSession parts;
    std::unique_ptr<fw::ProviderContainer> container;
    fw::SheetHost host;
    // Declared after host, because the spy connects to it while the members are being initialised.
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};
    // One entry for each call of the claim command, as code and method, such as \"KV-RWA4M9
    // link\".
    QStringList claims;
    // When set, the claim command throws it; a test can reset it to let the next attempt succeed.
    std::optional<ApiException> refusal;
    // When set, a claim stays unfinished until the test completes it.
    std::optional<fw::Completer<bool>> hold;
    // What a successful claim returns; a debt unless the test puts a transfer here.
    InviteClaim answer = ClaimedDebt{};

    ClaimerWorld() {
        // The toasts go through the root host, so it is set before the claimer exists.
        fw::setRootSheetHost(&host);
        std::get<ClaimedDebt>(answer).debt.id = QStringLiteral("dbt_invite_1");
        // The port is bound before the registry goes to the container as const.
        registry->bind<InvitationCommandPorts>().claim =
            [this](fw::ProviderContainer&, QString code,
                   InviteClaimMethod method) -> QCoro::Task<ApiResponse<InviteClaim>> {
            // Recorded before the wait and the throw, so held and refused claims are counted too.
            claims << code + QStringLiteral(" ") + QString::fromLatin1(wireNameOf(method));
            if (hold) co_await hold->wait();
            if (refusal) throw *refusal;
            co_return ApiResponse<InviteClaim>{answer, QStringLiteral("The debt is waiting for your answer."), {}, {}};
        };
        container = std::make_unique<fw::ProviderContainer>(parts.with(
            {appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
             appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>()))}));
        TestSession::settled(*container);
        // The claimer is created here and from then on acts by itself; the tests only change the
        // session or the pending code.
        container->read(invitationClaimerProvider);
        drainEvents();
    }
    ~ClaimerWorld() {
        // The container goes first, while the host is still alive. Left to the member order, the
        // host would be destroyed before it, as it is declared later. Clearing the root pointer
        // afterwards keeps it from pointing at a destroyed host.
        container.reset();
        fw::setRootSheetHost(nullptr);
    }
    std::shared_ptr<PendingInvitation> pending() { return container->read(pendingInvitationProvider.notifier()); }
    // Finishes the keyring write, then lets the claimer's reaction run, so claims and toasts can
    // be checked straight after the call.
    void remember(const QString& code) {
        runTask(pending()->remember(code, InviteClaimMethod::link));
        drainEvents();
    }
    void update(User user) {
        container->read(sessionProvider.notifier())->updateUser(std::move(user));
        drainEvents();
    }
    QString location() { return container->read(routerProvider)->router().currentLocation(); }
};

TEST(InvitationClaimer, ClaimsOnlyOnceEveryAccountStepIsDoneThenOpensTheDebtWithTheMessage) {
    ClaimerWorld w;
    w.remember(QStringLiteral("KV-RWA4M9"));
    EXPECT_TRUE(w.claims.isEmpty());  // signed out
    User u = testing_support::testUser(21, false);
    TestSession::signIn(*w.container, u);
    drainEvents();
    // Each pass clears all three steps and sets just one, so each is shown to hold the claim back
    // by itself. Without the reset, an earlier step left on would hide a later one that blocks
    // nothing.
    for (auto step : {&User::needsAccountType, &User::requiresUsername, &User::needsAcquisitionSurvey}) {
        u.emailVerified = true;
        u.needsAccountType = u.requiresUsername = u.needsAcquisitionSurvey = false;
        u.*step = true;
        w.update(u);
    }
    EXPECT_TRUE(w.claims.isEmpty());
    // After the last pass the survey is the only step still open, so this single change makes the
    // user ready.
    u.needsAcquisitionSurvey = false;
    w.update(u);
    EXPECT_EQ(w.claims, QStringList({"KV-RWA4M9 link"}));
    EXPECT_FALSE(w.pending()->state());
    EXPECT_EQ(w.parts.keyring->entries.count(SecureInvitationCodeStore::kStorageKey), 0u);
    ASSERT_EQ(w.toasts.size(), 1);
    EXPECT_EQ(w.toasts[0][0].toString(), "The debt is waiting for your answer.");
    EXPECT_EQ(w.location(), "/debts/dbt_invite_1");
}

TEST(InvitationClaimer, AClaimedTransferOpensItsPage) {
    ClaimerWorld w;
    DebtTransfer t;
    t.id = QStringLiteral("trf_claim_1");
    w.answer = ClaimedTransfer{t};
    // Here the user is ready first, so remembering the code starts the claim; in the test above
    // the session change did.
    TestSession::signIn(*w.container, testing_support::testUser(21));
    w.remember(QStringLiteral("KV-SHP7K3"));
    EXPECT_EQ(w.location(), "/debt-transfers/trf_claim_1");
}

TEST(InvitationClaimer, TheTwoEndingRefusalsClearWithOneToastAndOtherFailuresKeepTheCodeForTheNextChange) {
    // Both codes are final: trying again can't help, so the pending code is dropped and the
    // server's message is shown once.
    for (const char* code : {"INVITE_NOT_FOUND", "INVITE_OWN"}) {
        ClaimerWorld w;
        w.refusal = ApiException(404, QString::fromLatin1(code), QStringLiteral("Not for you."));
        TestSession::signIn(*w.container, testing_support::testUser(21));
        w.remember(QStringLiteral("KV-RWA4M9"));
        EXPECT_EQ(w.claims.size(), 1) << code;
        EXPECT_FALSE(w.pending()->state()) << code;
        ASSERT_EQ(w.toasts.size(), 1) << code;
        EXPECT_EQ(w.toasts[0][0].toString(), "Not for you.");
    }
    ClaimerWorld w;
    // A network failure says nothing about the invitation, so the code stays and no toast appears.
    w.refusal = ApiException::networkError();
    TestSession::signIn(*w.container, testing_support::testUser(21));
    w.remember(QStringLiteral("KV-RWA4M9"));
    EXPECT_EQ(w.claims.size(), 1);
    EXPECT_TRUE(w.pending()->state());
    EXPECT_TRUE(w.toasts.isEmpty());
    w.refusal.reset();
    // Only the name differs. A changed user record is enough to try again, without the code being
    // remembered anew.
    User refreshed = testing_support::testUser(21);
    refreshed.name = QStringLiteral("Shilan A. Aziz");
    w.update(refreshed);  // a refreshed user record
    EXPECT_EQ(w.claims.size(), 2);
    EXPECT_FALSE(w.pending()->state());
}

TEST(InvitationClaimer, ChangesDuringAClaimStartNoSecondOne) {
    ClaimerWorld w;
    // Keeps the first claim open while the session and the pending code both change.
    w.hold.emplace();
    TestSession::signIn(*w.container, testing_support::testUser(21));
    w.remember(QStringLiteral("KV-RWA4M9"));
    w.update(testing_support::testUser(21));
    runTask(w.pending()->remember(QStringLiteral("KV-RWA4M9"), InviteClaimMethod::link));
    EXPECT_EQ(w.claims.size(), 1);
    w.hold->complete(true);
    drainEvents();
    // The changes made in between were not queued either: no second claim follows when the first
    // one ends.
    EXPECT_EQ(w.claims.size(), 1);
    EXPECT_EQ(w.location(), "/debts/dbt_invite_1");
}

// Sources with a referrer and a paste control, as another platform would report them.
class ScriptedSources : public InviteSources {
public:
    std::optional<QString> referrer;
    bool paste = false;
    // Counts the calls of both methods, so an unchanged number proves that neither source was
    // asked.
    int asked = 0;
    QCoro::Task<std::optional<QString>> installReferrer() override {
        ++asked;
        co_return referrer;
    }
    QCoro::Task<bool> hasSystemPaste() override {
        ++asked;
        co_return paste;
    }
};

TEST(InviteProbe, RunsOncePerInstallationAndRemembersWhatTheReferrerCarries) {
    // One row gives the sources' answers and the state before the run, then the result of run, the
    // pending code and the inviter expected after it.
    struct Case {
        const char* what;
        std::optional<QString> referrer;
        bool paste;
        bool pendingBefore;
        bool expected;
        std::optional<QString> code;
        std::optional<QString> inviter;
    };
    // The probe gives true just for the second row, with a paste control, no referrer and nothing
    // pending. In the third row the paste control is there too, but the referrer already supplied
    // a code. In the fourth the referrer's KV-7K3M9P must not replace the pending KV-RWA4M9.
    const Case cases[] = {
        {"this platform", std::nullopt, false, false, false, std::nullopt, std::nullopt},
        {"a paste control", std::nullopt, true, false, true, std::nullopt, std::nullopt},
        {"a referrer", QStringLiteral("kv_code=KV-7K3M9P&kv_invite=nerin"), true, false, false,
         QStringLiteral("KV-7K3M9P"), QStringLiteral("nerin")},
        {"already pending", QStringLiteral("kv_code=KV-7K3M9P"), true, true, false, QStringLiteral("KV-RWA4M9"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        auto sources = std::make_shared<ScriptedSources>();
        sources->referrer = c.referrer;
        sources->paste = c.paste;
        auto prefs = std::make_shared<MemoryAppPrefs>();
        auto registry = std::make_shared<AppRegistry>();
        std::optional<QString> remembered;
        registry->bind<ReferrerPorts>().rememberReferrerInviter =
            [&remembered](fw::ProviderContainer&, std::optional<QString> r) -> QCoro::Task<void> {
            if (r && r->contains(QStringLiteral("kv_invite=nerin"))) remembered = QStringLiteral("nerin");
            co_return;
        };
        TestSession parts;
        fw::ProviderContainer container(parts.with({
            inviteSourcesProvider.overrideWithValue(std::shared_ptr<InviteSources>(sources)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        }));
        auto pending = container.read(pendingInvitationProvider.notifier());
        if (c.pendingBefore) runTask(pending->remember(QStringLiteral("KV-RWA4M9"), InviteClaimMethod::code));
        auto probe = container.read(inviteProbeProvider);
        EXPECT_EQ(runTask(probe->run()), c.expected) << c.what;
        // The mark is set whatever the result was, which is what makes the second run below stop
        // early.
        EXPECT_EQ(prefs->getBool(InviteProbe::kPrefKey), std::optional(true)) << c.what;
        EXPECT_EQ(pending->state() ? std::optional(pending->state()->code) : std::nullopt, c.code) << c.what;
        EXPECT_EQ(remembered, c.inviter) << c.what;
        // Done once: the second run touches nothing.
        const int asked = sources->asked;
        EXPECT_FALSE(runTask(probe->run())) << c.what;
        EXPECT_EQ(sources->asked, asked) << c.what;
    }
}

TEST(PlatformInviteSources, OnlyATextCalledPastedReachesTheStreamAndEveryCallIsAnswered) {
    PlatformInviteSources sources;
    QSignalSpy texts(&sources, &InviteSources::pastedTexts);
    int answered = 0;
    // A text, a number, an empty value and an unknown method. Just the first may reach the signal.
    for (const auto& [method, argument] :
         std::vector<std::pair<QString, QVariant>>{{"pasted", QStringLiteral("https://kivora.example/c/KV-7K3M9P")},
                                                   {"pasted", 42},
                                                   {"pasted", QVariant()},
                                                   {"other", QStringLiteral("KV-7K3M9P")}}) {
        sources.platformEnd().invokeMethod(method, argument, [&answered](const fw::MethodReply& reply) {
            // An ignored call still gets a success without a value, so the platform side is never
            // left waiting for a reply.
            if (reply.isSuccess() && !reply.value().isValid()) ++answered;
        });
    }
    // The replies may come through the event loop, so the count is polled until it reaches 4.
    QTRY_COMPARE(answered, 4);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0][0].toString(), "https://kivora.example/c/KV-7K3M9P");
    // This platform has neither a paste control nor a referrer to report.
    EXPECT_FALSE(runTask(sources.hasSystemPaste()));
    EXPECT_FALSE(runTask(sources.installReferrer()));
}

TEST(InvitationCardContent, FollowsTheFiveStepsInOrder) {
    const auto catalog = lookupAppLocalizations(u"en");
    using Kind = InvitationCardContent::Kind;
    // Grants the three permissions used here, so each case below takes away only what it examines.
    const auto debt = [](InvitationState state, bool awaiting) {
        Debt d;
        d.otherParty.name = QStringLiteral("Hana");
        d.awaitingJoin = awaiting;
        DebtInvitation inv;
        inv.state = state;
        inv.expiresAt = fw::Instant::fromMillis(1767214800000);  // 2026-01-01 00:00 in Baghdad
        d.invitation = inv;
        DebtPermissions can;
        can.canShareInvite = can.canLinkToFriend = can.canRejectClaim = true;
        d.permissions = can;
        return d;
    };
    // The name sits between Unicode isolate marks, so a right-to-left name can't reorder the words
    // around it.
    const QString hana = QStringLiteral("\u2068Hana\u2069");

    Debt none = debt(InvitationState::pending, true);
    none.invitation.reset();
    EXPECT_EQ(invitationCardContent(none, *catalog).kind, Kind::none);

    const auto waiting = invitationCardContent(debt(InvitationState::pending, true), *catalog);
    EXPECT_EQ(waiting.kind, Kind::waiting);
    EXPECT_EQ(waiting.title, hana + " isn't on Kivora yet");
    // The instant is 21:00 UTC on 2025-12-31. With Baghdad three hours ahead it falls on
    // 2026-01-01, so a date taken in UTC would fail here.
    EXPECT_TRUE(waiting.linkLine.contains("2026-01-01")) << waiting.linkLine.toStdString();
    EXPECT_FALSE(waiting.linkWarning);
    EXPECT_TRUE(waiting.resend && waiting.showQr && waiting.linkToFriend);

    Debt expired = debt(InvitationState::pending, true);
    expired.invitation->isExpired = true;
    Debt undated = debt(InvitationState::pending, true);
    undated.invitation->expiresAt.reset();
    // A link without an end date is worded as expired too, but without the warning.
    const auto e = invitationCardContent(expired, *catalog), u = invitationCardContent(undated, *catalog);
    EXPECT_EQ(e.linkLine, catalog->invitationsTexts().inviteLinkExpired());
    EXPECT_EQ(u.linkLine, catalog->invitationsTexts().inviteLinkExpired());
    EXPECT_TRUE(e.linkWarning);
    EXPECT_FALSE(u.linkWarning);  // only the server's verdict warns
    EXPECT_TRUE(e.resend && e.showQr);

    Debt noShare = debt(InvitationState::pending, true);
    // Without the right to share, linking to a friend goes as well, although canLinkToFriend is
    // still true.
    noShare.permissions->canShareInvite = false;
    const auto n = invitationCardContent(noShare, *catalog);
    EXPECT_FALSE(n.resend || n.showQr || n.linkToFriend);
    Debt bare = debt(InvitationState::pending, true);
    // Missing permissions count as none granted: the card stays and loses its actions.
    bare.permissions.reset();
    EXPECT_EQ(invitationCardContent(bare, *catalog).kind, Kind::waiting);
    EXPECT_FALSE(invitationCardContent(bare, *catalog).resend);

    Debt joined = debt(InvitationState::claimed, false);
    joined.invitation->previousLabel = QStringLiteral("Hana from work");
    const auto j = invitationCardContent(joined, *catalog);
    EXPECT_EQ(j.kind, Kind::joined);
    EXPECT_EQ(j.previously, "Previously: \u2068Hana from work\u2069");
    EXPECT_TRUE(j.notThisPerson);
    // The fallback in two steps: without permissions the joined card shrinks to the previous name,
    // and without that name nothing is left to show.
    joined.permissions.reset();
    EXPECT_EQ(invitationCardContent(joined, *catalog).kind, Kind::previously);
    joined.invitation->previousLabel.reset();
    EXPECT_EQ(invitationCardContent(joined, *catalog).kind, Kind::none);

    EXPECT_EQ(invitationCardContent(debt(InvitationState::neverJoined, false), *catalog).line,
              catalog->invitationsTexts().inviteNeverJoined());
    Debt linked = debt(InvitationState::linked, false);
    EXPECT_EQ(invitationCardContent(linked, *catalog).kind, Kind::none);
    // A linked debt has a card only for the sake of the previous name.
    linked.invitation->previousLabel = QStringLiteral("Hana");
    EXPECT_EQ(invitationCardContent(linked, *catalog).kind, Kind::previously);
    // A pending invitation whose debt no longer waits for the join shows only the previous name.
    Debt moved = debt(InvitationState::pending, false);
    EXPECT_EQ(invitationCardContent(moved, *catalog).kind, Kind::none);
}

}  // namespace
