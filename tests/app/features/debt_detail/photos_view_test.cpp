// The photos tab: its "Where" options and its rows of tiles.
#include "app/features/debt_detail/presentation/widgets/photos_view.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<const AppLocalizations> englishTexts() { return lookupAppLocalizations(u"en"); }

}  // namespace

TEST(PhotosFilter, TheDebtThenTheLoadedEntriesWithPhotosInOrder) {
    Entry withPhotos, without, second;
    withPhotos.id = "e1";
    withPhotos.occurredAt = QDate(2026, 2, 3);
    withPhotos.attachments.append(Attachment{});
    without.id = "e2";
    second.id = "e3";
    second.occurredAt = QDate(2026, 1, 9);
    second.attachments.append(Attachment{});
    const FilterGroup g = photosFilterGroup(*englishTexts(), {withPhotos, without, second}, "Karwan");
    EXPECT_EQ(g.key, "entry");
    EXPECT_FALSE(g.multi);
    ASSERT_EQ(g.options.size(), 3);
    EXPECT_EQ(g.options[0].value, "none");
    EXPECT_EQ(g.options[0].label, "On the debt");
    EXPECT_EQ(g.options[1].value, "e1");
    EXPECT_TRUE(g.options[1].label.endsWith(QStringLiteral(" · \u20662026-02-03\u2069")))
        << g.options[1].label.toStdString();
    EXPECT_EQ(g.options[2].value, "e3");
}

// The tab's rows of tiles over the loaded photos: a page's arrival adds rows and tells only the row it completes;
// a changed photo tells its row; a photo taken out shifts the tiles of its row and those after it.
TEST(PhotoRows, FollowTheLoadedPhotosTellingOnlyTheRowsThatChange) {
    PhotosViewModel owner;
    PhotoRowsModel& rows = *owner.rows();
    QStringListModel photos;
    photos.setStringList(QStringList(50, QStringLiteral("p")));
    rows.setColumns(6);
    rows.setSource(&photos);
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rows.rowCount(), 9);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    const auto told = [&] {
        QList<std::pair<int, int>> spans;
        for (const auto& args : changed) spans.append({args[0].toModelIndex().row(), args[1].toModelIndex().row()});
        changed.clear();
        return spans;
    };

    photos.insertRows(50, 50);  // the next page
    EXPECT_EQ(rows.rowCount(), 17);
    EXPECT_EQ(told(), (QList<std::pair<int, int>>{{8, 8}}));
    photos.insertRows(100, 2);  // fills the last row's gaps only
    EXPECT_EQ(rows.rowCount(), 17);
    EXPECT_EQ(told(), (QList<std::pair<int, int>>{{16, 16}}));
    photos.setData(photos.index(13), QStringLiteral("q"));
    EXPECT_EQ(told(), (QList<std::pair<int, int>>{{2, 2}}));
    photos.removeRows(14, 2);
    EXPECT_EQ(rows.rowCount(), 17);
    EXPECT_EQ(told(), (QList<std::pair<int, int>>{{2, 16}}));
    photos.removeRows(0, 6);
    EXPECT_EQ(rows.rowCount(), 16);
    EXPECT_EQ(told(), (QList<std::pair<int, int>>{{0, 15}}));
    photos.setStringList({});
    EXPECT_EQ(rows.rowCount(), 0);
}
