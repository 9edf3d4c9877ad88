// End to end over a real socket with the demo account: a receipt from an accepted payment, its PDF in the stored
// format kept and handed on twice from one download, a receipt's PDF served from the cache the second time,
// statements downloaded each time, and the photos tab's "Where" filter sent to the server.
#include "app/core/data/account_scope.h"
#include "app/core/debts/qml/debt_feedback.h"
#include "app/core/network/network_providers.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/widgets/refusal_presenter.h"
#include "app/features/debt_detail/presentation/widgets/photos_view.h"
#include "app/features/receipts/application/pdf_actions.h"
#include "app/features/receipts/presentation/receipt_screen_state.h"
#include "app/features/receipts/presentation/statement_sheet_state.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/file_share.h"
#include "framework/ui/sheet_host.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/support/container_test.h"
#include "tests/support/fake_api/debt_write_routes.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/loopback_client.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::runTask;

namespace {

class NoPrint : public PdfOutput {
public:
    int printed = 0;
    QCoro::Task<void> print(QByteArray, QString) override {
        ++printed;
        co_return;
    }
};

// Keeps what it was handed: the shared file's bytes.
class KeptShare : public fw::FileShare {
public:
    QList<QByteArray> files;

protected:
    QCoro::Task<bool> shareFile(QString path, QString, QString) override {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files << f.readAll();
        co_return true;
    }
};

struct ReceiptsDemoAccount : testing_support::ContainerTest {
    QTemporaryDir dir;
    testing_support::TestSession session;
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    std::shared_ptr<NoPrint> output = std::make_shared<NoPrint>();
    std::shared_ptr<KeptShare> share = std::make_shared<KeptShare>();

    void SetUp() override {
        fw::AppFolders::setRootForTests(dir.path());
        ASSERT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->acceptToken("t0k");
        product->serveDemoDebts();
        registerDebtFeatures(*registry);
        c = std::make_unique<fw::ProviderContainer>(session.with({
            accountIdProvider.overrideWithValue(7),
            apiClientProvider.overrideWithValue(testing_support::loopbackClient(server.apiUrl())),
            localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/kivora.sqlite")),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
            pdfOutputProvider.overrideWithValue(std::shared_ptr<PdfOutput>(output)),
            fw::fileShareProvider.overrideWithValue(std::shared_ptr<fw::FileShare>(share)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        }));
    }
    void TearDown() override {
        ContainerTest::TearDown();
        fw::AppFolders::setRootForTests({});
    }
    int requests(const QByteArray& method, const QByteArray& path) const {
        int n = 0;
        for (const auto& r : server.requests()) n += r.method == method && r.rawPath == path;
        return n;
    }
};

}  // namespace

TEST_F(ReceiptsDemoAccount, ARollReceiptIsDownloadedOnceAndSharedTwiceAndStatementsEachTime) {
    ReceiptScreenState screen;
    screen.setContainer(c.get());
    screen.setEntryId("dbt_demo_1_e2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.appearance() == ReceiptScreenState::Loaded; }, 10000));
    EXPECT_EQ(screen.paper().rows.first().label, "Paid by");
    screen.setFormat("80mm");
    for (int i = 1; i <= 2; ++i) {
        screen.share();
        ASSERT_TRUE(QTest::qWaitFor([&] { return share->files.size() == i && !screen.busy(); }, 10000));
    }
    EXPECT_EQ(requests("GET", "/api/v1/entries/dbt_demo_1_e2/receipt.pdf"), 1);
    EXPECT_EQ(share->files[0], share->files[1]);
    EXPECT_TRUE(share->files[0].startsWith("%PDF-"));
    for (const auto& r : server.requests())
        if (r.rawPath.endsWith("receipt.pdf")) EXPECT_EQ(r.rawQuery, "format=80mm&lang=en");

    // The stored format is the next screen's too.
    ReceiptScreenState next;
    next.setContainer(c.get());
    EXPECT_EQ(next.format(), "80mm");

    StatementSheetState sheet;
    sheet.setContainer(c.get());
    sheet.setDebtId("dbt_demo_1");
    sheet.print();
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->printed == 1 && !sheet.busy(); }, 10000));
    sheet.share();
    ASSERT_TRUE(QTest::qWaitFor([&] { return share->files.size() == 3 && !sheet.busy(); }, 10000));
    EXPECT_EQ(requests("GET", "/api/v1/debts/dbt_demo_1/statement.pdf"), 2);
}

TEST_F(ReceiptsDemoAccount, OnTheDebtAsksForEntryNone) {
    PhotosViewModel photos;
    photos.setContainer(c.get());
    photos.setDebtId("dbt_demo_11");
    photos.setOtherName("Nasreen Ali");
    ASSERT_TRUE(QTest::qWaitFor([&] { return photos.list() && photos.list()->model()->count() == 50; }, 10000));
    EXPECT_EQ(photos.loaded().count(), 50) << "50 a page of 120";
    photos.filterBar()->applyFilters({{"entry", QStringList{"none"}}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto& r : server.requests())
                if (r.rawPath == "/api/v1/debts/dbt_demo_11/attachments" && r.rawQuery.contains("entry=none"))
                    return true;
            return false;
        },
        10000));
}

// The server's refusals of a download as the user reads them, and a 200 that is no PDF, which is never kept.
TEST_F(ReceiptsDemoAccount, RefusedAndBrokenDownloadsSayWhyAndKeepNothing) {
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    setRefusalPresenter([](QObject* context, ApiException e) { return presentDebtError(context, std::move(e)); });
    QStringList toasts;
    QObject::connect(&host, &fw::SheetHost::toastRequested, &host, [&](const QString& text, int) { toasts << text; });
    ReceiptScreenState screen;
    screen.setContainer(c.get());
    screen.setEntryId("dbt_demo_1_e2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.appearance() == ReceiptScreenState::Loaded; }, 10000));
    const struct {
        const char* code;
        std::optional<int> retryAfter;
        const char* toast;
    } cases[] = {
        {"TOO_MANY_REQUESTS", 30, "Please wait 30 seconds and try again."},
        {"TOO_MANY_REQUESTS", std::nullopt, "Please wait 60 seconds and try again."},
        {"NOT_FOUND", std::nullopt, "This debt couldn't be found"},
        {"NOT_PDF", std::nullopt, "Something went wrong. Please try again."},
    };
    for (const auto& k : cases) {
        toasts.clear();
        product->debtWrites()->refuseNextPdf(QString::fromLatin1(k.code), k.retryAfter);
        screen.share();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty() && !screen.busy(); }, 10000)) << k.code;
        EXPECT_TRUE(toasts[0].startsWith(QString::fromUtf8(k.toast))) << toasts[0].toStdString();
    }
    EXPECT_TRUE(share->files.isEmpty());
    int kept = 0;
    for (QDirIterator it(fw::AppFolders::temporary(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();
         it.next())
        ++kept;
    EXPECT_EQ(kept, 0) << "nothing of a refused or broken download is kept";
    // The next download is a PDF again, and it is the one shared.
    screen.share();
    ASSERT_TRUE(QTest::qWaitFor([&] { return share->files.size() == 1 && !screen.busy(); }, 10000));
    EXPECT_TRUE(share->files[0].startsWith("%PDF-"));
    EXPECT_EQ(requests("GET", "/api/v1/entries/dbt_demo_1_e2/receipt.pdf"), 5);
    setRefusalPresenter({});
    fw::setRootSheetHost(nullptr);
}

TEST_F(ReceiptsDemoAccount, AReceiptPdfIsFetchedOnceAndThenServedFromTheCache) {
    auto receipts = c->read(receiptsRepositoryProvider);
    const Receipt receipt = runTask(receipts->receipt("dbt_demo_1_e2"));
    EXPECT_EQ(receipt.debt.reference, "KV-1A01");
    auto pdfs = c->read(pdfActionsProvider);
    const QByteArray first = runTask(pdfs->receipt(receipt, ReceiptFormat::roll, AppLanguage::en));
    const QByteArray second = runTask(pdfs->receipt(receipt, ReceiptFormat::roll, AppLanguage::en));
    EXPECT_EQ(first, second);
    EXPECT_EQ(product->debtWrites()->pdfsServed(), 1) << "the second came from the cache";
    EXPECT_EQ(requests("GET", "/api/v1/entries/dbt_demo_1_e2/receipt.pdf"), 1);
    for (const auto& r : server.requests())
        if (r.rawPath.endsWith("receipt.pdf")) EXPECT_EQ(r.rawQuery, "format=80mm&lang=en");

    QBuffer buffer;
    buffer.setData(first);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    EXPECT_EQ(document.status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(document.pageCount(), 1);
    EXPECT_THROW(runTask(receipts->receipt("dbt_demo_4")), ApiException) << "an entry without a receipt";
}
