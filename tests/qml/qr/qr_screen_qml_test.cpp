// The QR screen with real input: the menu's reset confirmed redraws the card and cancelled calls nothing, Share
// pressed twice shares one picture at three times the card, Save writes into the gallery without replacing a
// file, a short window gives the compact card, and "/qr?tab=scan" still shows the card.
#include "app/core/session/my_qr.h"
#include "app/core/session/profile_repository.h"
#include "app/features/qr/application/scanner_loader.h"
#include "app/features/qr/presentation/my_qr_view.h"
#include "app/features/qr/presentation/qr_screen.h"
#include "framework/async/completer.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/file_share.h"
#include "framework/platform/picture_gallery.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_task.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Each case builds a Stage, which replaces the profile repository, the file share and the gallery
// with in-test ones, loads the screen and lets it settle. The case then clicks through the harness
// and reads the outcome from the fakes, the items' properties and the toast spy. This helper
// builds the answer to both repository calls, so two codes differ by their token alone and the
// payload tells which one is drawn. The root sheet host and the app folder root are shared by the
// whole process: Stage sets them and its destructor clears them, so only one Stage may live at a
// time.
QrCodeInfo code(const QString& token, std::optional<QString> username = QStringLiteral("shilan")) {
    QrCodeInfo info;
    info.qrToken = token;
    info.payload = QStringLiteral("https://kivora.example/u/") + token;
    info.name = QStringLiteral("Shilan Ahmed");
    info.username = std::move(username);
    return info;
}

// Both calls answer without suspending. The reset's token ends in "-1", so the payload on the card
// shows which call it came from, and the counter proves that a cancelled reset made no call.
class Codes : public ProfileRepository {
public:
    Codes() : ProfileRepository(nullptr) {}
    int resets = 0;
    QCoro::Task<QrCodeInfo> qr() override { co_return code(QStringLiteral("demo-qr-00000001")); }
    QCoro::Task<QrCodeInfo> resetQr() override {
        ++resets;
        co_return code(QStringLiteral("demo-qr-00000001-1"));
    }
};

class Shares : public fw::FileShare {
public:
    bool textOnClipboard() const override { return true; }  // as the desktop's share
    QStringList names, texts;
    QList<QImage> pictures;
    // While engaged, a share stays in flight until the test completes it; left empty, a share
    // finishes at once with true.
    std::optional<fw::Completer<bool>> hold;

protected:
    QCoro::Task<bool> shareFile(QString path, QString mimeType, QString text) override {
        // Recorded before the wait, so a test can see that the share has begun while it is still
        // held.
        names << QFileInfo(path).fileName() + QStringLiteral(" ") + mimeType;
        texts << text;
        // Decoded into memory here, so the checks do not depend on the shared file still existing
        // later.
        pictures << QImage(path);
        if (hold) co_await hold->wait();
        co_return true;
    }
};

// Members are destroyed in reverse order, so the harness goes before the owner and the temporary
// folder goes last. The context takes the addresses of the owner and of the harness's engine, so
// it has to be declared after both.
struct Stage {
    QTemporaryDir folders;
    QObject owner;
    QmlHarness harness;
    FixtureContext context;
    std::shared_ptr<Codes> codes = std::make_shared<Codes>();
    std::shared_ptr<Shares> shares = std::make_shared<Shares>();
    QString pictures;
    FixtureScope* scope = nullptr;
    fw::SheetHost* host = nullptr;
    QSignalSpy* toasts = nullptr;
    QQuickItem* screen = nullptr;

    explicit Stage(QSize size = QSize(800, 900), const char* language = "en")
        : harness(size), context{QString::fromLatin1(language), false, size.width(), &owner, &harness.engine()} {
        // Set before the scope and the models exist, so that they find the app folders already
        // inside the temporary directory.
        fw::AppFolders::setRootForTests(folders.path());
        pictures = folders.filePath(QStringLiteral("Pictures"));
        // The pointers to the base types share ownership with codes and shares, so the counters
        // and lists a test reads belong to the very objects the screen calls.
        scope = new FixtureScope(
            context, {
                         profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(codes)),
                         fw::fileShareProvider.overrideWithValue(std::shared_ptr<fw::FileShare>(shares)),
                         fw::pictureGalleryProvider.overrideWithValue(std::make_shared<fw::PictureGallery>(pictures)),
                     });
        scope->signIn(fixtureUser());
        host = new fw::SheetHost(scope);
        // Attached before the screen loads, so a toast raised during loading is recorded too. The
        // spy has no parent, which is why the destructor deletes it.
        toasts = new QSignalSpy(host, &fw::SheetHost::toastRequested);
        fw::setRootSheetHost(host);
        auto* model = model_<QrScreenState>();
        // Every Stage asks for the scan tab, so each check on the card also shows that this
        // request does not hide it.
        model->setInitialTab(QStringLiteral("scan"));
        screen = harness.load(kivoraQml("Qr/QrScreen.qml"),
                              {{"model", QVariant::fromValue<QObject*>(model)},
                               {"qrModel", QVariant::fromValue<QObject*>(model_<MyQrViewState>())}});
        // ASSERT_* cannot be used in a constructor, so a failed load is only recorded here and
        // each test checks the screen before it looks for items.
        EXPECT_NE(screen, nullptr) << harness.warnings().join("\n").toStdString();
        if (screen) screen->setSize(size);
        harness.settle();
    }
    ~Stage() {
        delete toasts;
        fw::setRootSheetHost(nullptr);
        fw::AppFolders::setRootForTests({});
    }
    template <typename M>
    M* model_() {
        auto* m = new M(scope);
        m->setContainer(&scope->container());
        m->setL10nScope(L10nScope::of(&harness.engine()));
        return m;
    }
    // Searches below the loaded screen. The menu's rows are looked for from the window's content
    // item instead.
    QQuickItem* item(const char* name) { return findItem(screen, name); }
    QString shownPayload() { return item("myQr")->property("payload").toString(); }
    // Empty until the first toast, so a polling comparison can start before one has been raised.
    QString lastToast() { return toasts->isEmpty() ? QString() : toasts->last().at(0).toString(); }
};

TEST(QrScreenOnScreen, ShowsTheCardWhateverTheTabAskedAndResetsOnlyWhenConfirmed) {
    Stage s;
    ASSERT_NE(s.screen, nullptr);
    // Polls, because the code reaches the card through a coroutine rather than during loading.
    QTRY_VERIFY(s.item("myQrLoaded")->isVisible());
    EXPECT_EQ(s.shownPayload(), "https://kivora.example/u/demo-qr-00000001");
    EXPECT_TRUE(s.item("myQrHint")->isVisible());

    QSignalSpy opened(s.host, &fw::SheetHost::openRequested);
    s.harness.click(s.item("qrMoreActions"));
    QQuickItem* reset = findItem(s.harness.window().contentItem(), "actionMenu_qrReset");
    ASSERT_NE(reset, nullptr);
    QTRY_VERIFY(reset->isVisible());
    s.harness.click(reset);
    s.harness.settle();
    ASSERT_EQ(opened.size(), 1);
    // The signal's first argument identifies the sheet request, and the answer must carry it back.
    // Dismissing gives no answer, which has to count as a cancel.
    s.host->finishDismissed(opened.last().at(0).toInt());
    s.harness.settle();
    EXPECT_EQ(s.codes->resets, 0);
    EXPECT_EQ(s.shownPayload(), "https://kivora.example/u/demo-qr-00000001");

    s.harness.click(s.item("qrMoreActions"));
    s.harness.settle();
    // Looked up again after the menu reopens, so the test does not lean on the item found at the
    // first opening.
    reset = findItem(s.harness.window().contentItem(), "actionMenu_qrReset");
    s.harness.click(reset);
    s.harness.settle();
    // The spy keeps the dismissed request as well, so the second one makes the count 2 and last()
    // is the one to confirm.
    ASSERT_EQ(opened.size(), 2);
    s.host->finish(opened.last().at(0).toInt(), QVariant(true));
    s.harness.settle();
    EXPECT_EQ(s.codes->resets, 1);
    QTRY_COMPARE(s.shownPayload(), "https://kivora.example/u/demo-qr-00000001-1");
    EXPECT_EQ(s.lastToast(), "You have a new QR code.");
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(QrScreenOnScreen, TheMenusResetRowStartsWithItsIconInEitherDirection) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        Stage s(QSize(800, 900), language);
        ASSERT_NE(s.screen, nullptr);
        s.harness.click(s.item("qrMoreActions"));
        QQuickItem* reset = findItem(s.harness.window().contentItem(), "actionMenu_qrReset");
        ASSERT_NE(reset, nullptr);
        QTRY_VERIFY(reset->isVisible());
        s.harness.settle();
        QQuickItem* icon = nullptr;
        QQuickItem* label = nullptr;
        for (QQuickItem* i : findItems(reset, "actionMenuIcon")) icon = i;
        for (QQuickItem* i : findItems(reset, "actionMenuLabel")) label = i;
        ASSERT_TRUE(icon && label);
        // Centres are compared in scene coordinates because an item's own x is relative to its
        // parent, and the icon and the label need not share one.
        const double iconX = icon->mapToScene({icon->width() / 2, 0}).x();
        const double labelX = label->mapToScene({label->width() / 2, 0}).x();
        if (QString::fromLatin1(language) == u"ar")
            EXPECT_GT(iconX, labelX) << "right to left: the icon leads on the right";
        else EXPECT_LT(iconX, labelX);
    }
}

TEST(QrScreenOnScreen, ShareTwiceSharesOncePictureThreeTimesTheCard) {
    Stage s;
    ASSERT_NE(s.screen, nullptr);
    QTRY_VERIFY(s.item("myQrLoaded")->isVisible());
    // Engaged before the first click, so that the second click lands while the first share is
    // still waiting.
    s.shares->hold.emplace();
    QQuickItem* share = s.item("qrShare");
    s.harness.click(share);
    s.harness.settle();
    // Without this wait the second click could come before the first share had reached the fake.
    QTRY_COMPARE(s.shares->names.size(), 1);
    s.harness.click(share);
    s.harness.settle();
    s.shares->hold->complete(true);
    s.harness.settle();
    EXPECT_EQ(s.shares->names, QStringList({"kivora-qr.png image/png"}));
    // The user name sits between U+2066 and U+2069, the marks that isolate left-to-right text, so
    // it keeps its order inside a right-to-left sentence.
    EXPECT_EQ(s.shares->texts, QStringList({"Add me on Kivora: @\u2066shilan\u2069"}));
    // The chooser drops the text: it went to the clipboard, and the user is told.
    EXPECT_EQ(s.lastToast(), "The text is copied: paste it beside the picture.");
    QQuickItem* card = s.item("qrCard");
    ASSERT_FALSE(s.shares->pictures.first().isNull());
    // Each side is rounded after multiplying: a card 300.5 wide must give a picture of 902 pixels,
    // from 901.5.
    EXPECT_EQ(s.shares->pictures.first().size(), QSize(qRound(card->width() * 3), qRound(card->height() * 3)));
    // The picture's code reads back as the payload.
    const QString png = s.folders.filePath(QStringLiteral("shared.png"));
    // The scanner reads from a path, so the picture kept in memory is written out again first.
    ASSERT_TRUE(s.shares->pictures.first().save(png));
    auto scanner = makeScannerController(QStringLiteral(KIVORA_SCANNER_PATH));
    EXPECT_EQ(testing_support::runTask(scanner->analyzeImage(png)),
              QStringList{"https://kivora.example/u/demo-qr-00000001"});
    EXPECT_FALSE(s.item("qrShare")->property("busy").toBool());
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(QrScreenOnScreen, SaveAddsToTheGalleryWithoutReplacingAFile) {
    Stage s;
    ASSERT_NE(s.screen, nullptr);
    QTRY_VERIFY(s.item("myQrLoaded")->isVisible());
    // Opening a file for writing does not create its folder, so the gallery folder is made first.
    QDir().mkpath(s.pictures);
    QFile taken(QDir(s.pictures).filePath(QStringLiteral("kivora-qr.png")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("mine");
    taken.close();
    s.harness.click(s.item("qrSave"));
    // The toast marks the end of the save; the files are read only after it.
    QTRY_COMPARE(s.lastToast(), "Saved to your gallery.");
    // A null image would mean that the file is absent or cannot be decoded, so this checks both.
    // The plain name is taken, hence the "-2".
    EXPECT_FALSE(QImage(QDir(s.pictures).filePath(QStringLiteral("kivora-qr-2.png"))).isNull());
    QFile again(taken.fileName());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "mine");
}

TEST(QrScreenOnScreen, AShortWindowGivesTheCompactCardWithoutTheHint) {
    // The width stays at the default 800 and only the height drops, from 900 to 600, so height
    // alone brings on the compact card.
    Stage s(QSize(800, 600));
    ASSERT_NE(s.screen, nullptr);
    QTRY_VERIFY(s.item("myQrLoaded")->isVisible());
    EXPECT_TRUE(s.item("myQrView")->property("compact").toBool());
    EXPECT_FALSE(s.item("myQrHint")->isVisible());
    EXPECT_EQ(s.item("qrCardAvatar")->property("size").toReal(), 40);
    EXPECT_GE(s.item("myQr")->width(), 120);
}

}  // namespace
