// Attachments' pictures: when a picture asks for fresh addresses, and the viewer's caption.
#include "app/core/images/qml/attachment_image_state.h"
#include "app/core/images/qml/attachment_rows.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "framework/platform/app_clock.h"
#include "tests/support/run_task.h"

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
