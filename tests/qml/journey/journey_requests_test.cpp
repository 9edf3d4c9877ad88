// Journeys of what one side asks and the other answers through the real screens: change requests of every kind
// answered from the review screen, a debt offered to a third person and accepted by her, a payment taken by QR,
// the receipt and the statement saved as files, and a payment the server keeps turning away.
#include "app/core/debts/domain/change_logic.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/bidi.h"
#include "app/features/receipts/application/pdf_actions.h"
#include "framework/platform/file_saver.h"
#include "framework/routing/router.h"
#include "tests/qml/journey/journey_fixture.h"
#include "tests/support/fake_api/debt_write_routes.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace journey;

namespace {

// The save dialog answered with a path in a folder of the journey's own.
class SaveInto : public fw::FileSaver {
public:
    explicit SaveInto(QString folder) : folder_(std::move(folder)) {}
    QStringList asked;

protected:
    QCoro::Task<std::optional<QString>> askPath(QString suggestedName, QString) override {
        asked << suggestedName;
        co_return folder_ + u'/' + suggestedName;
    }

private:
    QString folder_;
};

// The print dialog as the system shows it: a window of its own that takes the keyboard while it is open, and
// is accepted at once.
class PrintInWindow : public PdfOutput {
public:
    int printed = 0;
    QCoro::Task<void> print(QByteArray, QString) override {
        QWindow dialog;
        dialog.resize(400, 300);
        dialog.show();
        dialog.requestActivate();
        QTest::qWaitFor([&] { return dialog.isActive(); }, 2000);
        ++printed;
        dialog.hide();
        co_return;
    }
};

class Requests : public Journey {
protected:
    QTemporaryDir saves;
    std::shared_ptr<SaveInto> shilanSaves = std::make_shared<SaveInto>(saves.path());
    std::shared_ptr<PrintInWindow> shilanPrinter = std::make_shared<PrintInWindow>();

    bool overTls() const override { return true; }
    std::vector<fw::Override> deviceOf(const QString& name) override {
        if (name != QStringLiteral("Shilan")) return {};
        return {fw::fileSaverProvider.overrideWithValue(std::shared_ptr<fw::FileSaver>(shilanSaves)),
                pdfOutputProvider.overrideWithValue(std::shared_ptr<PdfOutput>(shilanPrinter))};
    }

    const nlohmann::ordered_json* change(const QString& debtId, const char* action) {
        const nlohmann::ordered_json* last = nullptr;
        for (const auto& c : product.world().changes)
            if (c["debt"].value("id", std::string()) == debtId.toStdString() &&
                c.value("action", std::string()) == action)
                last = &c;
        return last;
    }
    std::string changeStatus(const QString& debtId, const char* action) {
        const auto* c = change(debtId, action);
        return c ? c->value("status", std::string()) : std::string("none");
    }
    const nlohmann::ordered_json& stored(const QString& debtId) { return product.world().find(debtId)->record; }

    // The debt's menu by keyboard, then the row of that item.
    static ::testing::AssertionResult menu(AppClient& c, const QString& item) {
        if (auto pressed = press(c, "debtDetailMore"); !pressed) return pressed;
        if (!c.waitFor([&] { return c.byName("debtMenuSheet"); }))
            return ::testing::AssertionFailure() << "no menu\n" << shownItems(c).toStdString();
        return press(c, "debt-menu-" + item);
    }

    // The debt's page, then the review of its waiting request from the page's banner.
    static bool openReview(AppClient& c, const QString& title) {
        if (!openDebt(c, title)) return false;
        QQuickItem* review = c.waitFor([&] { return c.byName("changeBannerReview"); });
        if (!review) return false;
        c.click(review);
        QQuickItem* bar = c.waitFor([&] {
            QQuickItem* accept = c.byName("crAccept");
            return accept && accept->isEnabled() ? accept : nullptr;
        });
        return bar != nullptr;
    }

    // Answers the open review: accepts it (through its confirmation when it asks one) or rejects it with a reason.
    static bool answerReview(AppClient& c, bool accept) {
        if (accept) {
            if (!press(c, "crAccept")) return false;
            if (QQuickItem* sure = c.waitFor([&] { return c.byName("confirmButton"); }, 1500)) c.click(sure);
        } else {
            if (!press(c, "crReject")) return false;
            QQuickItem* reason = c.waitFor([&] { return c.byName("rejectReason"); });
            if (!reason) return false;
            c.click(reason);
            c.type("That is not what we agreed");
            if (!press(c, "rejectConfirm")) return false;
        }
        // The outcome, or a celebration over it (the page under a sheet is hidden while it shows).
        if (!c.waitFor([&] {
                QQuickItem* outcome = c.byName("changeOutcome");
                return outcome ? outcome : c.byName("celebrationDialog");
            }))
            return false;
        // Back to the page it was opened from, by Escape (the first closes a celebration that a close brings).
        for (int i = 0; i < 2; ++i) {
            c.key(Qt::Key_Escape);
            if (c.waitFor([&] { return c.byName("changeReviewScreen") ? nullptr : c.byName("appShell"); }, 1500))
                return true;
        }
        return false;
    }

    // Types into the named field, reached by Tab (or a click when Tab does not reach it).
    static bool fill(AppClient& c, const QString& name, const QString& text) {
        QQuickItem* field = c.waitFor([&] { return c.byName(name); });
        if (!field) return false;
        if (!c.tabTo([&](QQuickItem* f) { return within(f, field); })) c.click(field);
        c.key(Qt::Key_A, Qt::ControlModifier);  // over what the field starts with
        c.type(text);
        return true;
    }

    QString lentToSoran(const char* title, const char* amount, const char* due = nullptr,
                        const char* currency = "IQD") {
        nlohmann::ordered_json body = {{"type", "one_time"},
                                       {"currency", currency},
                                       {"title", title},
                                       {"amount", amount},
                                       {"counterparty_id", fake_api::DemoWorld::kSoran}};
        if (due) body["due_date"] = due;
        return acceptedBySoran(body, title);
    }

    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Requests, EachKindOfChangeIsAskedOnOneSideAndAnsweredFromTheReviewScreenOnTheOther) {
    const QString debtId = lentToSoran("Phone repair", "40000", "2026-03-20");
    ASSERT_FALSE(debtId.isEmpty());

    // Shilan asks to change the details; Soran rejects it with a reason.
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Phone repair")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(menu(*shilan, "requestEdit"));
    ASSERT_TRUE(fill(*shilan, "cr-reason", "Phone screen repair")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(press(*shilan, "crSend"));
    ASSERT_TRUE(shilan->waitFor([&] {
        return changeStatus(debtId, "edit") == "pending" ? shilan->byName("debtDetailScreen") : nullptr;
    })) << shownItems(*shilan).toStdString();
    soran->activate();
    ASSERT_TRUE(openReview(*soran, "Phone repair")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(answerReview(*soran, false)) << shownItems(*soran).toStdString();
    EXPECT_EQ(changeStatus(debtId, "edit"), "rejected");
    EXPECT_EQ(stored(debtId)["title"], "Phone repair");

    // Soran, who owes, asks for more time; Shilan accepts.
    ASSERT_TRUE(openDebt(*soran, "Phone repair")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(menu(*soran, "extendDueDate"));
    ASSERT_TRUE(press(*soran, "extendChip_0")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(press(*soran, "crSend"));
    ASSERT_TRUE(soran->waitFor([&] {
        return changeStatus(debtId, "extend_due_date") == "pending" ? soran->byName("debtDetailScreen") : nullptr;
    })) << shownItems(*soran).toStdString();
    shilan->activate();
    pass(61s);
    ASSERT_TRUE(openReview(*shilan, "Phone repair")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(answerReview(*shilan, true)) << shownItems(*shilan).toStdString();
    EXPECT_EQ(changeStatus(debtId, "extend_due_date"), "accepted");
    EXPECT_GT(stored(debtId)["due_date"].get<std::string>(), std::string("2026-03-20"));

    // A photo added at Shilan's asking, then taken away at Soran's: each accepted by the other.
    try {
        testing_support::runTask(
            shilan->container()
                ->read(changeRequestsRepositoryProvider)
                ->create(debtId, ChangeBodies::addPhotos(nullptr, {QStringLiteral("upl_journey_1")})));
    } catch (const std::exception& e) { FAIL() << e.what(); }
    soran->activate();
    pass(61s);
    ASSERT_TRUE(openReview(*soran, "Phone repair")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(soran->waitFor([&] { return soran->byName("changeDetails"); }));
    ASSERT_TRUE(answerReview(*soran, true)) << shownItems(*soran).toStdString();
    ASSERT_EQ(changeStatus(debtId, "add_attachments"), "accepted");
    ASSERT_EQ(stored(debtId)["attachments"].size(), 1u);
    const QString photoId = QString::fromStdString(stored(debtId)["attachments"][0]["id"].get<std::string>());
    try {
        testing_support::runTask(soran->container()
                                     ->read(changeRequestsRepositoryProvider)
                                     ->create(debtId, ChangeBodies::removePhotos(nullptr, {photoId})));
    } catch (const std::exception& e) { FAIL() << e.what(); }
    shilan->activate();
    pass(61s);
    ASSERT_TRUE(openReview(*shilan, "Phone repair")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(answerReview(*shilan, true)) << shownItems(*shilan).toStdString();
    EXPECT_EQ(changeStatus(debtId, "remove_attachments"), "accepted");
    EXPECT_TRUE(stored(debtId)["attachments"].empty());

    // Shilan asks to delete the debt; Soran accepts through the confirmation.
    ASSERT_TRUE(openDebt(*shilan, "Phone repair")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(menu(*shilan, "requestDelete"));
    ASSERT_TRUE(press(*shilan, "confirmButton")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(shilan->waitFor([&] {
        return changeStatus(debtId, "delete") == "pending" ? shilan->byName("debtDetailScreen") : nullptr;
    })) << shownItems(*shilan).toStdString();
    soran->activate();
    pass(61s);
    ASSERT_TRUE(openReview(*soran, "Phone repair")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(answerReview(*soran, true)) << shownItems(*soran).toStdString();
    EXPECT_EQ(changeStatus(debtId, "delete"), "accepted");
    EXPECT_EQ(stored(debtId)["status"], "deleted");
}

TEST_F(Requests, AnOpenAccountWithNothingOwedIsClosedAtOneSidesAskingAndTheOtherSidesAccepting) {
    const QString debtId = acceptedBySoran({{"type", "open"},
                                            {"currency", "IQD"},
                                            {"title", "Tea stall tab"},
                                            {"counterparty_id", fake_api::DemoWorld::kSoran}},
                                           "tab");
    ASSERT_FALSE(debtId.isEmpty());
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Tea stall tab")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(menu(*shilan, "close")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(press(*shilan, "confirmButton")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(shilan->waitFor([&] {
        return changeStatus(debtId, "close") == "pending" ? shilan->byName("debtDetailScreen") : nullptr;
    })) << shownItems(*shilan).toStdString();
    soran->activate();
    ASSERT_TRUE(openReview(*soran, "Tea stall tab")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(answerReview(*soran, true)) << shownItems(*soran).toStdString();
    EXPECT_EQ(changeStatus(debtId, "close"), "accepted");
    EXPECT_EQ(stored(debtId)["status"], "settled");
}

// Shilan offers Nasreen "Old phone", whose other party deleted their account: Nasreen reads who will owe whom on
// its waiting card and accepts it from the review, keyboard only; Shilan's side then names her.
TEST_F(Requests, AnOfferedDebtIsAcceptedByTheOneOfferedIt) {
    product.debtWrites()->startDemo();
    third = std::make_unique<AppClient>(QStringLiteral("Nasreen"), server.apiUrl());
    ASSERT_TRUE(third->booted());
    ASSERT_TRUE(third->signIn(QStringLiteral("nasreen@example.com"))) << shownItems(*third).toStdString();
    AppClient& nasreen = *third;
    try {
        testing_support::runTask(
            shilan->container()
                ->read(debtsRepositoryProvider)
                ->requestTransfer(QStringLiteral("dbt_demo_orphan"), fake_api::DemoWorld::kNasreen, std::nullopt));
    } catch (const std::exception& e) { FAIL() << e.what(); }
    pass(61s);
    nasreen.activate();
    nasreen.key(Qt::Key_2, Qt::ControlModifier);
    QQuickItem* card = nasreen.waitFor([&] {
        for (QQuickItem* t : nasreen.allByName("waitingCardSubtitle"))
            if (t->property("text").toString() == "Old phone") {
                for (QQuickItem* up = t; up; up = up->parentItem())
                    if (up->objectName() == "waitingCard" || up->objectName().startsWith("waitingCard_")) return up;
            }
        return static_cast<QQuickItem*>(nullptr);
    });
    ASSERT_TRUE(card) << shownItems(nasreen).toStdString();
    const auto texts = textsOf(nasreen);
    EXPECT_EQ(findItem(card, "waitingCardDetail")->property("text").toString().toStdString(),
              texts->frameTexts().youWillOwe(isolate(QStringLiteral("Shilan Aziz"))).toStdString());
    QQuickItem* review = findItem(card, "waitingCardReview");
    ASSERT_TRUE(review && review->isVisible()) << shownItems(nasreen).toStdString();
    ASSERT_TRUE(nasreen.tabTo([&](QQuickItem* f) { return within(f, review); })) << nasreen.focusedName().toStdString();
    nasreen.key(Qt::Key_Return);
    ASSERT_TRUE(nasreen.waitFor([&] { return nasreen.byName("transferReviewScreen"); }))
        << shownItems(nasreen).toStdString();
    QQuickItem* sentence = nasreen.waitFor([&] {
        QQuickItem* s = nasreen.byName("transferReviewSentence");
        return s && !s->property("text").toString().isEmpty() ? s : nullptr;
    });
    ASSERT_TRUE(sentence);
    EXPECT_EQ(sentence->property("text").toString().toStdString(),
              texts->frameTexts().youWillOwe(isolate(QStringLiteral("Shilan Aziz"))).toStdString());
    ASSERT_TRUE(press(nasreen, "transfer-accept"));
    if (QQuickItem* sure = nasreen.waitFor([&] { return nasreen.byName("confirmButton"); }, 1500)) nasreen.click(sure);
    ASSERT_TRUE(nasreen.waitFor([&] { return nasreen.byName("debtDetailScreen"); }))
        << shownItems(nasreen).toStdString();
    EXPECT_TRUE(nasreen.location().endsWith("dbt_demo_orphan")) << nasreen.location().toStdString();
    std::string status;
    for (const auto& t : product.world().transfers)
        if (t.value("to_user", nlohmann::ordered_json::object()).value("id", qint64(0)) ==
                fake_api::DemoWorld::kNasreen &&
            t.value("debt", nlohmann::ordered_json::object()).value("title", std::string()) == "Old phone")
            status = t.value("status", std::string());
    EXPECT_EQ(status, "accepted");

    // Shilan finds the debt by the top bar's search: it is now with Nasreen.
    shilan->activate();
    pass(61s);
    shilan->key(Qt::Key_F, Qt::ControlModifier);
    shilan->type("Old phone");
    pass(1s);  // the search waits for a pause in typing
    // The answer's row, not the typed text: Down and Return before it arrives would open nothing.
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("searchDebt_0"); })) << shownItems(*shilan).toStdString();
    shilan->key(Qt::Key_Down);
    shilan->key(Qt::Key_Return);
    EXPECT_TRUE(shilan->waitFor([&] {
        QQuickItem* page = shilan->byName("debtDetailScreen");
        return page && shilan->location().endsWith("dbt_demo_orphan") && shownItems(*shilan).contains("Nasreen Ali")
                   ? page
                   : nullptr;
    })) << shownItems(*shilan).toStdString();
}

// Shilan shows a payment code from the debt; Soran opens the code's link (the way a code leaves the desktop's
// screen: the scanner is a phone's), pays, and opens his receipt, whose QR brings Shilan to the debt.
TEST_F(Requests, APaymentTakenByQrReachesBothSidesAndTheReceiptsCodeOpensTheDebt) {
    const QString debtId = lentToSoran("Bike repair", "60000");
    ASSERT_FALSE(debtId.isEmpty());
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Bike repair")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(press(*shilan, "quickAction_receiveByQr")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("receiveByQrSheet"); }))
        << shownItems(*shilan).toStdString();
    ASSERT_TRUE(fill(*shilan, "receiveAmount", "15000"));
    ASSERT_TRUE(press(*shilan, "showQr"));
    QQuickItem* code = shilan->waitFor([&] {
        QQuickItem* c = shilan->byName("receiveByQrAction");
        return c && !c->property("payload").toString().isEmpty() ? c : nullptr;
    });
    ASSERT_TRUE(code) << shownItems(*shilan).toStdString();
    const QString payload = code->property("payload").toString();
    ASSERT_TRUE(payload.startsWith("kivora://pq/")) << payload.toStdString();

    soran->activate();
    soran->container()->read(routerProvider)->router().push(payload);
    QQuickItem* paid = soran->waitFor([&] { return soran->byName("payByQrPaid"); }, 10000);
    ASSERT_TRUE(paid) << shownItems(*soran).toStdString();
    const auto* debt = product.world().find(debtId);
    ASSERT_FALSE(debt->entries.empty());
    EXPECT_EQ(debt->entries.back()["amount"].value("amount", qint64(0)), 15000);

    // Shilan's code screen turns into its result once she looks again.
    shilan->activate();
    pass(5s);
    EXPECT_TRUE(shilan->waitFor([&] { return shilan->byName("paymentQrResult"); }, 10000))
        << shownItems(*shilan).toStdString();

    soran->activate();
    ASSERT_TRUE(press(*soran, "payByQrReceipt"));
    QQuickItem* qr = soran->waitFor([&] {
        QQuickItem* q = soran->byName("receiptQr");
        return q && !q->property("payload").toString().isEmpty() ? q : nullptr;
    });
    ASSERT_TRUE(qr) << shownItems(*soran).toStdString();
    const QString link = qr->property("payload").toString();
    ASSERT_TRUE(link.startsWith("kivora://d/")) << link.toStdString();
    shilan->activate();
    shilan->container()->read(routerProvider)->router().push(link);
    ASSERT_TRUE(shilan->waitFor(
        [&] {
            QQuickItem* page = shilan->byName("debtDetailScreen");
            return page && shilan->location().contains(debtId) ? page : nullptr;
        },
        10000))
        << shilan->location().toStdString() << "\n"
        << shownItems(*shilan).toStdString();
}

TEST_F(Requests, TheReceiptAndTheStatementAreSavedWhereTheUserChoseAsPdfFiles) {
    // Dollars: an amount in cents shown as dollars would read a hundred times too small.
    const QString debtId = lentToSoran("Textbooks", "900.00", nullptr, "USD");
    ASSERT_FALSE(debtId.isEmpty());
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Textbooks")) << shownItems(*shilan).toStdString();
    const QString payment = record(*shilan, debtId, "recordPayment", "300");
    ASSERT_FALSE(payment.isEmpty());

    QQuickItem* tile = entryTile(*shilan, payment);
    ASSERT_TRUE(tile);
    QQuickItem* more = findItem(tile, "entryMore");
    ASSERT_TRUE(more);
    shilan->click(more);
    ASSERT_TRUE(press(*shilan, "entryMenu_receipt")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("receiptPaper"); }, 10000))
        << shownItems(*shilan).toStdString();
    QQuickItem* amount = shilan->waitFor([&] { return shilan->byName("receiptAmount"); });
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->property("amount").toDouble(), 30000.0) << "the amount in cents, as the money text takes it";

    // Printed from the keyboard: after the dialog the keyboard is back on the screen, and Escape still leaves.
    ASSERT_TRUE(press(*shilan, "receiptPrint"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shilanPrinter->printed == 1; }, 10000));
    EXPECT_TRUE(shilan->waitFor([&] {
        QQuickItem* f = shilan->window().activeFocusItem();
        return f && within(f, shilan->byName("receiptScreen")) ? f : nullptr;
    })) << "the keyboard is nowhere after the print dialog";
    shilan->key(Qt::Key_Escape);
    ASSERT_TRUE(shilan->waitFor([&] {
        return shilan->byName("receiptScreen") ? nullptr : shilan->byName("debtDetailScreen");
    })) << shownItems(*shilan).toStdString();

    shilan->click(findItem(entryTile(*shilan, payment), "entryMore"));
    ASSERT_TRUE(press(*shilan, "entryMenu_receipt")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("receiptPaper"); }, 10000))
        << shownItems(*shilan).toStdString();
    ASSERT_TRUE(press(*shilan, "receiptSave"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shilanSaves->asked.size() == 1 && QFile::exists(saves.filePath(shilanSaves->asked[0])); }, 10000));
    EXPECT_TRUE(bytesOf(saves.filePath(shilanSaves->asked[0])).startsWith("%PDF-"));
    // The toast says where.
    EXPECT_TRUE(shilan->waitFor([&] {
        return shownItems(*shilan).contains(shilanSaves->asked[0]) ? shilan->byName("receiptScreen") : nullptr;
    })) << shownItems(*shilan).toStdString();

    shilan->key(Qt::Key_Escape);
    ASSERT_TRUE(openDebt(*shilan, "Textbooks")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(menu(*shilan, "statement"));
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("statementSheet"); })) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(press(*shilan, "statementSave"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shilanSaves->asked.size() == 2 && QFile::exists(saves.filePath(shilanSaves->asked[1])); }, 10000));
    EXPECT_NE(shilanSaves->asked[0], shilanSaves->asked[1]);
    EXPECT_TRUE(bytesOf(saves.filePath(shilanSaves->asked[1])).startsWith("%PDF-"));
}

// The server answers a queued payment "try later" every time: past the retry limit it stops waiting and says
// so with the server's own message, and "Send again" is offered.
TEST_F(Requests, APaymentTheServerKeepsPuttingOffEndsNotSentWithItsMessage) {
    const QString debtId = lentToSoran("Gym membership", "45000");
    ASSERT_FALSE(debtId.isEmpty());
    const char* busy = "The ledger is busy, try again later.";
    for (int i = 0; i < 8; ++i)
        server.script("POST", QStringLiteral("/api/v1/debts/%1/entries").arg(debtId),
                      fake_api::refusal(503, "SERVICE_UNAVAILABLE", busy));
    const size_t before = product.world().find(debtId)->entries.size();
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Gym membership")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(recordPaymentOffline(*shilan, "5000")) << shownItems(*shilan).toStdString();
    shilan->connectivity().setOnline(true);

    const auto texts = textsOf(*shilan);
    QQuickItem* refused = nullptr;
    for (int hour = 0; hour < 24 && !refused; ++hour) {
        pass(1h);
        refused = shilan->waitFor(
            [&] {
                QQuickItem* t = shilan->byName("outboxTile");
                QQuickItem* chip = t ? findItem(t, "outboxChip") : nullptr;
                return chip && chip->property("label").toString() == texts->homeTexts().outboxNotSentChip() ? t
                                                                                                            : nullptr;
            },
            300);
    }
    ASSERT_TRUE(refused) << shownItems(*shilan).toStdString();
    EXPECT_EQ(findItem(refused, "outboxError")->property("text").toString(), QString::fromLatin1(busy));
    EXPECT_TRUE(findItem(refused, "outboxSendAgain")->isVisible());
    EXPECT_EQ(product.world().find(debtId)->entries.size(), before) << "nothing was recorded";
}

// A plan Shilan made waits for Soran: his accept sheet counts its rows and names the first and the last.
TEST_F(Requests, TheAcceptSheetOfAWaitingPlanCountsItsRowsAndNamesItsFirstAndLast) {
    nlohmann::ordered_json plan = {{"type", "installment"},
                                   {"currency", "IQD"},
                                   {"title", "Sofa plan"},
                                   {"total", "300000"},
                                   {"counterparty_id", fake_api::DemoWorld::kSoran},
                                   {"schedule",
                                    {{{"due_date", "2026-03-20"}, {"amount", "100000"}},
                                     {{"due_date", "2026-04-20"}, {"amount", "100000"}},
                                     {{"due_date", "2026-05-20"}, {"amount", "100000"}}}}};
    try {
        testing_support::runTask(shilan->container()->read(debtsRepositoryProvider)->create(plan, "journey-sofa"));
    } catch (const std::exception& e) { FAIL() << e.what(); }
    soran->activate();
    ASSERT_TRUE(openDebt(*soran, "Sofa plan")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(press(*soran, "debtAction_accept"));
    QQuickItem* card = soran->waitFor([&] { return soran->byName("debtSummaryCard"); });
    ASSERT_TRUE(card) << shownItems(*soran).toStdString();
    QStringList lines;
    for (QQuickItem* i :
         findItems(card, [](QQuickItem* i) { return i->isVisible() && !i->property("text").toString().isEmpty(); }))
        lines << i->property("text").toString();
    const auto texts = textsOf(*soran);
    const QString all = lines.join(u'|');
    for (const QString& expected : {texts->wizardTexts().fieldInstallments(), texts->wizardTexts().installmentsCount(3),
                                    texts->detailTexts().firstInstallment(), DateL10n::fullDate(QDate(2026, 3, 20)),
                                    texts->detailTexts().lastInstallment(), DateL10n::fullDate(QDate(2026, 5, 20))})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << " not in " << all.toStdString();
    ASSERT_TRUE(press(*soran, "acceptCancel"));
}

// At 860 px (the compact layout) the debts page's top bar search finds a debt by its title, and its field keeps the
// keyboard while the rows come in.
TEST_F(Requests, TheCompactDebtsPagesSearchFindsADebtByItsTitle) {
    ASSERT_FALSE(lentToSoran("Garden chairs", "20000").isEmpty());
    ASSERT_FALSE(lentToSoran("Piano lessons", "20000").isEmpty());
    third = std::make_unique<AppClient>(QStringLiteral("Shilan at 860"), server.apiUrl(), QSize(860, 900));
    ASSERT_TRUE(third->booted());
    ASSERT_TRUE(third->signIn(QStringLiteral("shilan@example.com")));
    AppClient& c = *third;
    c.activate();
    QQuickItem* tab = c.waitFor([&] { return c.byName("navTab_1"); });
    if (!tab) tab = c.waitFor([&] { return c.byName("navBarTab_1"); });
    ASSERT_TRUE(tab) << shownItems(c).toStdString();
    c.click(tab);
    QQuickItem* toggle = c.waitFor([&] { return c.byName("debtsSearchToggle"); });
    ASSERT_TRUE(toggle) << shownItems(c).toStdString();
    c.click(toggle);
    pass(100ms);  // a person types a moment after the click
    ASSERT_TRUE(c.waitFor([&] { return c.focusedName() == "searchFieldInput" ? c.focused() : nullptr; }))
        << c.focusedName().toStdString();
    c.type("Garden");
    pass(1s);  // the search waits for a pause in typing
    const auto titles = [&] {
        QStringList shown;
        for (QQuickItem* t : c.allByName("debtCardTitle")) shown << t->property("text").toString();
        return shown;
    };
    EXPECT_TRUE(c.waitFor(
        [&] { return titles() == QStringList{"Garden chairs"} ? c.byName("debtsSearchToggle") : nullptr; }, 8000))
        << titles().join(", ").toStdString() << "\n"
        << shownItems(c).toStdString();
    // The answer's rows came in under the field: it keeps the keyboard for more typing.
    EXPECT_EQ(c.focusedName().toStdString(), "searchFieldInput");
}

}  // namespace
