// The QML list model over a paged list: row-level changes for patches, pages, removals and restores.
#include "app/core/lists/paged_list_model.h"
#include "paged_fakes.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using testing_support::drainEvents;

namespace {
constexpr int kIdRole = Qt::UserRole + 1;

std::unique_ptr<PagedRowsModel<Row>> makeModel() {
    return std::make_unique<PagedRowsModel<Row>>(QHash<int, QByteArray>{{kIdRole, "rowId"}},
                                                 [](const Row& r, int role) -> QVariant {
                                                     return role == kIdRole ? QVariant(r.id) : QVariant();
                                                 });
}
}  // namespace

TEST(PagedListModel, FollowsTheControllerWithRowLevelChanges) {
    auto server = std::make_shared<FakeServer>();
    auto cache = std::make_shared<EntityCache<Row>>([](const Row& r) { return r.id; });
    FakeList list(server);
    list.entityCache = cache;
    auto model = makeModel();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    model->follow(list);
    list.build();
    drainEvents();
    EXPECT_EQ(model->status(), PagedListModel::Loading);

    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);

    server->succeed(answer(rows(0, 20)));
    EXPECT_EQ(model->status(), PagedListModel::Ready);
    EXPECT_EQ(model->count(), 20);
    EXPECT_TRUE(model->hasMore());
    EXPECT_EQ(inserted.size(), 1);

    // A further page is appended as one insertion at the end.
    auto more = list.loadMore();
    EXPECT_TRUE(model->loadingMore());
    server->succeed(answer(rows(20, 2)));
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted.last().at(1).toInt(), 20);
    EXPECT_EQ(inserted.last().at(2).toInt(), 21);

    // A cache patch changes one row in place.
    cache->put(row("5", 2, "new"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.last().at(0).toModelIndex().row(), 5);
    EXPECT_EQ(changed.last().at(1).toModelIndex().row(), 5);
    EXPECT_EQ(model->rowAt(5)->name, "new");

    // Removal and restore are row removals and insertions at the right places.
    const auto gone = list.removeWhere([](const Row& r) { return r.id == "3" || r.id == "4" || r.id == "9"; });
    ASSERT_EQ(removed.size(), 2);  // the runs 9 and 3..4
    EXPECT_EQ(model->count(), 19);
    list.restore(gone);
    EXPECT_EQ(model->count(), 22);
    EXPECT_EQ(model->data(model->index(3), kIdRole).toString(), "3");
    EXPECT_EQ(model->data(model->index(9), kIdRole).toString(), "9");
    EXPECT_EQ(reset.size(), 0);

    // A refresh with other rows is a reset.
    auto refresh = list.refresh();
    EXPECT_TRUE(model->refreshing());
    server->succeed(answer(rows(100, 3)));
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model->count(), 3);
    EXPECT_EQ(model->data(model->index(0), kIdRole).toString(), "100");
}

TEST(PagedListModel, ShowsErrorsAndStopsFollowing) {
    auto server = std::make_shared<FakeServer>();
    FakeList list(server);
    auto model = makeModel();
    model->follow(list);
    list.build();
    drainEvents();
    server->fail(ApiException::networkError());
    EXPECT_EQ(model->status(), PagedListModel::Error);
    EXPECT_EQ(model->errorCode(), "NETWORK_ERROR");

    model->unfollow();
    auto retry = list.retry();
    EXPECT_EQ(model->status(), PagedListModel::Error);
}
