// Attachments' pictures: when a picture asks for fresh addresses, and the viewer's caption.
#include "app/core/images/qml/attachment_image_state.h"
#include "app/core/images/qml/attachment_rows.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "framework/platform/app_clock.h"
#include "tests/support/run_task.h"

#include <QQuickItem>
#include <QSignalSpy>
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

// What the state gives a source to: an Image's source and status, each write recorded.
class FakeImage : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource FINAL)
    Q_PROPERTY(int status READ status FINAL)
public:
    QUrl source() const { return source_; }
    void setSource(const QUrl& url) {
        source_ = url;
        given.append(url.toString());
    }
    int status() const { return ready ? 1 : 0; }
    QStringList given;
    bool ready = false;

private:
    QUrl source_;
};

}  // namespace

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

TEST_F(Clock, AReusedTileGetsOneCutSourceOnceItsInputsHaveFollowed) {
    FakeImage image;
    AttachmentImageState s;
    s.setImage(&image);
    s.setCornerRadius(12);
    s.setAttachment({"a1", "https://h.example/f1.jpg", "https://h.example/t1.jpg", ""});
    s.componentComplete();
    testing_support::drainEvents();
    EXPECT_EQ(image.given, QStringList()) << "no side yet: nothing to load";
    s.setSide(120);
    testing_support::drainEvents();
    const QString keyed = "image://netimage/corner/100/keyed/att-a1-t/";
    ASSERT_EQ(image.given.size(), 1);
    EXPECT_TRUE(image.given[0].startsWith(keyed)) << image.given[0].toStdString();
    EXPECT_EQ(s.shownSource(), image.given[0]);

    // Corners in thousandths of the side, rounded half up and kept within 1..500.
    for (const auto& [side, corner] : {std::pair{113.0, "106"}, {80.0, "150"}, {20000.0, "1"}, {10.0, "500"}}) {
        s.setSide(side);
        EXPECT_TRUE(s.shownSource().startsWith(QStringLiteral("image://netimage/corner/%1/").arg(corner)))
            << side << " " << s.shownSource().toStdString();
    }
    s.setSide(120);
    testing_support::drainEvents();
    image.given.clear();

    // Another photo in the same tile, its inputs one by one: one new source, the last mix, after the turn.
    QSignalSpy kept(&s, &AttachmentImageState::keepShown);
    image.ready = true;
    s.setAttachment({"a2", "https://h.example/f2.jpg", "https://h.example/t2.jpg", ""});
    EXPECT_EQ(image.given, QStringList()) << "not while the inputs follow";
    testing_support::drainEvents();
    ASSERT_EQ(image.given.size(), 1);
    EXPECT_TRUE(image.given[0].startsWith("image://netimage/corner/100/keyed/att-a2-t/"));
    EXPECT_TRUE(image.given[0].contains("t2.jpg"));
    EXPECT_EQ(kept.count(), 0) << "another photo shows its placeholder, not the last one's picture";

    // The same photo at a fresh address keeps its shown picture until the new one is ready.
    const QString before = image.given[0];
    s.setThumbnailUrl("https://h.example/t2b.jpg");
    testing_support::drainEvents();
    ASSERT_EQ(kept.count(), 1);
    EXPECT_EQ(kept[0][0].toUrl().toString(), before);
    EXPECT_EQ(image.given.size(), 2);
    s.setUrlsExpireAt("2026-03-01T12:00:00Z");  // the shown source does not change: nothing is given again
    testing_support::drainEvents();
    EXPECT_EQ(image.given.size(), 2);

    // Without a corner the source is the keyed one itself.
    s.setCornerRadius(0);
    testing_support::drainEvents();
    EXPECT_EQ(image.given.last(), s.source());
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

#include "attachment_images_test.moc"
