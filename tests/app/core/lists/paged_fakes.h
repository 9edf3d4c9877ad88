/*
 * Lets a test drive a paged list by hand, with no network or disk. The list passes its page
 * fetches to the fake server, which records a request for each and leaves the coroutine suspended.
 * The test then answers the newest request, and pending events are drained so the list can take in
 * the result before the next check. Test and list share the server by pointer and so see the same
 * requests. Saved copies live in a map, and small builders make the rows, responses and JSON.
 */
#pragma once
// A scripted server for paged lists: every fetch waits until the test answers it; a cancelled request fails with
// "CANCELLED" as the REST client's does.
#include "app/core/lists/paged_controller.h"
#include "framework/async/completer.h"
#include "tests/support/run_task.h"

#include <deque>
#include <map>

struct Row {
    QString id;
    int version = 1;
    QString name;
    bool operator==(const Row&) const = default;
};
using RowPtr = std::shared_ptr<const Row>;
using Rows = QList<RowPtr>;
using RowResponse = ApiResponse<Rows>;

inline RowPtr row(QString id, int version = 1, QString name = {}) {
    return std::make_shared<const Row>(Row{std::move(id), version, std::move(name)});
}
inline Rows rows(int from, int count) {
    Rows out;
    for (int i = from; i < from + count; ++i) out.append(row(QString::number(i)));
    return out;
}
inline RowResponse answer(Rows data, std::optional<Pagination> pagination = std::nullopt) {
    return RowResponse{std::move(data), std::nullopt, pagination, std::nullopt};
}
// Takes the last page before the total, while Pagination is filled with the total second:
// pageRecord(1, 3, 60) gives Pagination{1, 60, 3}.
inline Pagination pageRecord(qint64 current, qint64 last, qint64 total) { return Pagination{current, total, last}; }

struct FakeServer {
    struct Request {
        int page;
        ListQuery query;
        fw::CancelToken token;
        fw::Completer<RowResponse> reply;
    };
    std::vector<std::shared_ptr<Request>> requests;

    QCoro::Task<RowResponse> fetch(int page, ListQuery query, fw::CancelToken token) {
        auto r = std::make_shared<Request>(Request{page, std::move(query), token, {}});
        requests.push_back(r);
        std::weak_ptr<Request> weak = r;
        // Kept in a local so that it lasts as long as the wait below. The callback holds the
        // request weakly because the request stores the token; a shared pointer could make the two
        // keep each other alive.
        auto registration = token.onCancel([weak] {
            if (auto q = weak.lock()) q->reply.fail(std::make_exception_ptr(ApiException::cancelled()));
        });
        auto reply = r->reply;
        co_return co_await reply.wait();
    }

    Request& last() { return *requests.back(); }
    // Answers the newest request, so a fetch must have come in first. Earlier ones are reached
    // through requests.
    void succeed(RowResponse response) {
        last().reply.complete(std::move(response));
        testing_support::drainEvents();
    }
    void fail(ApiException e) {
        last().reply.fail(std::make_exception_ptr(std::move(e)));
        testing_support::drainEvents();
    }
};

struct FakeSnapshots : PagedSnapshotStore {
    std::map<std::pair<qint64, QString>, nlohmann::ordered_json> saved;
    QCoro::Task<std::optional<nlohmann::ordered_json>> load(qint64 account, QString key) override {
        auto it = saved.find({account, key});
        if (it == saved.end()) co_return std::nullopt;
        co_return it->second;
    }
    QCoro::Task<void> save(qint64 account, QString key, nlohmann::ordered_json value) override {
        saved[{account, key}] = std::move(value);
        co_return;
    }
};

inline nlohmann::ordered_json rowJson(const Row& r) {
    return {{"id", r.id.toStdString()}, {"version", r.version}, {"name", r.name.toStdString()}};
}
// at() and get() throw on a missing field or a wrong type, so a saved row needs all three fields.
inline Row rowFromJson(const nlohmann::ordered_json& j) {
    return Row{QString::fromStdString(j.at("id").get<std::string>()), j.at("version").get<int>(),
               QString::fromStdString(j.at("name").get<std::string>())};
}

// A list over the fake server with every extension point settable.
class FakeList : public PagedController<Row> {
public:
    explicit FakeList(std::shared_ptr<FakeServer> server) : server_(std::move(server)) {}

    std::shared_ptr<EntityCache<Row>> entityCache;
    std::optional<PagedSnapshot<Row>> offlineCopy;
    ListQuery initial;
    std::function<bool(const ListQuery&)> loadable;
    // An answer of this many rows without pagination counts as a full page, so the list expects
    // more.
    int fullPage = 20;

protected:
    QCoro::Task<RowResponse> fetchPage(int page, ListQuery query, fw::CancelToken token) override {
        return server_->fetch(page, std::move(query), std::move(token));
    }
    std::shared_ptr<EntityCache<Row>> cache() const override { return entityCache; }
    std::optional<PagedSnapshot<Row>> snapshot() const override { return offlineCopy; }
    ListQuery initialQuery() const override { return initial; }
    // With loadable left unset, every query may load.
    bool canLoad(const ListQuery& q) const override { return loadable ? loadable(q) : true; }
    int perPage() const override { return fullPage; }

private:
    std::shared_ptr<FakeServer> server_;
};
