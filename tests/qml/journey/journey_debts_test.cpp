// Journeys of new debts and their entries on both sides: each kind of debt made in the wizard and answered by the
// other side, and payments and charges answered while the maker's page stays open.
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/emphasis.h"
#include "tests/qml/journey/journey_fixture.h"

#include <QColor>

using namespace journey;

namespace {

class DebtJourney : public Journey {
protected:
    // Ctrl+N, the kind's card and Soran in the person step, by keys: the amount step is shown.
    ::testing::AssertionResult startWizard(AppClient& c, const QString& type) {
        c.key(Qt::Key_N, Qt::ControlModifier);
        QQuickItem* wizard = c.waitFor([&] { return c.byName("createDebtScreen"); });
        if (!wizard) return ::testing::AssertionFailure() << "no wizard\n" << shownItems(c).toStdString();
        // The dialog has the keyboard as it opens, and Tab goes round inside it, never to the page behind.
        if (!c.waitFor([&] { return within(c.focused(), wizard) ? c.focused() : nullptr; }, 2000))
            return ::testing::AssertionFailure()
                   << "the keyboard stays behind the wizard on " << c.focusedName().toStdString();
        for (int step = 0; step < 12; ++step) {
            c.key(Qt::Key_Tab);
            if (!within(c.focused(), wizard))
                return ::testing::AssertionFailure() << "Tab left the wizard for " << c.focusedName().toStdString();
        }
        if (auto pressed = press(c, "debtTypeCard-" + type); !pressed) return pressed;
        if (auto pressed = press(c, QStringLiteral("friendRow-%1").arg(fake_api::DemoWorld::kSoran)); !pressed)
            return pressed;
        if (!c.waitFor([&] { return c.byName("amountStep"); }))
            return ::testing::AssertionFailure() << "no amount step\n" << shownItems(c).toStdString();
        return ::testing::AssertionSuccess();
    }

    // Tab to the text input inside the item, replace what it holds by keys.
    static ::testing::AssertionResult typeInto(AppClient& c, QQuickItem* field, const QString& text) {
        if (!field) return ::testing::AssertionFailure() << "no field";
        if (!c.tabTo([&](QQuickItem* f) { return within(f, field) && f->property("text").isValid(); }))
            return ::testing::AssertionFailure() << "Tab never reaches " << field->objectName().toStdString();
        c.key(Qt::Key_A, Qt::ControlModifier);
        c.key(Qt::Key_Backspace);
        c.type(text);
        return ::testing::AssertionSuccess();
    }

    // A click once the item has come to rest inside the window: a sheet slides in from below the window's edge.
    static void tap(AppClient& c, QQuickItem* item) {
        if (!item) return;
        c.scrollIntoView(item);
        const QRectF window(0, 0, c.window().width(), c.window().height());
        QRectF last;
        (void)QTest::qWaitFor(
            [&] {
                c.settle(1);
                const QRectF now = item->mapRectToScene(QRectF(QPointF(0, 0), item->size()));
                const bool still = now == last && window.contains(now.center());
                last = now;
                return still;
            },
            3000);
        c.click(item);
    }

    static QQuickItem* heroOf(AppClient& c) {
        return c.waitFor([&] { return c.byName("debtHero"); });
    }
    static QString heroText(AppClient& c) {
        QQuickItem* hero = c.byName("debtHero");
        return hero ? hero->property("text_").toString() : QString();
    }
    // The emphasised amount of the sentence, empty when it names none.
    static QString heroValue(AppClient& c) {
        QQuickItem* hero = c.byName("debtHero");
        return hero ? hero->property("value").toString() : QString();
    }

    // The debt of that title as the server keeps it.
    const fake_api::StoredDebt* madeDebt(const QString& title) {
        for (const auto& d : product.world().debts)
            if (d.record.value("title", std::string()) == title.toStdString()) return &d;
        return nullptr;
    }
};

TEST_F(DebtJourney, ADebtTheOtherSideRejectsLeavesBothHeadersWithoutAnAmountAndTheOpenPageFollows) {
    const QString debtId = [&] {
        try {
            auto made = testing_support::runTask(shilan->container()
                                                     ->read(debtsRepositoryProvider)
                                                     ->create({{"type", "one_time"},
                                                               {"currency", "USD"},
                                                               {"title", "Headphones"},
                                                               {"amount", "45.00"},
                                                               {"due_date", "2026-03-20"},
                                                               {"counterparty_id", fake_api::DemoWorld::kSoran}},
                                                              "journey-headphones"));
            return made.data.id;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return QString();
        }
    }();
    ASSERT_FALSE(debtId.isEmpty());
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Headphones")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(heroOf(*shilan));
    const QString waiting = chipTexts(*shilan);

    soran->activate();
    ASSERT_TRUE(openDebt(*soran, "Headphones")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(press(*soran, "debtAction_reject"));
    ASSERT_TRUE(press(*soran, "confirmButton"));
    const auto soranTexts = textsOf(*soran);
    ASSERT_TRUE(soran->waitFor([&] {
        return chipTexts(*soran).contains(soranTexts->homeTexts().badgeRejected()) ? soran->byName("debtHeader")
                                                                                   : nullptr;
    })) << shownItems(*soran).toStdString();
    // The borrower of a rejected debt owes nothing: the header reads by role, with no "$0.00" after it.
    const QString shilanName = isolate(product.world().person(fake_api::DemoWorld::kShilan).name);
    EXPECT_EQ(heroText(*soran).toStdString(), soranTexts->reportsTexts().youOwe(shilanName).toStdString());
    EXPECT_TRUE(heroValue(*soran).isEmpty()) << heroValue(*soran).toStdString();
    EXPECT_FALSE(soran->byName("debtAction_accept"));

    shilan->activate();
    pass(61s);
    const auto texts = textsOf(*shilan);
    ASSERT_TRUE(shilan->waitFor([&] {
        return chipTexts(*shilan).contains(texts->homeTexts().badgeRejected()) ? shilan->byName("debtHeader") : nullptr;
    })) << waiting.toStdString()
        << "\n"
        << shownItems(*shilan).toStdString();
    const QString soranName = product.world().person(fake_api::DemoWorld::kSoran).name;
    EXPECT_EQ(heroText(*shilan).toStdString(), texts->reportsTexts().owesYou(isolate(soranName)).toStdString());
    EXPECT_TRUE(heroValue(*shilan).isEmpty()) << heroValue(*shilan).toStdString();
}

TEST_F(DebtJourney, AnOpenAccountMadeInTheWizardIsAcceptedByTheOtherSide) {
    shilan->activate();
    ASSERT_TRUE(startWizard(*shilan, "open"));
    EXPECT_FALSE(shilan->byName("wizardAmount")) << "an open account has no amount";
    QQuickItem* reason = shilan->byName("wizardReason");
    ASSERT_TRUE(reason);
    tap(*shilan, reason);
    shilan->type("Corner shop");
    QQuickItem* next = shilan->byName("wizardContinue");
    ASSERT_TRUE(next && next->isEnabled());
    tap(*shilan, next);
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("reviewStep"); })) << shownItems(*shilan).toStdString();
    tap(*shilan, shilan->byName("wizardContinue"));
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("debtDetailScreen"); }))
        << shownItems(*shilan).toStdString();
    const auto texts = textsOf(*shilan);
    const QString soranName = isolate(product.world().person(fake_api::DemoWorld::kSoran).name);
    EXPECT_EQ(heroText(*shilan).toStdString(), texts->homeTexts().openPendingSent(soranName).toStdString());
    const fake_api::StoredDebt* made = madeDebt("Corner shop");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->record.value("type", std::string()), "open");

    soran->activate();
    ASSERT_TRUE(openDebt(*soran, "Corner shop")) << shownItems(*soran).toStdString();
    tap(*soran, soran->waitFor([&] { return soran->byName("debtAction_accept"); }));
    QQuickItem* sure = soran->waitFor([&] { return soran->byName("acceptConfirm"); });
    ASSERT_TRUE(sure) << shownItems(*soran).toStdString();
    tap(*soran, sure);
    ASSERT_TRUE(soran->waitFor([&] { return soran->byName("debtOpenNote"); })) << shownItems(*soran).toStdString();

    shilan->activate();
    pass(61s);
    EXPECT_TRUE(shilan->waitFor([&] { return shilan->byName("debtOpenNote"); })) << shownItems(*shilan).toStdString();
    EXPECT_EQ(heroText(*shilan).toStdString(), texts->homeTexts().openNoEntries().toStdString());
}

// Keyboard only: Continue stays off and looks off on an empty amount, and a row of the made schedule takes a new
// amount that the server keeps and the other side reads on its schedule.
TEST_F(DebtJourney, InstallmentsMadeByKeyboardWithEditedRowsReachTheOtherSidesSchedule) {
    shilan->activate();
    ASSERT_TRUE(startWizard(*shilan, "installment"));
    QQuickItem* next = shilan->byName("wizardContinue");
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->isEnabled()) << "an empty amount";
    const QColor offFill = next->property("fill").value<QColor>();
    // A press on it changes nothing.
    shilan->click(next);
    EXPECT_TRUE(shilan->byName("amountStep"));

    // The empty amount has the keyboard when its step comes.
    QQuickItem* amount = shilan->byName("heroAmountInput");
    ASSERT_TRUE(amount);
    EXPECT_TRUE(shilan->waitFor([&] { return within(shilan->focused(), amount) ? amount : nullptr; }, 2000))
        << shilan->focusedName().toStdString();
    ASSERT_TRUE(shilan->tabTo([&](QQuickItem* f) { return within(f, amount); }));
    shilan->type("300000");
    ASSERT_TRUE(typeInto(*shilan, shilan->byName("wizardReason"), "Phone plan"));
    ASSERT_TRUE(shilan->waitFor([&] { return next->isEnabled() ? next : nullptr; }));
    EXPECT_NE(next->property("fill").value<QColor>().name().toStdString(), offFill.name().toStdString())
        << "a button that is off looks off";
    ASSERT_TRUE(press(*shilan, "wizardContinue"));

    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("scheduleStep"); })) << shownItems(*shilan).toStdString();
    // The first date from the picker, by keys: the 27th of this month.
    ASSERT_TRUE(press(*shilan, "scheduleFirstDate"));
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("datePickerSheet"); }))
        << shownItems(*shilan).toStdString();
    ASSERT_TRUE(shilan->tabTo([](QQuickItem* f) {
        return f->objectName() == u"datePickerDay" && f->property("inMonth").toBool() &&
               f->property("text").toString() == u"27";
    })) << shilan->focusedName().toStdString();
    shilan->key(Qt::Key_Return);
    ASSERT_TRUE(press(*shilan, "datePickerSelect"));
    ASSERT_TRUE(
        shilan->waitFor([&] { return shilan->byName("datePickerSheet") ? nullptr : shilan->byName("scheduleStep"); }));
    // Three installments of 100,000, then the first takes 50,000 more and the last 50,000 less.
    for (int step = 0; step < 3; ++step) ASSERT_TRUE(press(*shilan, "stepperDecrease"));
    ASSERT_TRUE(press(*shilan, "scheduleGenerate"));
    QQuickItem* first = shilan->waitFor([&] { return shilan->byName("scheduleRow-1-0"); });
    ASSERT_TRUE(first) << shownItems(*shilan).toStdString();
    QQuickItem* last = shilan->waitFor([&] { return shilan->byName("scheduleRow-1-2"); });
    ASSERT_TRUE(last) << shownItems(*shilan).toStdString();
    EXPECT_FALSE(findItem(shilan->byName("scheduleStep"), "scheduleRow-1-3"));
    ASSERT_TRUE(typeInto(*shilan, findItem(first, "scheduleRowAmount"), "150000"));
    ASSERT_TRUE(typeInto(*shilan, findItem(last, "scheduleRowAmount"), "50000"));
    QQuickItem* status = shilan->byName("allocationStatus");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->property("text").toString().toStdString(),
              textsOf(*shilan)->wizardTexts().allocatedExact().toStdString());
    ASSERT_TRUE(press(*shilan, "wizardContinue"));
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("reviewStep"); })) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(press(*shilan, "wizardContinue"));
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("debtDetailScreen"); }))
        << shownItems(*shilan).toStdString();

    // What was sent is what was typed.
    const fake_api::StoredDebt* made = madeDebt("Phone plan");
    ASSERT_TRUE(made);
    const QString debtId = QString::fromStdString(made->record["id"].get<std::string>());
    const QList<ScheduleItem> plan = product.world().plans.value(debtId);
    ASSERT_EQ(plan.size(), 3) << debtId.toStdString();
    EXPECT_EQ(plan[0].amount, 150000);
    EXPECT_EQ(plan[1].amount, 100000);
    EXPECT_EQ(plan[2].amount, 50000);

    // Soran accepts by keys, then reads the same rows on his schedule.
    soran->activate();
    ASSERT_TRUE(openDebt(*soran, "Phone plan")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(press(*soran, "debtAction_accept"));
    ASSERT_TRUE(press(*soran, "acceptConfirm"));
    ASSERT_TRUE(soran->waitFor([&] {
        return soran->byName("debtAction_accept") ? nullptr : soran->byName("debtDetailScreen");
    })) << shownItems(*soran).toStdString();
    ASSERT_TRUE(press(*soran, "tab_schedule"));
    const qint64 expected[] = {150000, 100000, 50000};
    for (int n = 1; n <= 3; ++n) {
        QQuickItem* row = soran->waitFor([&] { return onPage(*soran, QStringLiteral("installment_%1").arg(n)); });
        ASSERT_TRUE(row) << n << "\n" << shownItems(*soran).toStdString();
        EXPECT_EQ(
            findItem(row, "installmentAmount")->property("text").toString().toStdString(),
            Money(expected[n - 1], Currency::iqd).display(soran->container()->read(languageProvider)).toStdString())
            << n;
    }
}

// Shilan borrows on an open account Soran made: what she records waits for him, and on an open account either side
// adds debt. Her page stays open throughout; a toast over it never takes the press meant for the bar.
TEST_F(DebtJourney, APaymentAndAChargeAreAnsweredAndOneWithdrawnWhileTheMakersPageStaysOpen) {
    const QString debtId = acceptedBySoran({{"type", "open"},
                                            {"currency", "IQD"},
                                            {"title", "Market tab"},
                                            {"counterparty_id", fake_api::DemoWorld::kShilan}},
                                           "market", true);
    ASSERT_FALSE(debtId.isEmpty());
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Market tab")) << shownItems(*shilan).toStdString();
    // Money she took counts at once: there is now something to pay back.
    const QString took = record(*shilan, debtId, "addCharge", "50000", 1);
    ASSERT_FALSE(took.isEmpty());
    EXPECT_TRUE(entryTile(*shilan, took)->property("waitingText").toString().isEmpty());

    // The toast of that entry is still up: a click on the bar under it opens the bar's sheet.
    QQuickItem* toast = shilan->byName("toast");
    ASSERT_TRUE(toast) << "the entry's toast";
    QQuickItem* pay = shilan->byName("debtAction_recordPayment");
    ASSERT_TRUE(pay);
    shilan->click(pay);
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("entry-amount"); }, 2000))
        << "the press went to the toast\n"
        << shownItems(*shilan).toStdString();
    const QString payment = recordInSheet(*shilan, debtId, "20000");
    ASSERT_FALSE(payment.isEmpty());
    const QString charge = record(*shilan, debtId, "addCharge", "5000", 0);
    ASSERT_FALSE(charge.isEmpty());
    const QString mistake = record(*shilan, debtId, "recordPayment", "1000");
    ASSERT_FALSE(mistake.isEmpty());
    for (const QString& id : {payment, charge, mistake})
        EXPECT_FALSE(entryTile(*shilan, id)->property("waitingText").toString().isEmpty()) << "waits for Soran";

    // She takes the last one back.
    QQuickItem* withdraw = findItem(entryTile(*shilan, mistake), "entryWithdraw");
    ASSERT_TRUE(withdraw && withdraw->isVisible());
    tap(*shilan, withdraw);
    QQuickItem* sure = shilan->waitFor([&] { return shilan->byName("confirmButton"); });
    ASSERT_TRUE(sure) << shownItems(*shilan).toStdString();
    tap(*shilan, sure);
    ASSERT_TRUE(shilan->waitFor([&] {
        QQuickItem* t = entryTile(*shilan, mistake);
        return t && t->property("waitingText").toString().isEmpty() ? t : nullptr;
    })) << shownItems(*shilan).toStdString();
    const QString withdrawnPill = entryTile(*shilan, mistake)->property("pillLabel").toString();
    EXPECT_FALSE(withdrawnPill.isEmpty());

    soran->activate();
    ASSERT_TRUE(openDebt(*soran, "Market tab")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(answer(*soran, payment, true)) << shownItems(*soran).toStdString();
    ASSERT_TRUE(answer(*soran, charge, false)) << shownItems(*soran).toStdString();
    QQuickItem* gone = entryTile(*soran, mistake);
    EXPECT_TRUE(gone == nullptr || (!gone->property("canConfirm").toBool() && !gone->property("canReject").toBool()))
        << "a withdrawn entry has nothing to answer";

    // One revalidation later her open page shows both answers.
    shilan->activate();
    pass(61s);
    QQuickItem* refused = confirmedAndRefused(*shilan, payment, charge);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->property("pillLabel").toString(), withdrawnPill);
    // 50,000 taken, 20,000 paid back: the refused charge and the withdrawn payment count for nothing.
    const auto texts = textsOf(*shilan);
    const QString soranName = isolate(product.world().person(fake_api::DemoWorld::kSoran).name);
    EXPECT_TRUE(shilan->waitFor([&] {
        return heroText(*shilan) == texts->detailTexts().heroYouOwe(soranName, QString(QChar(kEmphasisMarker))) &&
                       heroValue(*shilan).contains(u"30,000")
                   ? heroOf(*shilan)
                   : nullptr;
    })) << heroText(*shilan).toStdString()
        << " / " << heroValue(*shilan).toStdString();
    const auto* stored = product.world().find(debtId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Debt::fromJson(JsonReader(stored->record)).balance.remaining.amount, 30000);
}

// At 860 px (the compact layout) the detail page's action bar and the entry sheet's Send come near the window's foot,
// where toasts show: while one shows, a click on the bar opens the sheet and the amount typed there is sent.
TEST_F(DebtJourney, WhileAToastShowsTheCompactActionBarAndTheSheetSendTheTypedAmount) {
    const QString debtId = activeDebtWithSoran("Desk lamp", "40000");
    ASSERT_FALSE(debtId.isEmpty());
    third = std::make_unique<AppClient>(QStringLiteral("Shilan at 860"), server.apiUrl(), QSize(860, 900));
    ASSERT_TRUE(third->booted());
    ASSERT_TRUE(third->signIn(QStringLiteral("shilan@example.com")));
    AppClient& c = *third;
    c.activate();
    // Toasts stay until the journey is done with them, however long the machine takes.
    for (QQuickItem* overlay : c.allByName("overlayHost")) overlay->setProperty("toastInterval", 600000);
    QQuickItem* tab = c.waitFor([&] { return c.byName("navTab_1"); });
    ASSERT_TRUE(tab) << shownItems(c).toStdString();
    c.click(tab);
    QQuickItem* card = c.waitFor([&] {
        for (QQuickItem* t : c.allByName("debtCardTitle"))
            if (t->property("text").toString() == u"Desk lamp") return t;
        return static_cast<QQuickItem*>(nullptr);
    });
    ASSERT_TRUE(card) << shownItems(c).toStdString();
    tap(c, card);
    ASSERT_TRUE(c.waitFor([&] { return c.byName("debtDetailScreen"); })) << shownItems(c).toStdString();
    ASSERT_FALSE(record(c, debtId, "recordPayment", "5000").isEmpty());
    ASSERT_TRUE(c.byName("toast")) << "the payment's toast";

    // The page's action bar lies at the window's foot, where the toast shows: a click on it reaches it.
    QQuickItem* pay = c.byName("debtAction_recordPayment");
    ASSERT_TRUE(pay);
    tap(c, pay);
    QQuickItem* field = c.waitFor([&] { return c.byName("entry-amount"); }, 2000);
    ASSERT_TRUE(field) << "the press went to the toast\n" << shownItems(c).toStdString();
    ASSERT_TRUE(c.tabTo([&](QQuickItem* f) { return within(f, field) && f->property("text").isValid(); }));
    c.type("7000");
    QQuickItem* send = c.byName("entry-send");
    ASSERT_TRUE(send);
    ASSERT_TRUE(c.byName("toast")) << "the toast still shows";
    const size_t before = product.world().find(debtId)->entries.size();
    tap(c, send);
    const auto* debt = product.world().find(debtId);
    ASSERT_TRUE(c.waitFor([&] { return debt->entries.size() > before ? c.byName("debtDetailScreen") : nullptr; }))
        << "the press never reached Send\n"
        << shownItems(c).toStdString();
    EXPECT_EQ(debt->entries.back()["amount"].value("amount", qint64(0)), 7000);
}

// Both agree to delete a debt with 15,000 still owed: Shilan's open page takes the deletion and no longer says
// what is owed.
TEST_F(DebtJourney, ADeletedDebtLeavesTheOpenPageWithoutItsLastBalance) {
    const QString debtId = activeDebtWithSoran("Bike repair", "15000");
    ASSERT_FALSE(debtId.isEmpty());
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Bike repair")) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(shilan->waitFor([&] { return heroValue(*shilan).contains(u"15,000") ? heroOf(*shilan) : nullptr; }))
        << heroValue(*shilan).toStdString();
    try {
        auto asked = testing_support::runTask(shilan->container()
                                                  ->read(changeRequestsRepositoryProvider)
                                                  ->create(debtId, {{"target_type", "debt"}, {"action", "delete"}}));
        testing_support::runTask(soran->container()->read(changeRequestsRepositoryProvider)->accept(asked.data));
    } catch (const std::exception& e) { FAIL() << e.what(); }

    pass(61s);
    const auto texts = textsOf(*shilan);
    ASSERT_TRUE(shilan->waitFor([&] {
        return chipTexts(*shilan).contains(texts->reportsTexts().badgeDeleted()) ? shilan->byName("debtHeader")
                                                                                 : nullptr;
    })) << chipTexts(*shilan).toStdString()
        << "\n"
        << shownItems(*shilan).toStdString();
    const QString soranName = isolate(product.world().person(fake_api::DemoWorld::kSoran).name);
    EXPECT_EQ(heroText(*shilan).toStdString(), texts->reportsTexts().owesYou(soranName).toStdString());
    EXPECT_TRUE(heroValue(*shilan).isEmpty()) << heroValue(*shilan).toStdString();
}

}  // namespace
