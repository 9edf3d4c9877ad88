// Attachments' pictures: the keyed sources, when a picture asks for fresh addresses, the viewer's caption and the
// photos tab's "Where" options.
#include "app/core/images/photo_images.h"
#include "app/core/images/qml/attachment_image_state.h"
#include "app/core/images/qml/attachment_rows.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/features/debt_detail/presentation/widgets/photos_view.h"
#include "framework/platform/app_clock.h"
#include "tests/support/run_task.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const fw::Instant kNow = *fw::Instant::parseIso(QStringLiteral("2026-03-01T10:00:00Z"));

struct Clock : ::testing::Test {
    void SetUp() override {
        AppClock::set([] { return kNow; });
    }
    void TearDown() override { AppClock::reset(); }
};

std::shared_ptr<const AppLocalizations> english() { return lookupAppLocalizations(u"en"); }

}  // namespace

TEST(PhotoImages, KeysAndSourcesOnlyForAttachments) {
    EXPECT_EQ(PhotoImages::cacheKey("a1", true), "att-a1-t");
    EXPECT_EQ(PhotoImages::cacheKey("../x", false), "att-.._x-f");
    EXPECT_EQ(PhotoImages::cacheKey("", true), "");
    const PhotoImages& images = photoImages();
    EXPECT_EQ(images.network("https://h.example/p.jpg?sig=1", "att-a1-t"),
              "image://netimage/keyed/att-a1-t/https%3A%2F%2Fh.example%2Fp.jpg%3Fsig%3D1");
    EXPECT_EQ(images.network("", "att-a1-t"), "");
    for (const char* bad : {"avatar", "att-a/b-t", "att-a1-x", "att--t", "../att-a1-t"})
        EXPECT_EQ(images.network("https://h.example/p.jpg", bad), "") << bad;
}

TEST_F(Clock, APictureAsksForFreshAddressesOncePerAddressAfterTheFrame) {
    const struct {
        const char* expires;
        bool asks;
    } cases[] = {
        {"2026-03-01T10:01:00Z", true}, {"2026-03-01T10:01:01Z", false}, {"2026-03-01T09:00:00Z", true}, {"", false}};
    for (const auto& c : cases) {
        AttachmentImageState s;
        s.setAttachmentId("a1");
        s.setThumbnailUrl("https://h.example/t1.jpg");
        s.setUrlsExpireAt(QString::fromLatin1(c.expires));
        QSignalSpy asked(&s, &AttachmentImageState::expired);
        s.componentComplete();
        EXPECT_EQ(asked.count(), 0) << "never during the build";
        testing_support::drainEvents();
        EXPECT_EQ(asked.count(), c.asks ? 1 : 0) << c.expires;
    }

    AttachmentImageState s;
    s.setAttachmentId("a1");
    s.setThumbnailUrl("https://h.example/t1.jpg");
    QSignalSpy asked(&s, &AttachmentImageState::expired);
    s.componentComplete();
    s.loadFailed();
    s.loadFailed();
    testing_support::drainEvents();
    EXPECT_EQ(asked.count(), 1) << "one report for one address";
    s.setUrlsExpireAt("2026-03-01T09:00:00Z");  // the same address, now expired
    testing_support::drainEvents();
    EXPECT_EQ(asked.count(), 1);
    s.setThumbnailUrl("https://h.example/t2.jpg");  // the refetch brought a fresh address, which fails too
    s.loadFailed();
    testing_support::drainEvents();
    EXPECT_EQ(asked.count(), 2);

    // A reused item given another attachment checks it once all of its properties have followed: the old
    // attachment's expiry says nothing of the new one's.
    AttachmentImageState reused;
    reused.setAttachmentId("a1");
    reused.setThumbnailUrl("https://h.example/t1.jpg");
    reused.setUrlsExpireAt("2026-03-01T09:00:00Z");
    reused.componentComplete();
    testing_support::drainEvents();
    QSignalSpy again(&reused, &AttachmentImageState::expired);
    reused.setAttachmentId("a3");
    reused.setThumbnailUrl("https://h.example/t3.jpg");
    reused.setUrlsExpireAt("2026-03-01T12:00:00Z");
    testing_support::drainEvents();
    EXPECT_EQ(again.count(), 0) << "fresh addresses";
    reused.setAttachmentId("a4");
    reused.setThumbnailUrl("https://h.example/t4.jpg");
    reused.setUrlsExpireAt("2026-03-01T12:00:00Z");  // unchanged: only the new attachment makes it look again
    AppClock::set([] { return *fw::Instant::parseIso(QStringLiteral("2026-03-01T13:00:00Z")); });
    testing_support::drainEvents();
    EXPECT_EQ(again.count(), 1) << "the new attachment's expired addresses";
    AppClock::set([] { return kNow; });

    // The address follows the flag alone: no thumbnail means no picture, and no report.
    AttachmentImageState full;
    full.setAttachmentId("a2");
    full.setUrl("https://h.example/f.jpg");
    QSignalSpy none(&full, &AttachmentImageState::expired);
    EXPECT_EQ(full.source(), "");
    full.loadFailed();
    testing_support::drainEvents();
    EXPECT_EQ(none.count(), 0);
    full.setThumbnail(false);
    EXPECT_TRUE(full.source().startsWith("image://netimage/keyed/att-a2-f/"));
}

TEST(PhotoCaption, UploaderAndBaghdadDateEachWhenPresent) {
    Attachment a;
    EXPECT_EQ(photoCaption(a, *english()), "");
    a.createdAt = fw::Instant::parseIso("2026-02-28T22:30:00Z");  // already 1 March in Baghdad
    EXPECT_EQ(photoCaption(a, *english()), QStringLiteral("\u20662026-03-01\u2069"));
    PublicUser by;
    by.name = "Shilan";
    a.uploadedBy = by;
    EXPECT_EQ(photoCaption(a, *english()), QStringLiteral("Shilan · \u20662026-03-01\u2069"));
    a.createdAt.reset();
    EXPECT_EQ(photoCaption(a, *english()), "Shilan");
}

TEST(PhotosFilter, TheDebtThenTheLoadedEntriesWithPhotosInOrder) {
    Entry withPhotos, without, second;
    withPhotos.id = "e1";
    withPhotos.occurredAt = QDate(2026, 2, 3);
    withPhotos.attachments.append(Attachment{});
    without.id = "e2";
    second.id = "e3";
    second.occurredAt = QDate(2026, 1, 9);
    second.attachments.append(Attachment{});
    const FilterGroup g = photosFilterGroup(*english(), {withPhotos, without, second}, "Karwan");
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
