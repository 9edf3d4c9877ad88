// The review of an offered debt and its waiting card over the demo service on a socket, as the person offered it
// reads them: who asks, whose place they take, who will owe whom, and the answer it takes.
#include "app/core/debts/application/debts_providers.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/presentation/widgets/waiting_cards.h"
#include "app/features/invitations/data/invitations_repository.h"
#include "app/features/transfers/presentation/transfer_views.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::LoopbackApp;
using testing_support::runCommand;
using testing_support::runTask;

// The catalog is looked up on the first call and kept in a function static, so the returned
// reference stays valid for the whole run.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// A loopback app with the demo debts already being served and one demo person signed in. The debts
// are started before the sign-in, so whatever the new session reads first can already find them.
struct OfferedApp : LoopbackApp {
    explicit OfferedApp(const char* email) {
        product.serveDemoDebts();
        product.debtWrites()->startDemo();
        signIn(QString::fromLatin1(email));
    }
    // Opens the review's route and then builds a second model by hand for the same transfer, which
    // the test can question directly. The route must be on the stack because accepting navigates
    // away from it. An empty debt title counts as not loaded yet. The wait is only an EXPECT, so
    // after ten seconds the model is returned anyway and the later checks fail as well.
    std::unique_ptr<TransferReviewScreenModel> review(const QString& id) {
        router().push(QStringLiteral("/debt-transfers/") + id);
        testing_support::drainEvents();
        auto m = make<TransferReviewScreenModel>();
        m->setTransfer(id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m->debtTitle().isEmpty(); }, 10000));
        return m;
    }
};

TEST(TransferLoopback, ThePersonOfferedADebtReadsWhoWillOweWhomAndAnswersIt) {
    OfferedApp nasreen("nasreen@example.com");
    const auto m = nasreen.review(QStringLiteral("trf_demo_1"));
    EXPECT_TRUE(m->answerable());
    // Shilan lent the money: Nasreen would owe her, in place of the deleted account.
    EXPECT_EQ(m->sentence(), en().frameTexts().youWillOwe(isolate(QStringLiteral("Shilan Aziz"))));
    // The first name is the one who asks, the second the account being replaced. Both are compared
    // in their isolated form, because the direction marks are part of the finished text.
    EXPECT_EQ(m->body(), en().receiptsTexts().transferReviewBody(isolate(QStringLiteral("Shilan Aziz")),
                                                                 isolate(QStringLiteral("Bawan Latif"))));

    // Read before the acceptance, while the offer is still waiting for an answer.
    const PendingActions waiting = runTask(nasreen.container->read(debtsRepositoryProvider)->pendingActions());
    ASSERT_EQ(waiting.transfers.size(), 1);
    const WaitingCardView card = waitingCardView(en(), AppTheme::light(), WaitingItem(waiting.transfers[0]));
    EXPECT_EQ(card.detail, en().frameTexts().youWillOwe(isolate(QStringLiteral("Shilan Aziz"))));
    EXPECT_TRUE(card.review);

    runCommand(m->accept());
    // The debt opened has its own id, not the transfer's, and the navigation may come after the
    // command ends, so the location is polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nasreen.location() == "/debts/dbt_demo_orphan2"; }, 10000))
        << nasreen.location().toStdString();
}

TEST(TransferLoopback, AClaimedShopCodeNamesTheShopAsAskingAndTheDeletedAccountItReplaces) {
    OfferedApp shilan("shilan@example.com");
    const InviteClaim claimed = runTask(shilan.container->read(invitationsRepositoryProvider)
                                            ->claim(QStringLiteral("KV-SHP7K3"), InviteClaimMethod::code))
                                    .data;
    // The claim's answer is a variant. Stopping here keeps std::get below from throwing when the
    // code leads to something else.
    ASSERT_TRUE(std::holds_alternative<ClaimedTransfer>(claimed));
    const QString id = std::get<ClaimedTransfer>(claimed).transfer.id;
    const auto m = shilan.review(id);
    EXPECT_TRUE(m->answerable());
    EXPECT_EQ(m->requesterName(), "Lana Shop");
    EXPECT_EQ(m->body(), en().receiptsTexts().transferReviewBody(isolate(QStringLiteral("Lana Shop")),
                                                                 isolate(QStringLiteral("Bawan Latif"))));
}

}  // namespace
