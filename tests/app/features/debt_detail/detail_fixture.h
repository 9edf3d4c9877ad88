/*
 * Puts scripted repositories, an in-memory snapshot store and a recording clipboard into one
 * provider container, so that debt page models can run in a test. The fixture and the container
 * share the same repository objects: a test sets gates, refusals or links on its own pointer and
 * the models meet them. A command is recorded first, then may wait or fail, and on success raises
 * the debt's version and stores it. SetUp must have run before a model is made, because models are
 * bound to the container it creates.
 */
#pragma once
// One signed-in account's container over scripted debt repositories with the debt features' refresh targets, a
// recording clipboard and the answering sheet host.
#include "app/core/data/account_scope.h"
#include "app/core/offline/local_db.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "framework/platform/clipboard.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/app/features/debts/fake_debt_repositories.h"
#include "tests/support/container_test.h"
#include "tests/support/sheet_answers.h"

namespace debt_detail_test {

using namespace debts_test;

// The commands the page sends, with what they carried.
class DetailRepository : public FakeDebtsRepository {
public:
    // Command names in the order they were called. A name is added before the gate and the refusal
    // are looked at, so waiting and refused commands are listed too.
    QStringList sent;
    // One element for each accept call. An empty optional means the caller passed no auto-accept
    // choice, which differs from false.
    QList<std::optional<bool>> autoAccepts;
    std::optional<ApiException> refusal;  // every command fails with it while set
    // While set, commands stop here after being recorded, so a test can look at the busy state
    // before completing it.
    std::optional<fw::Completer<bool>> commandGate;
    QHash<QString, QString> links;  // token or reference -> debt id
    // Holds the lookup key behind a "token " or "reference " prefix. Both lookups read the same
    // links map, so this prefix is what tells them apart.
    QStringList linkCalls;

    // The status is changed on a by-value copy. If the command is refused, the debt in debtsById
    // keeps its old status.
    QCoro::Task<ApiResponse<Debt>> accept(Debt debt, std::optional<bool> autoAccept) override {
        autoAccepts.append(autoAccept);
        debt.status = DebtStatus::active;
        return command("accept", debt);
    }
    QCoro::Task<ApiResponse<Debt>> reject(Debt debt) override {
        debt.status = DebtStatus::rejected;
        return command("reject", debt);
    }
    QCoro::Task<ApiResponse<Debt>> cancel(Debt debt) override {
        debt.status = DebtStatus::cancelled;
        return command("cancel", debt);
    }
    // The status stays as it is, but a reminder that succeeds still raises the version like the
    // other commands.
    QCoro::Task<ApiResponse<Debt>> remind(Debt debt) override { return command("remind", debt); }
    QCoro::Task<ApiResponse<Debt>> setAutoAccept(QString id, bool enabled) override {
        // Just the id arrives, so the debt is read from the stored ones, with a demo debt as the
        // fallback. The fallback is not inserted here; command stores it on success.
        Debt d = debtsById.value(id, demoDebt(id));
        AutoAccept a;
        a.mine = enabled;
        // Replaces the whole value, so whatever was set for the other party goes back to its
        // default.
        d.autoAccept = a;
        return command(enabled ? "autoAccept on" : "autoAccept off", d);
    }
    QCoro::Task<QString> debtIdForLink(QString code) override { return link("token " + code, code); }
    QCoro::Task<QString> debtIdForReference(QString reference) override {
        return link("reference " + reference, reference);
    }

private:
    // Both parameters are taken by value, so the coroutine frame owns them and they outlive the
    // caller while the command is suspended.
    QCoro::Task<ApiResponse<Debt>> command(QString name, Debt debt) {
        sent.append(name);
        if (commandGate) {
            // Waits on a local copy, so a test may reset or replace commandGate while this command
            // is still suspended.
            fw::Completer<bool> g = *commandGate;
            co_await g.wait();
        }
        // Read after the gate, so a test can set the refusal while the command is held. The throw
        // leaves the version and the stored debt untouched.
        if (refusal) throw *refusal;
        // The stored debt and the returned one carry the same raised version, for example 1
        // becomes 2 in both.
        debt.version += 1;
        debtsById[debt.id] = debt;
        co_return envelope(debt);
    }
    QCoro::Task<QString> link(QString call, QString key) {
        linkCalls.append(call);
        // Uses the inherited failure, not refusal, so refusing commands does not make link lookups
        // fail.
        if (failure) throw *failure;
        // An unknown key gives a default QString instead of an error.
        co_return links.value(key);
    }
};

struct DetailFixture : testing_support::ContainerTest {
    std::shared_ptr<DetailRepository> repo = std::make_shared<DetailRepository>();
    std::shared_ptr<FakeChangeRequestsRepository> changes = std::make_shared<FakeChangeRequestsRepository>();
    std::shared_ptr<FakeFriendsRepository> friends = std::make_shared<FakeFriendsRepository>();
    std::shared_ptr<FakeReceiptsRepository> receipts = std::make_shared<FakeReceiptsRepository>();
    std::shared_ptr<FakeInvitationsRepository> invitations = std::make_shared<FakeInvitationsRepository>();
    std::shared_ptr<fw::RecordingClipboard> clipboard = std::make_shared<fw::RecordingClipboard>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<SnapshotStore> snapshots;
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    std::unique_ptr<testing_support::SheetAnswers> sheets = std::make_unique<testing_support::SheetAnswers>();

    // What a fixture adds to the container (the photo queues' uploads and picker).
    virtual std::vector<fw::Override> moreOverrides() { return {}; }

    void SetUp() override {
        // ":memory:" is SQLite's name for a private database without a file, so each test starts
        // with an empty store.
        snapshots = std::make_shared<SnapshotStore>(LocalDb::openAt(":memory:"));
        registerDebtFeatures(*registry);
        // The explicit shared_ptr conversions give each provider its interface type. They still
        // point at the fixture's own objects, so what a test changes through repo or prefs is what
        // the container's users see.
        std::vector<fw::Override> overrides{
            accountIdProvider.overrideWithValue(7),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(repo)),
            changeRequestsRepositoryProvider.overrideWithValue(std::shared_ptr<ChangeRequestsRepository>(changes)),
            friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(friends)),
            receiptsRepositoryProvider.overrideWithValue(std::shared_ptr<ReceiptsRepository>(receipts)),
            invitationsRepositoryProvider.overrideWithValue(std::shared_ptr<InvitationsRepository>(invitations)),
            snapshotStoreProvider.overrideWithValue(snapshots),
            fw::clipboardProvider.overrideWithValue(std::shared_ptr<fw::Clipboard>(clipboard)),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        };
        // Called from SetUp, not a constructor, so a derived fixture's version is the one that
        // runs. The extra overrides must be in the list before it is moved into the container.
        for (auto& o : moreOverrides()) overrides.push_back(std::move(o));
        c = std::make_unique<fw::ProviderContainer>(std::move(overrides));
    }
    // The sheet answers go after the base teardown, so they still exist for anything that closes
    // during it.
    void TearDown() override {
        ContainerTest::TearDown();
        sheets.reset();
    }
    // Makes a model bound to the fixture's container and hands ownership to the caller. The model
    // gets a raw container pointer, so it must be gone before the container is; a local in the
    // test body is, since it dies before TearDown.
    template <typename M>
    std::unique_ptr<M> model() {
        auto m = std::make_unique<M>();
        m->setContainer(c.get());
        return m;
    }
};

}  // namespace debt_detail_test
