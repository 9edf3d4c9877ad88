// The debt page's one list over a long ledger: scrolling to its end asks for the next page of entries, and only
// the cards near the view exist however many entries are loaded; switching tabs swaps the rows and keeps the
// page's place. The photos tab likewise: its tiles are the list's rows, so 500 photos make only the tiles near
// the view, and the end brings the next page. Reused cards show their own entry and answers; the page's top makes
// its rarely shown parts only when they show.
#include "app/core/lists/paged_list_handle.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "app/features/debt_detail/presentation/widgets/photos_view.h"
#include "tests/qml/debt_detail/fixture_view.h"

#include <QHash>
#include <QQuickItem>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

int live(QQuickItem* from, const QString& prefix) {
    return int(
        findItems(from, [&](QQuickItem* i) { return i->objectName().startsWith(prefix) && i->isVisible(); }).size());
}

int liveCards(QQuickItem* from) { return live(from, QStringLiteral("entry_")); }

void scrollToEnd(View& v, QQuickItem* list) {
    const double end =
        list->property("originY").toDouble() + list->property("contentHeight").toDouble() - list->height();
    list->setProperty("contentY", std::max(list->property("contentY").toDouble(), end));
    v.harness.settle(2);
}

// Waits for a first page of entries, then scrolls the page 300 px at a time, 16 times, handing every entry card in
// view to `each` before each step.
template <typename Each>
void walkEntryCards(View& v, QQuickItem* list, Each each) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return list->property("count").toInt() >= 20;
        },
        10000));
    for (int step = 0; step < 16; ++step) {
        for (QQuickItem* card : findItems(list, [](QQuickItem* i) {
                 return i->objectName().startsWith(QLatin1String("entry_")) && i->isVisible();
             }))
            each(card);
        list->setProperty("contentY", list->property("contentY").toDouble() + 300);
        v.harness.settle(2);
    }
}

}  // namespace

TEST(DebtPageList, TheEndLoadsTheNextPageAndOnlyCardsNearTheViewExist) {
    View v("debt-entries", 800);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    auto* model = qobject_cast<DebtDetailScreenModel*>(v.root->property("model").value<QObject*>());
    ASSERT_TRUE(model);
    QQuickItem* list = v.item("debtDetailList");
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return list->property("count").toInt() == 20;
        },
        10000))
        << v.harness.warnings().join("\n").toStdString();

    // Each time the end comes near, one more page: the demo ledger holds more than 40 entries.
    for (int before = 20; before <= 40; before += 20) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                scrollToEnd(v, list);
                return list->property("count").toInt() > before;
            },
            10000))
            << "after " << before << " rows";
        const int loaded = list->property("count").toInt();
        EXPECT_EQ(model->entries()->list()->model()->count(), loaded);
        const int cards = liveCards(list);
        EXPECT_GT(cards, 0);
        EXPECT_LT(cards, 16) << "cards of the loaded " << loaded << " entries";
    }
    // The page's end stands inside the view.
    scrollToEnd(v, list);
    QQuickItem* end = v.item("entriesTimeline");
    ASSERT_TRUE(end);
    EXPECT_LT(end->mapToScene(QPointF()).y(), v.harness.window().height());
}

TEST(DebtPageList, SwitchingTabsSwapsTheRowsAndKeepsThePlace) {
    View v("debt-entries", 800);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    auto* model = qobject_cast<DebtDetailScreenModel*>(v.root->property("model").value<QObject*>());
    QQuickItem* list = v.item("debtDetailList");
    ASSERT_TRUE(model && list);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return list->property("count").toInt() == 20;
        },
        10000));
    // Scrolled so that the tabs stand near the top.
    QQuickItem* tabs = v.item("detailTabs");
    ASSERT_TRUE(tabs);
    auto* content = list->property("contentItem").value<QQuickItem*>();
    const double tabsAt = tabs->mapToItem(content, QPointF()).y() - 8;
    list->setProperty("contentY", tabsAt);
    v.harness.settle();

    model->chooseTab("history");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return v.item("activityRow") != nullptr;
        },
        10000))
        << v.harness.warnings().join("\n").toStdString();
    EXPECT_EQ(liveCards(list), 0);
    EXPECT_NEAR(tabs->mapToItem(content, QPointF()).y() - 8, list->property("contentY").toDouble(), 1);

    model->chooseTab("entries");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return liveCards(list) > 0;
        },
        10000));
    EXPECT_FALSE(v.item("activityRow"));
    EXPECT_NEAR(tabs->mapToItem(content, QPointF()).y() - 8, list->property("contentY").toDouble(), 1);
    EXPECT_TRUE(v.harness.warnings().isEmpty()) << v.harness.warnings().join("\n").toStdString();
}

TEST(DebtPageList, PhotoTilesAreRowsMadeNearTheViewAndTheEndLoadsTheNextPage) {
    View v("debt-photos-many", 800);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    QQuickItem* list = v.item("debtDetailList");
    QQuickItem* tab = v.item("photosView");
    ASSERT_TRUE(list && tab);
    auto* photos = tab->property("photos").value<PhotosViewModel*>();
    ASSERT_TRUE(photos);
    PagedListModel* loaded = photos->list()->model();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            v.harness.settle(2);
            return loaded->count() == 50;
        },
        10000))
        << v.harness.warnings().join("\n").toStdString();
    // 1280 wide: a 720 column of 6 tiles a row.
    EXPECT_EQ(photos->rows()->columns(), 6);
    EXPECT_EQ(list->property("count").toInt(), 9);

    // Each time the end comes near, one more page, up to all 500; the tiles made stay those near the view.
    for (int before = 50; before < 500; before += 50) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                scrollToEnd(v, list);
                return loaded->count() > before;
            },
            10000))
            << "after " << before << " photos";
        EXPECT_EQ(list->property("count").toInt(), (loaded->count() + 5) / 6);
        const int tiles = live(list, QStringLiteral("photoTile-"));
        EXPECT_GT(tiles, 0);
        EXPECT_LT(tiles, 120) << "tiles of the loaded " << loaded->count() << " photos";
    }
    EXPECT_FALSE(loaded->hasMore());
    // The last row holds the last two photos (the list's height of rows not yet made is its estimate, so its end
    // is where it stops moving).
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            scrollToEnd(v, list);
            return v.item("photoTile-att_many_499") && v.item("photoTile-att_many_498");
        },
        10000));
    EXPECT_TRUE(v.harness.warnings().isEmpty()) << v.harness.warnings().join("\n").toStdString();
}

// Cards leave the view and come back as other entries: each shows its own entry's sentence and meta line, and
// the sentence keeps out of the room of the amount beside it, whatever the card showed before.
TEST(DebtPageList, ReusedCardsShowTheirOwnEntryBesideItsAmount) {
    View v("debt-entries", 800);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    QQuickItem* list = v.item("debtDetailList");
    ASSERT_TRUE(list);
    QSet<QString> entries;
    QSet<QQuickItem*> cards;
    walkEntryCards(v, list, [&](QQuickItem* card) {
        const QString id = card->objectName();
        QQuickItem* sentence = findItem(card, "entrySentence");
        QQuickItem* meta = findItem(card, "entryMeta");
        QQuickItem* amount = findItem(card, "entryAmount");
        ASSERT_TRUE(sentence && meta && amount) << id.toStdString();
        EXPECT_EQ(sentence->property("text").toString().toStdString(),
                  card->property("sentence").toString().toStdString())
            << id.toStdString();
        EXPECT_EQ(meta->property("text").toString().toStdString(), card->property("meta").toString().toStdString())
            << id.toStdString();
        const double sentenceEnd = sentence->mapToScene(QPointF(sentence->width(), 0)).x();
        EXPECT_LE(sentenceEnd + 12, amount->mapToScene(QPointF()).x() + 0.01) << id.toStdString();
        entries.insert(id);
        cards.insert(card);
    });
    EXPECT_GT(entries.size(), cards.size()) << "no card was reused for another entry";
}

// A reused card shows its answer row exactly while its entry waits for an answer: a card that showed one for a
// waiting entry hides it for a settled one, and the other way round.
TEST(DebtPageList, ReusedCardsShowTheirOwnAnswers) {
    View v("debt-entries", 800);
    ASSERT_TRUE(v.root) << v.harness.warnings().join("\n").toStdString();
    QQuickItem* list = v.item("debtDetailList");
    ASSERT_TRUE(list);
    QHash<QQuickItem*, QSet<bool>> shown;  // what each card showed: answers or none
    walkEntryCards(v, list, [&](QQuickItem* card) {
        QQuickItem* answers = findItem(card, "entryAnswers");
        const bool asks = card->property("canWithdraw").toBool() || card->property("canReject").toBool() ||
                          card->property("canConfirm").toBool();
        EXPECT_EQ(answers && answers->isVisible(), asks) << card->objectName().toStdString();
        shown[card].insert(asks);
    });
    EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](const QSet<bool>& s) { return s.size() == 2; }))
        << "no card was reused between a waiting and a settled entry";
}

// The page's top makes its invitation card and its waiting writes by address when they first have something to
// show: an address that no longer names the component would leave them out without a word.
TEST(DebtPageList, TheTopsLaterPartsLoadByTheirAddresses) {
    for (const char* address : {"qrc:/qt/qml/Kivora/Invitations/InvitationCard.qml",
                                "qrc:/qt/qml/Kivora/DebtKernel/outbox/OutboxSection.qml"}) {
        QmlHarness harness(QSize(800, 600));
        EXPECT_TRUE(harness.load(QUrl(QString::fromLatin1(address)))) << address << "\n"
                                                                      << harness.warnings().join("\n").toStdString();
    }
    View v("debt-entries", 800);
    ASSERT_TRUE(v.root);
    EXPECT_FALSE(findItem(v.root, "invitationCard")) << "a debt without an invitation makes no card";
    EXPECT_FALSE(findItem(v.root, "detailOutbox")) << "nothing waits to be sent";
}
