// The pending invitation kept in secure storage and the inviter preview behind a code.
#include "app/core/network/http_client.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/invitations/data/invitations_repository.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;
using Json = nlohmann::ordered_json;

namespace {

// Checks how invite codes are normalised, how the pending code is stored and read back, and how
// the inviter behind a code is fetched. Typed text, links and stored records pass through the same
// normaliser, so the rest of the flow sees one form such as KV-7K3M9P. PendingInvitation keeps
// that code in memory and in the keyring, where a delayed read must not undo a newer write. The
// preview tests run the repository over a fake transport whose answers are registered before the
// lookup.
TEST(InviteCode, NormalisesCodesAndLinksAndRefusesTheRest) {
    const std::vector<std::pair<std::optional<QString>, std::optional<QString>>> cases = {
        {QString("KV-7K3M9P"), QString("KV-7K3M9P")},
        {QString("  kv_7k3 m9p "), QString("KV-7K3M9P")},
        {QString("7K3M9P"), QString("KV-7K3M9P")},
        {QString("KV٧K٣M٩P"), QString("KV-7K3M9P")},  // Arabic-Indic digits
        {QString("https://kivora.example/c/KV-7K3M9P?utm=x#top"), QString("KV-7K3M9P")},
        {QString("KVABCD"), QString("KV-KVABCD")},  // six characters keep their KV
        {QString("KV-7K3M9O"), std::nullopt},       // O is not in the alphabet
        {QString("KV-7K3M9"), std::nullopt},
        {QString("///"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(normalizeInviteCode(input), expected) << input.value_or("<none>").toStdString();
}

TEST(InviteCode, TheStoredFormIsReadAgainThroughTheNormaliser) {
    const PendingInvitationCode code{QStringLiteral("KV-7K3M9P"), InviteClaimMethod::paste};
    EXPECT_EQ(code.toJsonText().toStdString(), R"({"code":"KV-7K3M9P","method":"paste"})");
    auto back = PendingInvitationCode::fromJsonText(code.toJsonText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->code, "KV-7K3M9P");
    EXPECT_EQ(back->method, InviteClaimMethod::paste);
    // Stored text isn't taken as it stands: 7k3m9p gains its prefix and upper case, and the
    // unknown method becomes link.
    auto odd = PendingInvitationCode::fromJsonText(R"({"code":"7k3m9p","method":"carrier pigeon"})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->code, "KV-7K3M9P");
    EXPECT_EQ(odd->method, InviteClaimMethod::link);
    // A code that can't be normalised, a missing code, an array in place of an object, and text
    // that isn't JSON each give no value.
    for (const char* bad : {R"({"code":"nope"})", R"({"method":"code"})", "[1]", "not json"})
        EXPECT_FALSE(PendingInvitationCode::fromJsonText(QString::fromLatin1(bad))) << bad;
}

TEST(PendingInvitation, ReadsTheStoredCodeUnlessSomethingWasRememberedMeanwhileAndClearDeletesIt) {
    auto keyring = std::make_shared<fw::MemorySecureStorage>();
    keyring->entries[SecureInvitationCodeStore::kStorageKey] = R"({"code":"KV-7K3M9P","method":"link"})";
    {
        auto pending = std::make_shared<PendingInvitation>(std::make_shared<SecureInvitationCodeStore>(keyring));
        runTask(pending->load());
        ASSERT_TRUE(pending->state());
        EXPECT_EQ(pending->state()->code, "KV-7K3M9P");
        runTask(pending->clear());
        EXPECT_FALSE(pending->state());
        EXPECT_EQ(keyring->entries.count(SecureInvitationCodeStore::kStorageKey), 0u);
    }
    keyring->entries[SecureInvitationCodeStore::kStorageKey] = R"({"code":"KV-7K3M9P","method":"link"})";
    // The delay keeps the load's read open long enough for remember to come in between.
    keyring->delayMs = 20;
    auto pending = std::make_shared<PendingInvitation>(std::make_shared<SecureInvitationCodeStore>(keyring));
    // Started but not yet awaited. The load begins first and is run to its end after remember, so
    // it brings back KV-7K3M9P when KV-RWA4M9 is already set; the newer code has to win in the
    // state and in the keyring.
    auto load = pending->load();
    runTask(pending->remember(QStringLiteral("KV-RWA4M9"), InviteClaimMethod::code));
    runTask(std::move(load));
    EXPECT_EQ(pending->state()->code, "KV-RWA4M9");
    EXPECT_EQ(keyring->entries[SecureInvitationCodeStore::kStorageKey].toStdString(),
              R"({"code":"KV-RWA4M9","method":"code"})");
}

// The members build on one another in this order: the client needs the transport and the
// repository needs the client. The transport is kept here so a test can script answers and look at
// the requests.
struct Api {
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    InvitationsRepository repo{client};
};

TEST(InviterPreview, TheCodeIsOneEncodedSegmentAndTheInviterIsRead) {
    Api api;
    // In the code / becomes %2F, ? becomes %3F, # becomes %23 and + becomes %2B. Left as they are,
    // the slash would split the segment and the question mark would start a query, so another
    // address would be asked.
    api.transport->answer(
        "GET", "/invitations/KV%2F7%3FK%233%2BM", 200,
        fake_api::envelope(Json{
            {"inviter",
             {{"name", "Lana Shop"}, {"avatar_url", "https://cdn.example/lana.png"}, {"account_type", "business"}}}}));
    const InviterPreview preview = runTask(api.repo.lookup(QStringLiteral("KV/7?K#3+M")));
    ASSERT_EQ(api.transport->requests().size(), 1);
    EXPECT_EQ(api.transport->requests()[0].path.toStdString(), "/invitations/KV%2F7%3FK%233%2BM");
    EXPECT_EQ(api.transport->requests()[0].url.toStdString(), "https://api.test/api/v1/invitations/KV%2F7%3FK%233%2BM");
    EXPECT_EQ(preview, (InviterPreview{"Lana Shop", QString("https://cdn.example/lana.png"), AccountType::business}));

    // Only the name is given: a missing picture stays empty and a missing account type counts as
    // personal.
    api.transport->answer("GET", "/invitations/KV-7K3M9P", 200,
                          fake_api::envelope(Json{{"inviter", {{"name", "Rawa"}}}}));
    EXPECT_EQ(runTask(api.repo.lookup(QStringLiteral("KV-7K3M9P"))),
              (InviterPreview{"Rawa", std::nullopt, AccountType::personal}));
}

TEST(InviterPreview, DotSegmentsAreRefusedBeforeAnyRequestAndFailuresKeepTheirCode) {
    Api api;
    // Percent-encoding leaves dots alone, and a URL resolves \"..\" as a step up, so
    // /invitations/.. would leave the invitations path. The lookup throws before anything is sent.
    for (const char* code : {".", "..", ""})
        EXPECT_THROW(runTask(api.repo.lookup(QString::fromLatin1(code))), std::invalid_argument) << code;
    EXPECT_TRUE(api.transport->requests().isEmpty());

    api.transport->answer("GET", "/invitations/KV-7K3M9P", 404,
                          QByteArray(R"({"success":false,"code":"INVITE_NOT_FOUND","message":"Not valid."})"));
    // A successful status with a null name, to show that the body is checked as well.
    api.transport->answer("GET", "/invitations/KV-7K3M9Q", 200,
                          fake_api::envelope(Json{{"inviter", {{"name", nullptr}}}}));
    try {
        runTask(api.repo.lookup(QStringLiteral("KV-7K3M9P")));
        // Reached only if the lookup didn't throw; without it the test would pass with no
        // exception at all.
        ADD_FAILURE() << "no failure";
    } catch (const ApiException& e) { EXPECT_EQ(e.code().toStdString(), "INVITE_NOT_FOUND"); }
    try {
        runTask(api.repo.lookup(QStringLiteral("KV-7K3M9Q")));
        ADD_FAILURE() << "no failure";
    } catch (const ApiException& e) {
        EXPECT_EQ(e.code().toStdString(), "INVALID_RESPONSE");  // a name is required
    }
}

}  // namespace
