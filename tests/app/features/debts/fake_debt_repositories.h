/*
 * Puts in-memory answers in place of the repositories behind debts, change requests, friends,
 * receipts and invitations. In the debts fake every override passes through one private step that
 * counts, waits and fails, and writes that return a debt go on to a shared helper whose answer a
 * test can replace. The change requests fake remembers the status that its successful writes
 * leave, so a later get sees it. The remaining three only count calls or return a preset answer.
 * Tests set the public members before the call they are meant for and read the records afterwards.
 */
#pragma once
// Scriptable debt repositories for provider and facade tests: every read counts its calls by name, answers from
// the maps below (or fails with the scripted error), and may be held until its gate is opened.
#include "app/core/data/friends_repository.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/data/change_requests_repository.h"
#include "app/features/invitations/data/invitations_repository.h"
#include "app/features/receipts/data/receipts_repository.h"
#include "framework/async/completer.h"
#include "tests/app/features/debts/record_fixtures.h"

#include <QHash>
#include <QStringList>

namespace debts_test {

// Takes the smallest debt fixture and replaces three fields, so two demo debts with the same
// arguments are equal and others differ only in id, version or status.
inline Debt demoDebt(const QString& id, qint64 version = 1, DebtStatus status = DebtStatus::active) {
    Debt d = decode<Debt>(fixture("debt_minimal"));
    d.id = id;
    d.version = version;
    d.status = status;
    return d;
}

inline Entry demoEntry(const QString& id, qint64 version = 1) {
    Entry e = decode<Entry>(fixture("entry"));
    e.id = id;
    e.version = version;
    return e;
}

template <typename T>
ApiResponse<T> envelope(T data) {
    return ApiResponse<T>{std::move(data), QStringLiteral("Done."), std::nullopt, std::nullopt};
}

// A method that is not overridden here still runs the code of DebtsRepository, so a test that
// reaches a new one needs an override first.
class FakeDebtsRepository : public DebtsRepository {
public:
    QHash<QString, Debt> debtsById;
    QList<Debt> list;                         // GET /debts, every page
    std::optional<ApiException> failure;      // every call fails with it while set
    std::optional<fw::Completer<bool>> gate;  // while set, reads (not writes) wait for it
    PendingActions pending;
    QHash<QString, int> calls;
    // Shared by debts, entries, activity and allActivity, in the order in which they get this far.
    // A read that is still held at the gate or has failed leaves no query here, although it is
    // already counted.
    QList<ListQuery> queries;
    // Left empty, a write answers with the debt it was given. When set, it gets the write's name
    // and that debt, and it may throw to fail only some of the commands.
    std::function<ApiResponse<Debt>(const QString& command, const Debt&)> command;  // writes on a debt
    // Must be set before a payByQr that is meant to succeed, because its value is taken without a
    // check.
    std::optional<PaidByQr> paid;
    QList<Installment> installmentList;
    QList<SchedulePreviewRequest> previews;
    QList<ScheduleItem> scheduleAnswer;
    std::optional<fw::Completer<bool>> previewGate;  // while set, previews wait for it
    // Filled before the scripted failure is thrown, so refused edits are recorded as well.
    QList<NewDebt> edits;

    // The name is the one the method passes to enter, such as "debts" or "editDebt". A name that
    // was never called gives 0.
    int count(const char* name) const { return calls.value(QString::fromLatin1(name)); }

    QCoro::Task<ApiResponse<QList<Debt>>> debts(int, ListQuery query, fw::CancelToken, std::optional<int>) override {
        co_await enter("debts");
        queries.append(query);
        co_return ApiResponse<QList<Debt>>{list, std::nullopt, std::nullopt, std::nullopt};
    }
    QCoro::Task<Debt> debt(QString id) override {
        co_await enter("debt");
        if (!debtsById.contains(id)) throw ApiException(404, QStringLiteral("NOT_FOUND"));
        co_return debtsById.value(id);
    }
    QCoro::Task<ApiResponse<QList<Entry>>> entries(QString, int, ListQuery query, fw::CancelToken,
                                                   std::optional<int>) override {
        co_await enter("entries");
        queries.append(query);
        co_return ApiResponse<QList<Entry>>{{}, std::nullopt, std::nullopt, std::nullopt};
    }
    QCoro::Task<QList<Installment>> installments(QString) override {
        co_await enter("installments");
        QList<Installment> out = installmentList;  // a copy: co_return of a member moves it out
        co_return out;
    }
    QCoro::Task<ApiResponse<QList<Attachment>>> attachments(QString, fw::CancelToken, int, ListQuery) override {
        co_await enter("attachments");
        co_return ApiResponse<QList<Attachment>>{};
    }
    QCoro::Task<ApiResponse<QList<Activity>>> activity(QString, fw::CancelToken, int, ListQuery query) override {
        co_await enter("activity");
        queries.append(query);
        co_return ApiResponse<QList<Activity>>{};
    }
    QCoro::Task<ApiResponse<QList<GlobalActivity>>> allActivity(fw::CancelToken, int, ListQuery query) override {
        co_await enter("allActivity");
        queries.append(query);
        co_return ApiResponse<QList<GlobalActivity>>{};
    }
    QCoro::Task<Dashboard> dashboard() override {
        co_await enter("dashboard");
        co_return decode<Dashboard>(fixture("dashboard"));
    }
    QCoro::Task<DashboardAnalytics> analytics() override {
        co_await enter("analytics");
        co_return DashboardAnalytics{};
    }
    QCoro::Task<PendingActions> pendingActions() override {
        co_await enter("pendingActions");
        co_return pending;
    }
    QCoro::Task<FriendSummary> friendSummary(qint64) override {
        co_await enter("friendSummary");
        co_return FriendSummary{};
    }
    QCoro::Task<DebtTransfer> transfer(QString) override {
        co_await enter("transfer");
        co_return DebtTransfer{};
    }

    // Counted as a write, so `gate` does not hold it and it has a gate of its own. The request is
    // recorded at once, and the answer is copied only after the wait, so a schedule set while the
    // preview is held is the one returned.
    QCoro::Task<QList<ScheduleItem>> previewSchedule(SchedulePreviewRequest request) override {
        previews.append(request);
        co_await enter("previewSchedule", false);
        if (previewGate) {
            // The wait is on a local copy, so a test may clear or replace the member while this
            // coroutine is suspended. The same holds for the gate in enter.
            fw::Completer<bool> g = *previewGate;
            co_await g.wait();
        }
        QList<ScheduleItem> out = scheduleAnswer;
        co_return out;
    }
    QCoro::Task<ApiResponse<Debt>> editDebt(Debt debt, NewDebt newDebt) override {
        edits.append(newDebt);
        // Only the version changes, for example from 3 to 4; the edited fields are not carried
        // into the debt. A test that needs them in the answer sets `command`, which receives the
        // debt with the raised version.
        debt.version += 1;
        return write("editDebt", debt);
    }
    // The status comes back as it was given, because the fake applies no effect of its own to an
    // accept or a reject. `command` has to supply the new status or version where a test depends
    // on it.
    QCoro::Task<ApiResponse<Debt>> accept(Debt debt, std::optional<bool>) override { return write("accept", debt); }
    QCoro::Task<ApiResponse<Debt>> reject(Debt debt) override { return write("reject", debt); }
    QCoro::Task<ApiResponse<Debt>> acceptTransfer(QString) override { return write("acceptTransfer", demoDebt("t")); }
    QCoro::Task<ApiResponse<DebtTransfer>> rejectTransfer(QString) override {
        co_await enter("rejectTransfer", false);
        co_return envelope(DebtTransfer{});
    }
    // Unlike the writes on a debt, this one applies its effect itself: an entry at version 1 comes
    // back confirmed at version 2.
    QCoro::Task<ApiResponse<Entry>> confirmEntry(Entry entry) override {
        co_await enter("confirmEntry", false);
        entry.version += 1;
        entry.status = EntryStatus::confirmed;
        co_return envelope(entry);
    }
    QCoro::Task<PaidByQr> payByQr(QString) override {
        co_await enter("payByQr", false);
        co_return *paid;
    }

private:
    // Counts first, so a held or failing call is already visible to the test. The failure is
    // checked after the gate, so one that is set while a read is held strikes when the gate opens.
    // Writes pass false and go by the gate.
    QCoro::Task<void> enter(const char* name, bool read = true) {
        calls[QString::fromLatin1(name)] += 1;
        if (gate && read) {
            fw::Completer<bool> g = *gate;
            co_await g.wait();
        }
        if (failure) throw *failure;
    }
    QCoro::Task<ApiResponse<Debt>> write(const char* name, Debt debt) {
        co_await enter(name, false);
        co_return command ? command(QString::fromLatin1(name), debt) : envelope(debt);
    }
};

class FakeChangeRequestsRepository : public ChangeRequestsRepository {
public:
    QHash<QString, int> calls;
    QList<nlohmann::ordered_json> created;
    std::optional<ApiException> failure;
    // Also written by accept, reject and cancel below, so a get after a successful write answers
    // with the new status.
    QHash<QString, ChangeStatus> statuses;   // the server's status of each request; pending when not set
    QHash<QString, ChangeRequest> byId;      // the server's copy of a request; the fixture's when not set
    std::optional<ApiException> getFailure;  // every get fails with it while set
    // While set, each get answers what the server had when asked, but only once its own completer in held is done.
    bool holdGets = false;
    QList<fw::Completer<bool>> held;
    // Counted by direction, under keys such as "list:incoming", and the answer is an empty page.
    QCoro::Task<ApiResponse<QList<ChangeRequest>>> list(fw::CancelToken, QString direction, int, ListQuery) override {
        calls["list:" + direction] += 1;
        co_return ApiResponse<QList<ChangeRequest>>{};
    }
    QCoro::Task<ChangeRequest> get(QString id) override {
        calls["get"] += 1;
        if (getFailure) throw *getFailure;
        ChangeRequest c = byId.value(id, decode<ChangeRequest>(fixture("change_request")));
        c.id = id;
        // This replaces the status of the copy in byId as well. A request stored there as accepted
        // still comes back pending unless `statuses` has its id.
        c.status = statuses.value(id, ChangeStatus::pending);
        if (holdGets) {
            held.append(fw::Completer<bool>());
            // A copy and not a reference, because a second held get appends to the list and may
            // move its elements. With one completer for each get, a test can let the later one
            // answer first.
            fw::Completer<bool> hold = held.back();
            co_await hold.wait();
        }
        co_return c;
    }
    // The body is recorded before the failure, so a refused creation can still be inspected. The
    // answer is the fixture whatever the body asked for.
    QCoro::Task<ApiResponse<ChangeRequest>> create(QString, nlohmann::ordered_json body) override {
        calls["create"] += 1;
        created.append(body);
        if (failure) throw *failure;
        ChangeRequest c = decode<ChangeRequest>(fixture("change_request"));
        co_return envelope(c);
    }
    QCoro::Task<ApiResponse<ChangeRequest>> accept(ChangeRequest request) override {
        calls["accept"] += 1;
        // Thrown before the status is stored, so after a failed accept the server's side still has
        // the old status. Reject and cancel keep the same order.
        if (failure) throw *failure;
        request.status = ChangeStatus::accepted;
        statuses[request.id] = request.status;
        co_return envelope(request);
    }
    // One reason for each call of reject, including those that then fail.
    QList<QString> rejectReasons;
    QCoro::Task<ApiResponse<ChangeRequest>> reject(ChangeRequest request, QString reason) override {
        calls["reject"] += 1;
        rejectReasons.append(reason);
        if (failure) throw *failure;
        request.status = ChangeStatus::rejected;
        statuses[request.id] = request.status;
        co_return envelope(request);
    }
    QCoro::Task<ApiResponse<ChangeRequest>> cancel(ChangeRequest request) override {
        calls["cancel"] += 1;
        if (failure) throw *failure;
        request.status = ChangeStatus::cancelled;
        statuses[request.id] = request.status;
        co_return envelope(request);
    }
};

class FakeFriendsRepository : public FriendsRepository {
public:
    int calls = 0;
    QList<ListQuery> queries;
    QCoro::Task<ApiResponse<QList<Friend>>> friends(fw::CancelToken, int, ListQuery query) override {
        ++calls;
        queries.append(query);
        co_return ApiResponse<QList<Friend>>{};
    }
};

class FakeReceiptsRepository : public ReceiptsRepository {
public:
    int calls = 0;
    QCoro::Task<Receipt> receipt(QString) override {
        ++calls;
        co_return Receipt{};
    }
};

class FakeInvitationsRepository : public InvitationsRepository {
public:
    // Given back by claim whatever its arguments are. It is copied into the envelope, so repeated
    // claims get the same answer until a test assigns another.
    InviteClaim answer = ClaimedTransfer{};
    QCoro::Task<ApiResponse<InviteClaim>> claim(QString, InviteClaimMethod) override { co_return envelope(answer); }
};

}  // namespace debts_test
