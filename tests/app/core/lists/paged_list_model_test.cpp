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
    return std::make_unique<PagedRowsModel<Row>>(
        QHash<int, QByteArray>{{kIdRole, "rowId"}},
        [](const Row& r, int role) -> QVariant { return role == kIdRole ? QVariant(r.id) : QVariant(); });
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

// A row's values are computed once, however often views read them, until the row is patched or the texts change.
TEST(PagedListModel, KeepsARowsValuesUntilTheRowChanges) {
    constexpr int kNameRole = Qt::UserRole + 2;
    QHash<QString, int> computed;
    PagedRowsModel<Row> model({{kIdRole, "rowId"}, {kNameRole, "name"}}, [&](const Row& r) {
        ++computed[r.id];
        return QHash<int, QVariant>{{kIdRole, r.id}, {kNameRole, r.name}};
    });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Rows items = rows(0, 3);
    model.setState(PagedState<Row>::make(PagedStatus::ready, {}, items));
    computed.clear();  // the tester reads too
    for (int i = 0; i < 3; ++i)
        for (int role : {kIdRole, kNameRole, kIdRole}) model.data(model.index(1), role);
    EXPECT_EQ(computed.value("1"), 1);

    items[1] = row("1", 2, "patched");
    model.setState(PagedState<Row>::make(PagedStatus::ready, {}, items));
    EXPECT_EQ(model.data(model.index(1), kNameRole).toString().toStdString(), "patched");
    EXPECT_EQ(model.data(model.index(0), kIdRole).toString().toStdString(), "0");
    EXPECT_EQ(computed.value("1"), 2);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const int before = computed.value("0");
    model.invalidateValues();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 2);
    model.data(model.index(0), kIdRole);
    EXPECT_EQ(computed.value("0"), before + 1);

    // Anyone telling of a change to a row (a screen whose texts depend on more than the record) has it recomputed.
    model.data(model.index(2), kIdRole);
    computed.clear();
    emit model.dataChanged(model.index(2), model.index(2));
    model.data(model.index(2), kIdRole);
    model.data(model.index(0), kIdRole);
    EXPECT_EQ(computed.value("2"), 1);
    EXPECT_EQ(computed.value("0"), 0);

    // Only the latest rows are kept: a long list read end to end does not keep every row's values.
    Rows many = rows(0, PagedRowsModel<Row>::kKeptRows + 10);
    model.setState(PagedState<Row>::make(PagedStatus::ready, {}, many));
    for (int i = 0; i < many.size(); ++i) model.data(model.index(i), kIdRole);
    computed.clear();
    model.data(model.index(int(many.size()) - 1), kIdRole);
    model.data(model.index(0), kIdRole);
    EXPECT_EQ(computed.value(QString::number(many.size() - 1)), 0);
    EXPECT_EQ(computed.value("0"), 1);
}
