// Receipt PDFs in the cache's "pdf" folder, the receipt layout preference and drawing a PDF's pages.
#include "app/features/receipts/application/pdf_actions.h"
#include "app/core/network/api_exception.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/receipts/printing/pdf_pages.h"
#include "framework/platform/app_folders.h"
#include "tests/support/run_task.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::runTask;

namespace {

// Stands in for the server and writes down each request. A receipt's body repeats its request, for
// example "%PDF-1.4 e1 a4 en", so a test can tell from the bytes which request they came from.
class CountingReceipts : public ReceiptsRepository {
public:
    QStringList requests;
    bool notPdf = false;  // a 200 whose body is something else (a proxy's page)
    QCoro::Task<QByteArray> receiptPdf(QString entryId, ReceiptFormat format, AppLanguage language) override {
        // Recorded before the notPdf branch, so an answer that is later refused still counts as a
        // request.
        requests << entryId + u' ' + wireText(format) + u' ' + languageCode(language);
        if (notPdf) co_return QByteArray("<html>sign in to the network</html>");
        co_return QByteArray("%PDF-1.4 ") + requests.last().toLatin1();
    }
    QCoro::Task<QByteArray> statementPdf(QString debtId, AppLanguage) override {
        // The language is left out of the record, so statements are counted by debt alone.
        requests << "statement " + debtId;
        if (notPdf) co_return QByteArray("<html></html>");
        co_return QByteArray("%PDF-1.4 statement");
    }
};

// The entry id is the same for every receipt built here: the number changes the cache name but not
// the recorded request. The amendment time is stored as raw JSON text, so a malformed one passes
// here and fails only when the cache name is made.
Receipt receiptNumbered(const QString& number, std::optional<const char*> amendedAt = std::nullopt) {
    Receipt r;
    r.receiptNumber = number;
    r.entryId = QStringLiteral("e1");
    if (amendedAt) {
        RawObject amended;
        amended.value = nlohmann::ordered_json{{"at", *amendedAt}};
        r.amended = amended;
    }
    return r;
}

// Gives each test an empty cache folder, a counting repository and preferences in memory. The test
// keeps its own pointers to both fakes, so it can change answers and inspect requests while the
// container uses the same objects.
struct Pdfs : ::testing::Test {
    QTemporaryDir dir;
    std::shared_ptr<CountingReceipts> repo = std::make_shared<CountingReceipts>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::unique_ptr<fw::ProviderContainer> c;
    void SetUp() override {
        fw::AppFolders::setRootForTests(dir.path());
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            receiptsRepositoryProvider.overrideWithValue(std::shared_ptr<ReceiptsRepository>(repo)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs))});
    }
    void TearDown() override {
        // The container goes first, while the folder root it worked with is still set; the root is
        // a global setting and has to be cleared for the tests that follow.
        c.reset();
        fw::AppFolders::setRootForTests({});
    }
    // Runs the whole fetch to its end. An error inside the coroutine is thrown again here, which
    // the EXPECT_THROW checks rely on.
    QByteArray fetch(const Receipt& r, ReceiptFormat f, AppLanguage l) {
        return runTask(c->read(pdfActionsProvider)->receipt(r, f, l));
    }
    QString pdfDir() { return fw::AppFolders::cache() + "/pdf"; }
};

}  // namespace

TEST(ReceiptCacheName, NumberFormatLanguageAndAmendmentTime) {
    EXPECT_EQ(receiptCacheName(receiptNumbered("R-17"), ReceiptFormat::roll, AppLanguage::en), "R-17_80mm_en_0.pdf");
    // 10:00 UTC on 1 March 2026 is 1772359200 seconds after the epoch; the .123456 adds 123 ms and
    // the rest is cut. With the time in the name, an amended receipt misses the copy made before
    // the amendment.
    EXPECT_EQ(
        receiptCacheName(receiptNumbered("R-17", "2026-03-01T10:00:00.123456Z"), ReceiptFormat::a4, AppLanguage::ckb),
        "R-17_a4_ckb_1772359200123.pdf");
    // Slashes and the space become underscores while the dots stay. With no separator left, ".."
    // is merely part of a file name and cannot lead out of the folder.
    EXPECT_EQ(receiptCacheName(receiptNumbered("../up/R 1"), ReceiptFormat::a4, AppLanguage::ar),
              ".._up_R_1_a4_ar_0.pdf");
    // A bad time has to throw: falling back to 0 would give the name of the unamended receipt and
    // could serve its old copy.
    EXPECT_THROW(receiptCacheName(receiptNumbered("R-1", "yesterday"), ReceiptFormat::a4, AppLanguage::en),
                 DecodeError);
    EXPECT_EQ(receiptCacheName(receiptNumbered(""), ReceiptFormat::a4, AppLanguage::en), "receipt_a4_en_0.pdf");
}

TEST_F(Pdfs, ALongNumberIsKeptAndTheBytesAreServedWhenTheCopyCannotBeKept) {
    // Three hundred digits exceed the 255 bytes that common file systems allow for a name. The
    // single request counted below shows that a copy was kept under some shorter name and found
    // again.
    const Receipt longNumber = receiptNumbered(QString(300, u'7'));
    EXPECT_EQ(fetch(longNumber, ReceiptFormat::a4, AppLanguage::en), "%PDF-1.4 e1 a4 en");
    EXPECT_EQ(fetch(longNumber, ReceiptFormat::a4, AppLanguage::en), "%PDF-1.4 e1 a4 en");
    EXPECT_EQ(repo->requests.size(), 1) << "the second read comes from the kept copy";

    // A folder where the copy would go: the write fails, the downloaded receipt is shown all the same.
    QDir().mkpath(pdfDir() + "/R-8_a4_en_0.pdf");
    EXPECT_EQ(fetch(receiptNumbered("R-8"), ReceiptFormat::a4, AppLanguage::en), "%PDF-1.4 e1 a4 en");
}

TEST_F(Pdfs, AReceiptIsFetchedOncePerFormatAndLanguageThenReadFromTheCache) {
    const Receipt r = receiptNumbered("R-17");
    const QByteArray first = fetch(r, ReceiptFormat::roll, AppLanguage::en);
    EXPECT_EQ(fetch(r, ReceiptFormat::roll, AppLanguage::en), first);
    fetch(r, ReceiptFormat::roll, AppLanguage::ckb);
    fetch(r, ReceiptFormat::a4, AppLanguage::en);
    // Read again after the other two were stored, to show that they did not overwrite it: five
    // fetches, three requests.
    EXPECT_EQ(fetch(r, ReceiptFormat::roll, AppLanguage::en), first);
    EXPECT_EQ(repo->requests, (QStringList{"e1 80mm en", "e1 80mm ckb", "e1 a4 en"}));
    EXPECT_TRUE(QFile::exists(pdfDir() + "/R-17_80mm_en_0.pdf"));

    // Statements are asked for every time.
    runTask(c->read(pdfActionsProvider)->statement("d1", AppLanguage::en));
    runTask(c->read(pdfActionsProvider)->statement("d1", AppLanguage::en));
    EXPECT_EQ(repo->requests.count("statement d1"), 2);
}

TEST_F(Pdfs, AnEmptyOrHalfWrittenCopyIsNeverServedAndOutsideNamesStayInTheFolder) {
    const Receipt r = receiptNumbered("R-9");
    QDir().mkpath(pdfDir());
    QFile truncated(pdfDir() + "/R-9_a4_en_0.pdf");
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.close();  // what an interrupted write without the temporary file would leave
    // The copy of zero bytes is treated as a miss, so the receipt is requested and the file is
    // replaced under the same name.
    EXPECT_FALSE(fetch(r, ReceiptFormat::a4, AppLanguage::en).isEmpty());
    EXPECT_EQ(repo->requests.size(), 1);
    EXPECT_EQ(QDir(pdfDir()).entryList(QDir::Files), QStringList{"R-9_a4_en_0.pdf"}) << "no temporary file left behind";

    // Joined to the folder as it stands, this number would climb two levels up from "pdf"; the
    // cleaned name keeps it inside.
    fetch(receiptNumbered("../../escape"), ReceiptFormat::a4, AppLanguage::en);
    EXPECT_TRUE(QFile::exists(pdfDir() + "/.._.._escape_a4_en_0.pdf"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/escape_a4_en_0.pdf"));

    EXPECT_THROW(fetch(receiptNumbered("R-2", "not a time"), ReceiptFormat::a4, AppLanguage::en), DecodeError);
    // The two are R-9 and the escaping number. R-2 adds none because the cache name, and with it
    // the time, is worked out before the download.
    EXPECT_EQ(repo->requests.size(), 2) << "a bad amendment time fails before any request";
}

TEST_F(Pdfs, AnAnswerThatIsNotAPdfIsNeverKeptNorACopyThatIsNot) {
    const Receipt r = receiptNumbered("R-3");
    repo->notPdf = true;
    // The answer arrives as a success with an HTML body, so the content itself has to be checked
    // before it is written; a kept copy would be shown again on each later read.
    EXPECT_THROW(fetch(r, ReceiptFormat::a4, AppLanguage::en), FileSystemError);
    EXPECT_FALSE(QFile::exists(pdfDir() + "/R-3_a4_en_0.pdf"));
    EXPECT_THROW(runTask(c->read(pdfActionsProvider)->statement("d1", AppLanguage::en)), FileSystemError);
    // Has the right name and is not empty, so only its missing PDF header tells that it must not
    // be served.
    QFile stale(pdfDir() + "/R-3_a4_en_0.pdf");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("<html>kept by an older version</html>");
    stale.close();
    repo->notPdf = false;
    EXPECT_TRUE(fetch(r, ReceiptFormat::a4, AppLanguage::en).startsWith("%PDF-"));
    // One request is the refused download above, the other this one. The statement is recorded
    // under its own text and does not count here.
    EXPECT_EQ(repo->requests.count("e1 a4 en"), 2) << "the bad copy is a miss";
}

TEST_F(Pdfs, AReceiptPlantedInTheSharedTemporaryFolderIsNeverServed) {
    // A folder open to every account where the temporary folder goes, holding a forged copy of the receipt.
    const QString planted = dir.path() + "/tmp";
    QDir().mkpath(planted + "/pdf");
    // Carries the very name the cache would look up and starts with a PDF header, so neither name
    // nor content check would reject it. What keeps it out is that the lookup goes to the app's
    // own cache folder.
    QFile forged(planted + "/pdf/R-5_a4_en_0.pdf");
    ASSERT_TRUE(forged.open(QIODevice::WriteOnly));
    forged.write("%PDF-1.4 forged");
    forged.close();
    // In Qt's permission flags each hex digit stands for one group, so four sevens give read,
    // write and execute to owner, user, group and others.
    ASSERT_TRUE(QFile::setPermissions(planted, QFileDevice::Permissions(0x7777)));
    EXPECT_EQ(fetch(receiptNumbered("R-5"), ReceiptFormat::a4, AppLanguage::en), "%PDF-1.4 e1 a4 en");
    EXPECT_EQ(repo->requests, QStringList{"e1 a4 en"});
}

TEST_F(Pdfs, TheReceiptLayoutIsA4UntilSetAndStoresItsWireText) {
    EXPECT_EQ(c->read(receiptFormatProvider), ReceiptFormat::a4);
    c->read(receiptFormatProvider.notifier())->set(ReceiptFormat::roll);
    // Lets pending events run first, so that the write to the preferences is done before the
    // stored text is read.
    testing_support::drainEvents();
    EXPECT_EQ(c->read(receiptFormatProvider), ReceiptFormat::roll);
    EXPECT_EQ(prefs->getString("receipt_format"), "80mm");
    runTask(prefs->setString("receipt_format", "damaged"));
    // A new object is built on the same preferences because the provider's state already holds
    // roll; this one has to read the damaged text and falls back to A4.
    EXPECT_EQ(ReceiptFormatPref(prefs).state(), ReceiptFormat::a4);
}

TEST(SystemPdfOutput, DrawsEveryPageOfTheDocumentOntoTheDevice) {
    QByteArray source;
    {
        // The inner scope matters: the painter is destroyed first, then the writer, which
        // completes the PDF. Reading source before that would find an unfinished document.
        QBuffer out(&source);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setResolution(72);
        QPainter p(&writer);
        p.fillRect(QRect(0, 0, 200, 200), Qt::black);  // page 1: a black square at the top left
        writer.newPage();
        p.fillRect(QRect(0, 0, 50, 50), Qt::black);
    }
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&in);
    ASSERT_EQ(document.pageCount(), 2);

    QByteArray printed;
    QBuffer target(&printed);
    target.open(QIODevice::WriteOnly);
    {
        QPdfWriter device(&target);
        device.setResolution(72);
        EXPECT_EQ(renderPdfPages(document, device), 2);
    }
    target.close();
    QBuffer back(&printed);
    back.open(QIODevice::ReadOnly);
    QPdfDocument result;
    result.load(&back);
    ASSERT_EQ(result.pageCount(), 2);
    const QImage first = result.render(0, QSize(200, 280));
    // Alpha is tested as well because a fully transparent pixel has gray value 0 and would
    // otherwise pass as black.
    const auto dark = [](QRgb p) { return qAlpha(p) > 200 && qGray(p) < 60; };
    // An A4 page is 595 points wide, so at 200 pixels across pixel 10 lies about 30 points in,
    // well within the square of 200. Pixel (190, 270) lies near 565 and 812 points, far outside
    // it.
    EXPECT_TRUE(dark(first.pixel(10, 10))) << "the layout is kept: dark where the source was dark";
    EXPECT_FALSE(dark(first.pixel(190, 270)));
}

// An 80 mm receipt printed on A4 keeps its shape: as wide as the printable area, top-centred, not stretched down
// the page; a document with no page draws nothing.
TEST(SystemPdfOutput, APageKeepsItsShapeOnLargerPaper) {
    QByteArray source;
    {
        QBuffer out(&source);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(80, 100), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        // The page is about 227 by 283 points, so a square of 1000 overshoots it on both axes and
        // leaves no white edge.
        p.fillRect(QRect(0, 0, 1000, 1000), Qt::black);  // the whole receipt black
    }
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&in);
    ASSERT_EQ(document.pageCount(), 1);

    QByteArray printed;
    QBuffer target(&printed);
    target.open(QIODevice::WriteOnly);
    {
        QPdfWriter device(&target);
        device.setResolution(72);
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setPageMargins(QMarginsF(0, 0, 0, 0));
        EXPECT_EQ(renderPdfPages(document, device), 1);
    }
    target.close();
    QBuffer back(&printed);
    back.open(QIODevice::ReadOnly);
    QPdfDocument result;
    result.load(&back);
    // Rendered at one pixel per millimetre. Widened from 80 to 210 mm the receipt grows by 2.625,
    // so its 100 mm become about 262: row 100 is black at the left edge, and row 290 lies below
    // the receipt.
    const QImage page = result.render(0, QSize(210, 297));
    const auto dark = [](QRgb p) { return qAlpha(p) > 200 && qGray(p) < 60; };
    EXPECT_TRUE(dark(page.pixel(105, 10))) << "the top, in the middle";
    EXPECT_FALSE(dark(page.pixel(105, 290))) << "not stretched to the foot of the page";
    EXPECT_TRUE(dark(page.pixel(5, 100))) << "as wide as the page";

    QPdfDocument empty;
    QByteArray none;
    QBuffer device0(&none);
    device0.open(QIODevice::WriteOnly);
    QPdfWriter writer0(&device0);
    EXPECT_EQ(renderPdfPages(empty, writer0), 0);
}

TEST(SystemPdfOutput, ACancelledPrintDialogEndsThePrintAndNamesTheJobAfterTheDocument) {
    QByteArray pdf;
    {
        QBuffer out(&pdf);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        QPainter p(&writer);
        p.drawText(20, 20, "Receipt");
    }
    SystemPdfOutput output(test_support::besideTestBinary(KIVORA_PRINTING_PATH));
    bool ended = false;
    // The lambda captures nothing because the closure is gone at the end of this statement while
    // the coroutine still runs. Parameters live in the coroutine's frame: the bytes are copied,
    // and the two references point to locals that outlast the print.
    auto printing = [](SystemPdfOutput& o, QByteArray bytes, bool& done) -> QCoro::Task<void> {
        co_await o.print(bytes, "RC 1/2");
        done = true;
    }(output, pdf, ended);
    QPrintDialog* dialog = nullptr;
    // The print is suspended while its dialog is open, so the test goes on and looks through the
    // top-level windows until the dialog is visible.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible()) dialog = d;
            return dialog != nullptr;
        },
        5000));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // The space and the slash of "RC 1/2" both become underscores in the job's name.
    EXPECT_EQ(dialog->printer()->docName().toStdString(), "RC_1_2");
    // Cancelling has to resume the suspended coroutine; otherwise whoever awaits the print would
    // wait forever.
    dialog->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000)) << "the print never ended";
}

TEST(SystemPdfOutput, APrintWithoutTheLibraryOrOfUnreadableBytesFailsWithoutADialog) {
    // The first row fails on the library's path, the second loads the library but hands it bytes
    // that are no PDF. Both must surface as the same error type.
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("/nonexistent/kivora_printing"), QByteArray("%PDF-1.4 x")},
        {test_support::besideTestBinary(KIVORA_PRINTING_PATH), QByteArray("not a pdf")},
    };
    for (const auto& [library, bytes] : cases) {
        SystemPdfOutput output(library);
        EXPECT_THROW(runTask(output.print(bytes, "RC 1")), FileSystemError) << library.toStdString();
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<QPrintDialog*>(w) && w->isVisible());
    }
}
