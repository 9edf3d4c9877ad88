// The receipt paper's blocks, the dashed divider, the PDF language sheet, the receipt screen's states and its one
// output at a time, and the statement downloaded every time.
#include "app/core/debts/qml/debt_feedback.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/network/api_exception.h"
#include "app/core/network/json_reader.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/refusal_presenter.h"
#include "app/features/receipts/application/pdf_actions.h"
#include "app/features/receipts/application/receipts_providers.h"
#include "app/features/receipts/presentation/pdf_options.h"
#include "app/features/receipts/presentation/receipt_paper.h"
#include "app/features/receipts/presentation/receipt_screen_state.h"
#include "app/features/receipts/presentation/statement_sheet_state.h"
#include "framework/async/completer.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/file_saver.h"
#include "framework/platform/file_share.h"
#include "framework/platform/platform_error.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/container_test.h"
#include "tests/support/run_task.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;

namespace {

const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

PublicUser person(const char* name) {
    PublicUser p;
    p.name = QString::fromUtf8(name);
    return p;
}

Receipt baseReceipt() {
    Receipt r;
    r.receiptNumber = "RC-1A02-7";
    r.entryId = "e7";
    r.debt.title = "Laptop";
    r.payer = person("Karwan");
    r.receiver = person("Shilan");
    r.amount = Money(50000, Currency::iqd);
    r.occurredAt = QDate(2026, 2, 3);
    r.remainingAfter.amount = Money(150000, Currency::iqd);
    r.remainingAfter.direction = RemainingDirection::payerOwes;
    r.qrPayload = "kivora://receipt/RC-1A02-7";
    return r;
}

QStringList labels(const ReceiptPaperContent& c) {
    QStringList out;
    for (const ReceiptRow& row : c.rows) out << row.label;
    return out;
}

}  // namespace

TEST(ReceiptPaper, TheAmountBlockByDiscountAndPayment) {
    struct Case {
        const char* name;
        std::optional<qint64> paid, discount;
        const char* label;
        qint64 amount;
        bool discountLine;
    } cases[] = {
        {"plain payment", std::nullopt, std::nullopt, "Amount", 50000, false},
        {"paid amount wins", 40000, std::nullopt, "Amount", 40000, false},
        {"zero discount", 40000, 0, "Amount", 40000, false},
        {"forgive only", 0, 10000, "Discount", 10000, false},
        {"payment and discount", 40000, 10000, "Paid", 40000, true},
    };
    for (const Case& c : cases) {
        Receipt r = baseReceipt();
        if (c.paid) r.paidAmount = Money(*c.paid, Currency::iqd);
        if (c.discount) r.discountAmount = Money(*c.discount, Currency::iqd);
        const ReceiptPaperContent p = receiptPaperContent(r, en(), AppLanguage::en);
        EXPECT_EQ(p.amountLabel.toStdString(), c.label) << c.name;
        EXPECT_EQ(p.amount.amount, c.amount) << c.name;
        EXPECT_EQ(!p.discountLine.isEmpty(), c.discountLine) << c.name;
        if (c.discountLine) EXPECT_TRUE(p.discountLine.startsWith("Discount: \u2066")) << "isolated";
    }
}

TEST(ReceiptPaper, RowsRemainingConfirmationInstallmentsNoteAndPill) {
    Receipt r = baseReceipt();
    ReceiptPaperContent p = receiptPaperContent(r, en(), AppLanguage::en);
    EXPECT_EQ(p.heading, "Payment receipt");
    EXPECT_EQ(labels(p),
              (QStringList{"Paid by", "Received by", "Debt", "Date the money moved", "Left after this payment"}));
    EXPECT_TRUE(p.rows[0].bold && p.rows[1].bold && !p.rows[2].bold && p.rows[4].bold);
    EXPECT_TRUE(p.rows[4].value.startsWith("Karwan still owes")) << p.rows[4].value.toStdString();
    EXPECT_TRUE(p.amendedPill.isEmpty());
    EXPECT_TRUE(p.allocations.isEmpty());
    EXPECT_TRUE(p.allocationCaption.isEmpty());

    r.remainingAfter.direction = RemainingDirection::receiverOwes;
    EXPECT_TRUE(receiptPaperContent(r, en(), AppLanguage::en).rows[4].value.startsWith("Shilan still owes"));
    r.remainingAfter.direction = RemainingDirection::settledUp;
    EXPECT_EQ(receiptPaperContent(r, en(), AppLanguage::en).rows[4].value, "You're all square");
    // An unread direction reads as settled up.
    EXPECT_EQ(
        RemainingAfter::fromJson(JsonReader(nlohmann::ordered_json{{"amount", {{"amount", 0}, {"currency", "IQD"}}},
                                                                   {"direction", "sideways"}}))
            .direction,
        RemainingDirection::settledUp);

    r.isDownPayment = true;
    r.confirmedAt = fw::Instant::parseIso("2026-02-03T22:00:00Z");  // 4 February in Baghdad
    r.note = "";
    p = receiptPaperContent(r, en(), AppLanguage::en);
    EXPECT_EQ(p.heading, "Down payment receipt");
    EXPECT_EQ(p.rows[4].label, "Accepted");
    EXPECT_EQ(p.rows[4].value, QStringLiteral("\u20662026-02-04\u2069")) << "no confirmer: the date alone";
    EXPECT_EQ(p.rows.size(), 6) << "an empty note has no row";
    r.confirmedBy = person("Shilan");
    r.note = "Cash at the shop";
    RawObject amended;
    amended.value = nlohmann::ordered_json{{"at", "2026-02-10T21:30:00Z"}};
    r.amended = amended;
    r.allocation = {{1, QDate(2026, 3, 1), Money(30000, Currency::iqd)},
                    {2, std::nullopt, Money(20000, Currency::iqd)}};
    p = receiptPaperContent(r, en(), AppLanguage::en);
    EXPECT_EQ(p.rows[4].value, QStringLiteral("\u20662026-02-04\u2069 · Shilan"));
    EXPECT_EQ(p.rows.last().label, "Note");
    EXPECT_EQ(p.rows.last().value, "Cash at the shop");
    EXPECT_EQ(p.amendedPill, QStringLiteral("Amended on \u20662026-02-11\u2069"));
    EXPECT_EQ(p.allocationCaption, "Toward installments");
    ASSERT_EQ(p.allocations.size(), 2);
    EXPECT_EQ(p.allocations[0].label, QStringLiteral("Installment 1 · \u20662026-03-01\u2069"));
    EXPECT_EQ(p.allocations[1].label, QStringLiteral("Installment 2 · ")) << "no due date: it ends with the separator";
}

TEST(DashedDivider, OneDashEveryEightPixels) {
    for (const auto& [width, dashes] : {std::pair{0.0, 0}, {7.9, 0}, {8.0, 1}, {15.9, 1}, {16.0, 2}, {300.0, 37}})
        EXPECT_EQ(dashCount(width), dashes) << width;
}

TEST(PdfLanguage, TheSheetAnswersItsChoiceAndADismissalNothing) {
    QVariant answer;
    QVariantMap asked;
    setPdfSheetOpener([&](QObject*, QUrl url, QVariantMap properties) -> QCoro::Task<QVariant> {
        EXPECT_EQ(url, pdfLanguageSheetUrl());
        asked = properties;
        co_return answer;
    });
    QObject context;
    for (const auto& [given, expected] :
         {std::pair<QVariant, std::optional<AppLanguage>>{QVariant("ar"), AppLanguage::ar},
          {QVariant("ckb"), AppLanguage::ckb},
          {QVariant(), std::nullopt},
          {QVariant("fr"), std::nullopt}}) {
        answer = given;
        EXPECT_EQ(testing_support::runTask(pickPdfLanguage(&context, AppLanguage::ckb)), expected);
        EXPECT_EQ(asked.value("current").toString(), "ckb");
    }
    setPdfSheetOpener({});
}

namespace {

class FakeReceipts : public ReceiptsRepository {
public:
    std::optional<ApiException> refuseReceipt, refusePdf;
    std::optional<Receipt> served;  // else baseReceipt()
    QStringList pdfRequests;
    int receiptLoads = 0;
    QCoro::Task<Receipt> receipt(QString) override {
        ++receiptLoads;
        if (refuseReceipt) throw *refuseReceipt;
        co_return served ? *served : baseReceipt();
    }
    QCoro::Task<QByteArray> receiptPdf(QString entryId, ReceiptFormat format, AppLanguage language) override {
        pdfRequests << entryId + u' ' + wireText(format) + u' ' + languageCode(language);
        if (refusePdf) throw *refusePdf;
        co_return QByteArray("%PDF-1.4 receipt");
    }
    QCoro::Task<QByteArray> statementPdf(QString debtId, AppLanguage language) override {
        pdfRequests << "statement " + debtId + u' ' + languageCode(language);
        co_return QByteArray("%PDF-1.4 statement");
    }
};

class FakeOutput : public PdfOutput {
public:
    QStringList printed;
    std::optional<fw::Completer<bool>> hold;
    std::optional<ApiException> failAfterHold;
    QCoro::Task<void> print(QByteArray, QString name) override {
        printed << name;
        if (hold) co_await hold->wait();
        if (failAfterHold) throw *failAfterHold;
    }
};

class FakeShare : public fw::FileShare {
public:
    QStringList shared;
    bool dismiss = false;
    bool fail = false;

protected:
    QCoro::Task<bool> shareFile(QString path, QString mime, QString) override {
        shared << QFileInfo(path).fileName() + u' ' + mime;
        if (fail) throw fw::PlatformError("share_failed", "test");
        co_return !dismiss;
    }
};

// The save dialog's seam: answers a path in the test's folder, or none for a cancelled dialog.
class AnsweringSaver : public fw::FileSaver {
public:
    std::optional<QString> answer;
    QStringList offered;

protected:
    QCoro::Task<std::optional<QString>> askPath(QString name, QString filter) override {
        offered << name + u' ' + filter;
        std::optional<QString> copy = answer;  // clang 14 moves from a member named in co_return
        co_return copy;
    }
};

struct ReceiptScreen : testing_support::ContainerTest {
    QTemporaryDir dir;
    std::shared_ptr<FakeReceipts> repo = std::make_shared<FakeReceipts>();
    std::shared_ptr<FakeOutput> output = std::make_shared<FakeOutput>();
    std::shared_ptr<FakeShare> share = std::make_shared<FakeShare>();
    std::shared_ptr<AnsweringSaver> saver = std::make_shared<AnsweringSaver>();
    fw::SheetHost host;
    QList<QPair<QString, int>> toasts;
    void SetUp() override {
        fw::AppFolders::setRootForTests(dir.path());
        setRefusalPresenter([](QObject* context, ApiException e) { return presentDebtError(context, std::move(e)); });
        fw::setRootSheetHost(&host);
        QObject::connect(&host, &fw::SheetHost::toastRequested, &host, [this](const QString& text, int kind) {
            toasts.append({text, kind});
        });
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            receiptsRepositoryProvider.overrideWithValue(std::shared_ptr<ReceiptsRepository>(repo)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
            pdfOutputProvider.overrideWithValue(std::shared_ptr<PdfOutput>(output)),
            fw::fileShareProvider.overrideWithValue(std::shared_ptr<fw::FileShare>(share)),
            fw::fileSaverProvider.overrideWithValue(std::shared_ptr<fw::FileSaver>(saver))});
    }
    void TearDown() override {
        ContainerTest::TearDown();
        setRefusalPresenter({});
        fw::setRootSheetHost(nullptr);
        fw::AppFolders::setRootForTests({});
    }
    std::unique_ptr<ReceiptScreenState> screen() {
        auto s = std::make_unique<ReceiptScreenState>();
        s->setContainer(c.get());
        s->setEntryId("e7");
        return s;
    }
};

}  // namespace

TEST_F(ReceiptScreen, LoadingThenPaperAndTheErrorViewOnlyWithoutACopy) {
    repo->refuseReceipt = ApiException(500, "SERVER_ERROR", QStringLiteral("Down"));
    auto s = screen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == ReceiptScreenState::Failed; }, 5000));
    EXPECT_FALSE(s->errorMessage().isEmpty());
    repo->refuseReceipt.reset();
    s->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == ReceiptScreenState::Loaded; }, 5000));
    EXPECT_EQ(s->paper().number, "RC-1A02-7");
    EXPECT_EQ(s->paperWidth(), 520);
    // A failed reload keeps the paper.
    repo->refuseReceipt = ApiException(500, "SERVER_ERROR", QStringLiteral("Down"));
    s->retry();
    EXPECT_EQ(s->appearance(), ReceiptScreenState::Loaded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return repo->receiptLoads == 3; }, 5000));
    drainEvents();
    EXPECT_EQ(s->appearance(), ReceiptScreenState::Loaded);

    s->setFormat("80mm");
    EXPECT_EQ(s->paperWidth(), 300);
    EXPECT_EQ(screen()->format(), "80mm") << "the stored format is every receipt's";
}

TEST_F(ReceiptScreen, AnAmendmentTimeThatIsNoTimestampShowsTheErrorViewNotABlankPaper) {
    Receipt bad = baseReceipt();
    RawObject amended;
    amended.value = nlohmann::ordered_json{{"at", "last Tuesday"}};
    bad.amended = amended;
    repo->served = bad;
    auto s = screen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return repo->receiptLoads == 1; }, 5000));
    drainEvents();
    EXPECT_EQ(s->appearance(), ReceiptScreenState::Failed);
    EXPECT_FALSE(s->errorTitle().isEmpty());
    // A readable copy on retry draws.
    repo->served.reset();
    s->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == ReceiptScreenState::Loaded; }, 5000));
    EXPECT_EQ(s->paper().number, "RC-1A02-7");
}

TEST_F(ReceiptScreen, OutputsReadTheirChoicesAtTheStartAndRunOneAtATime) {
    auto s = screen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == ReceiptScreenState::Loaded; }, 5000));
    s->setFormat("80mm");
    s->setLanguage("ar");
    output->hold.emplace();
    s->print();
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->printed.size() == 1; }, 5000));
    EXPECT_TRUE(s->busy());
    s->setLanguage("en");
    s->print();  // ignored while busy
    s->share();
    output->hold->complete(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->busy(); }, 5000));
    EXPECT_EQ(output->printed, QStringList{"RC-1A02-7.pdf"});
    EXPECT_EQ(repo->pdfRequests, QStringList{"e7 80mm ar"});
    output->hold.reset();

    // Two shares of the same receipt: one download, the same file handed on.
    for (int i = 0; i < 2; ++i) {
        s->share();
        ASSERT_TRUE(QTest::qWaitFor([&] { return share->shared.size() == i + 1 && !s->busy(); }, 5000));
    }
    EXPECT_EQ(repo->pdfRequests, (QStringList{"e7 80mm ar", "e7 80mm en"}));
    EXPECT_EQ(share->shared, (QStringList{"RC-1A02-7.pdf application/pdf", "RC-1A02-7.pdf application/pdf"}));
    share->dismiss = true;
    s->share();
    ASSERT_TRUE(QTest::qWaitFor([&] { return share->shared.size() == 3 && !s->busy(); }, 5000));
    drainEvents();
    EXPECT_TRUE(toasts.isEmpty()) << "a dismissed share says nothing";
}

TEST_F(ReceiptScreen, RefusalsGoToThePresenterOtherFailuresSaySomethingWentWrong) {
    auto s = screen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == ReceiptScreenState::Loaded; }, 5000));
    const struct {
        std::optional<ApiException> refusal;
        bool shareFails;
        const char* toast;
    } cases[] = {
        {ApiException(404, "NOT_FOUND", QStringLiteral("gone")), false, "This debt couldn't be found"},
        {ApiException(429, "TOO_MANY_REQUESTS", QStringLiteral("slow"), {}, nlohmann::ordered_json::object(),
                      std::chrono::seconds(12)),
         false, "Please wait 12 seconds and try again."},
        {ApiException(429, "TOO_MANY_REQUESTS", QStringLiteral("slow")), false,
         "Please wait 60 seconds and try again."},
        {std::nullopt, true, "Something went wrong. Please try again."},
    };
    for (const auto& c : cases) {
        toasts.clear();
        repo->refusePdf = c.refusal;
        share->fail = c.shareFails;
        s->share();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000)) << c.toast;
        EXPECT_TRUE(toasts[0].first.startsWith(QString::fromUtf8(c.toast))) << toasts[0].first.toStdString();
        EXPECT_FALSE(s->busy());
    }
    // Gone before the answer: nothing shown.
    toasts.clear();
    repo->refusePdf.reset();
    output->hold.emplace();
    output->failAfterHold = ApiException(404, "NOT_FOUND", QStringLiteral("gone"));
    s->print();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !output->printed.isEmpty(); }, 5000));
    s.reset();
    output->hold->complete(true);
    drainEvents();
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(ReceiptScreen, EveryStatementIsDownloadedAgainUnderOneName) {
    StatementSheetState sheet;
    sheet.setContainer(c.get());
    sheet.setDebtId("d9");
    sheet.setLanguage("ar");
    sheet.print();
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->printed.size() == 1 && !sheet.busy(); }, 5000));
    sheet.share();
    ASSERT_TRUE(QTest::qWaitFor([&] { return share->shared.size() == 1 && !sheet.busy(); }, 5000));
    EXPECT_EQ(repo->pdfRequests, (QStringList{"statement d9 ar", "statement d9 ar"}));
    EXPECT_EQ(output->printed, QStringList{"statement.pdf"});
    EXPECT_EQ(share->shared, QStringList{"statement.pdf application/pdf"});
}

TEST_F(ReceiptScreen, SaveWritesWhereTheUserChoseAndSaysWhere) {
    // The share's copy lies in a private folder; a saved copy is where the user put it, and the toast names it.
    auto s = screen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == ReceiptScreenState::Loaded; }, 5000));
    saver->answer = dir.filePath("Documents/RC-1A02-7.pdf");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Documents")));
    s->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty() && !s->busy(); }, 5000));
    EXPECT_EQ(saver->offered, QStringList{"RC-1A02-7.pdf PDF files (*.pdf)"});
    QFile file(*saver->answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.4 receipt"));
    EXPECT_EQ(toasts[0].first, QStringLiteral("Saved to ") + isolateLtr(QDir::toNativeSeparators(*saver->answer)));
    EXPECT_EQ(toasts[0].second, int(ToastKind::Success));

    // The statement too; a cancelled dialog says nothing, a failed write says something went wrong.
    StatementSheetState sheet;
    sheet.setContainer(c.get());
    sheet.setDebtId("d9");
    toasts.clear();
    saver->answer.reset();
    sheet.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver->offered.size() == 2 && !sheet.busy(); }, 5000));
    drainEvents();
    EXPECT_TRUE(toasts.isEmpty());
    saver->answer = dir.filePath("no/such/folder/statement.pdf");
    sheet.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty() && !sheet.busy(); }, 5000));
    EXPECT_EQ(toasts[0].first, "Something went wrong. Please try again.");
    EXPECT_EQ(saver->offered.last(), "statement.pdf PDF files (*.pdf)");
}
