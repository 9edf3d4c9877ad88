// Over a real socket: the fake product API on loopback, the REST client and the outbox's own sender.
#include "outbox_fixture.h"

#include "app/composition/repository_outbox_api.h"
#include "app/core/network/api_client.h"
#include "tests/support/fake_api/outbox_routes.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/loopback_client.h"

using namespace std::chrono_literals;

namespace {

struct LoopbackFixture : StoreFixture {
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    std::shared_ptr<ApiClient> client;
    std::shared_ptr<OutboxFiles> files = std::make_shared<OutboxFiles>([this] { return dir.path() + "/support"; });

    void SetUp() override {
        ASSERT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->acceptToken("t0k");
        client = testing_support::loopbackClient(server.apiUrl());
    }
    std::shared_ptr<RepositoryOutboxApi> api() { return std::make_shared<RepositoryOutboxApi>(client, files); }

    QList<QByteArray> keysOf(const QByteArray& path) const {
        QList<QByteArray> keys;
        for (const auto& r : server.requests())
            if (r.method == "POST" && r.rawPath == path) keys.append(r.header("idempotency-key").value_or(""));
        return keys;
    }
};

}  // namespace

TEST_F(LoopbackFixture, AWriteMadeOfflineIsDeliveredExactlyOnceAlsoAfterACrashMidSend) {
    OutboxItem item = makeItem(1, clock.now(), OutboxKind::createDebt);
    runTask(store->add(item));

    // The first process claims the item and the server takes the write, then the process ends before it
    // records the outcome: the row stays sending under its lease.
    {
        auto claimed = runTask(store->claimNext(1, false));
        ASSERT_TRUE(claimed);
        auto result = runTask(api()->send(claimed->item, {}));
        EXPECT_TRUE(result.decoded());
    }
    EXPECT_EQ(product->debtsCreated(), 1);

    // The next process opens the file again; nothing is due until the lease lapses.
    auto reopenedDb = LocalDb::openAt(dir.path() + "/kivora.sqlite");
    auto reopened = std::make_shared<OutboxStore>(reopenedDb, clock.fn());
    OutboxSync sync(1, api(), reopened, clock.fn());
    EXPECT_TRUE(runTask(sync.run(false)).isEmpty());
    clock.advance(121s);
    auto attempts = runTask(sync.run(false));
    ASSERT_EQ(attempts.size(), 1);
    ASSERT_TRUE(std::holds_alternative<OutboxSent>(attempts[0]));
    EXPECT_EQ(std::get<OutboxSent>(attempts[0]).result.recordId(), "debt_new_1");

    EXPECT_EQ(product->debtsCreated(), 1);  // the second post was a replay of the same key
    EXPECT_EQ(product->replays(), 1);
    EXPECT_EQ(keysOf("/api/v1/debts"), QList<QByteArray>({item.id.toLatin1(), item.id.toLatin1()}));
    EXPECT_EQ(runTask(reopened->get(item.id)), std::nullopt);
}

TEST_F(LoopbackFixture, ALostAnswerIsRetriedUnderTheSameKeyAndPhotosTravelAsAttachments) {
    // The server records the entry but the answer never arrives (twice: the network layer may resend a request
    // once on a new connection by itself, under the same key).
    fake_api::dropAnswersAfterHandling(server, *product, "POST", "/api/v1/debts/{id}/entries", 2);
    OutboxItem item = makeItem(1, clock.now());
    QDir().mkpath(files->itemFolder(item.id));
    QString photo = files->itemFolder(item.id) + "/0.jpg";
    QFile f(photo);
    f.open(QIODevice::WriteOnly);
    f.write("\xff\xd8\xff\xd9");
    f.close();
    item.photos = {OutboxPhoto{photo}};
    runTask(store->add(item));

    OutboxSync sync(1, api(), store, clock.fn());
    auto first = runTask(sync.run(false));
    ASSERT_EQ(first.size(), 1);
    ASSERT_TRUE(std::holds_alternative<OutboxRetry>(first[0]));
    EXPECT_EQ(product->entriesCreated(), 1);

    clock.advance(10s);
    auto second = runTask(sync.run(false));
    ASSERT_EQ(second.size(), 1);
    ASSERT_TRUE(std::holds_alternative<OutboxSent>(second[0]));
    EXPECT_EQ(product->entriesCreated(), 1);
    EXPECT_EQ(product->uploadsCreated(), 1);  // the upload made before the lost answer is reused
    const auto entries = keysOf("/api/v1/debts/debt-1/entries");
    ASSERT_GE(entries.size(), 2);
    for (const auto& key : entries) EXPECT_EQ(key, item.id.toLatin1());
}

TEST_F(LoopbackFixture, AnUndecodableSuccessIsDeliveredAndARefusalIsKept) {
    server.script("POST", "/api/v1/debts", fake_api::Answer::json(201, json{{"success", true}, {"data", "odd"}}));
    server.script("POST", "/api/v1/debts",
                  fake_api::Answer::error(422, {{"success", false}, {"code", "VALIDATION_ERROR"}, {"message", "No."}}));
    OutboxItem odd = makeItem(1, clock.now() - 1s, OutboxKind::createDebt);
    OutboxItem refused = makeItem(1, clock.now(), OutboxKind::createDebt);
    runTask(store->add(odd));
    runTask(store->add(refused));
    auto attempts = runTask(OutboxSync(1, api(), store, clock.fn()).run(false));
    ASSERT_EQ(attempts.size(), 2);
    ASSERT_TRUE(std::holds_alternative<OutboxSent>(attempts[0]));
    EXPECT_FALSE(std::get<OutboxSent>(attempts[0]).result.decoded());
    EXPECT_EQ(runTask(store->get(odd.id)), std::nullopt);
    ASSERT_TRUE(std::holds_alternative<OutboxRefused>(attempts[1]));
    EXPECT_EQ(row(refused.id).errorMessage, "No.");
}

TEST_F(LoopbackFixture, OnlyTheOutboxsOwnCopiesAreUploaded) {
    QString outside = dir.path() + "/secret.jpg";
    QFile f(outside);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    f.close();
    EXPECT_THROW(runTask(api()->upload(outside)), FileSystemError);
    EXPECT_TRUE(server.requests().isEmpty());
}
