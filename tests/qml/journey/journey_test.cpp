// Journeys through the real app on both sides of one debt: Shilan and Soran each on a client of their own (the
// real root QML, shell and screens, desktop layout), signed in to one fake API over its loopback socket, driven
// by keys and clicks as a person would. The app clock moves only when a journey moves it, and any warning or
// error line of either client fails the journey.
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "tests/qml/journey/journey_fixture.h"

#include <algorithm>
#include <functional>
#include <utility>

using namespace journey;

namespace {

// A ring drawn where the keyboard is: the kit's FocusRing or a control's own ring, shown in the item.
bool ringShown(QQuickItem* item) {
    return !findItems(item, [](QQuickItem* i) {
                return i->isVisible() &&
                       (QString::fromLatin1(i->metaObject()->className()).startsWith(QLatin1String("FocusRing")) ||
                        i->objectName() == QLatin1String("focusRing"));
            }).isEmpty();
}

// Signed in and landed on the debts tab by the keyboard: the keyboard is on a control of the page, F6 and Tab
// move it to controls that show where it is.
TEST_F(Journey, AFreshLandingOnTheDebtsTabHasTheKeyboardOnARingedControl) {
    soran->activate();
    soran->key(Qt::Key_2, Qt::ControlModifier);
    QQuickItem* view = soran->waitFor([&] { return soran->byName("desktopDebtsView"); });
    ASSERT_TRUE(view) << shownItems(*soran).toStdString();
    ASSERT_TRUE(soran->waitFor([&] { return soran->byName("debtsRowTitle"); })) << shownItems(*soran).toStdString();
    QQuickItem* landed = soran->waitFor([&] {
        QQuickItem* f = soran->focused();
        return f && f->activeFocusOnTab() && within(f, view) ? f : nullptr;
    });
    ASSERT_TRUE(landed) << "the keyboard is on no control of the page: " << soran->focusedName().toStdString();
    EXPECT_TRUE(ringShown(landed)) << soran->focusedName().toStdString();

    soran->key(Qt::Key_F6);
    EXPECT_TRUE(ringShown(soran->focused())) << "F6 lands on " << soran->focusedName().toStdString();
    for (int step = 0; step < 3; ++step) {
        soran->key(Qt::Key_Tab);
        EXPECT_TRUE(ringShown(soran->focused())) << "Tab lands on " << soran->focusedName().toStdString();
    }
}

TEST_F(Journey, AOneTimeDebtMadeByKeyboardIsAcceptedPaidAndConfirmedByKeysAndTheOpenPageFollows) {
    shilan->activate();
    shilan->key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("createDebtScreen"); }))
        << shownItems(*shilan).toStdString();
    ASSERT_TRUE(press(*shilan, "debtTypeCard-oneTime"));
    ASSERT_TRUE(press(*shilan, QStringLiteral("friendRow-%1").arg(fake_api::DemoWorld::kSoran)));
    QQuickItem* amount = shilan->waitFor([&] { return shilan->byName("heroAmountInput"); });
    ASSERT_TRUE(amount) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(shilan->tabTo([&](QQuickItem* f) { return within(f, amount); })) << shilan->focusedName().toStdString();
    shilan->type("25000");
    QQuickItem* reason = shilan->byName("wizardReason");
    ASSERT_TRUE(reason);
    ASSERT_TRUE(shilan->tabTo([&](QQuickItem* f) { return within(f, reason); }));
    shilan->type("Lunch");
    ASSERT_TRUE(press(*shilan, "wizardContinue"));
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("dueDateStep"); })) << shownItems(*shilan).toStdString();
    // The date field has the keyboard when its step comes, as the amount did.
    QQuickItem* due = shilan->byName("wizardDueDate");
    ASSERT_TRUE(due);
    EXPECT_TRUE(shilan->waitFor([&] { return within(shilan->focused(), due) ? due : nullptr; }, 2000))
        << shilan->focusedName().toStdString();
    ASSERT_TRUE(press(*shilan, "dueChip1"));
    ASSERT_TRUE(press(*shilan, "wizardContinue"));
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("reviewStep"); })) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(press(*shilan, "wizardContinue"));
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("debtDetailScreen"); }))
        << shownItems(*shilan).toStdString();
    const QString waiting = chipTexts(*shilan);
    ASSERT_FALSE(waiting.isEmpty()) << shownItems(*shilan).toStdString();

    // Soran finds it in his debts and accepts it, keyboard only.
    soran->activate();
    ASSERT_TRUE(openDebt(*soran, "Lunch")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(press(*soran, "debtAction_accept"));
    ASSERT_TRUE(press(*soran, "acceptConfirm"));
    ASSERT_TRUE(soran->waitFor([&] {
        return soran->byName("debtAction_accept") ? nullptr : soran->byName("debtDetailScreen");
    })) << shownItems(*soran).toStdString();

    // Shilan's page has stayed open on the debt: one revalidation later it is no longer waiting.
    shilan->activate();
    pass(61s);
    EXPECT_TRUE(shilan->waitFor([&] { return chipTexts(*shilan) != waiting ? shilan->byName("debtHeader") : nullptr; }))
        << waiting.toStdString() << "\n"
        << shownItems(*shilan).toStdString();

    // Soran pays part of it back by keys; the payment waits for Shilan, who confirms it by keys.
    soran->activate();
    QString debtId;
    for (const auto& d : product.world().debts)
        if (d.record.value("title", std::string()) == "Lunch")
            debtId = QString::fromStdString(d.record["id"].get<std::string>());
    ASSERT_FALSE(debtId.isEmpty());
    const QString payment = record(*soran, debtId, "recordPayment", "10000");
    ASSERT_FALSE(payment.isEmpty()) << shownItems(*soran).toStdString();

    shilan->activate();
    pass(61s);
    QQuickItem* tile = shilan->waitFor([&] {
        QQuickItem* t = entryTile(*shilan, payment);
        return t && t->property("canConfirm").toBool() ? t : nullptr;
    });
    ASSERT_TRUE(tile) << shownItems(*shilan).toStdString();
    ASSERT_TRUE(press(*shilan, "entryConfirm"));
    if (shilan->waitFor([&] { return shilan->byName("entryAnswerConfirm"); }, 1000))
        ASSERT_TRUE(press(*shilan, "entryAnswerConfirm"));
    EXPECT_TRUE(shilan->waitFor([&] {
        QQuickItem* t = entryTile(*shilan, payment);
        return t && !t->property("canConfirm").toBool() && t->property("pillLabel").toString().isEmpty() ? t : nullptr;
    })) << shownItems(*shilan).toStdString();
}

// With a debt open beside the list, the keyboard leaves the list's cards both ways: Tab reaches Record payment,
// Shift+Tab the pane's controls, and F6 and Ctrl+Tab move it between the list and the pane.
TEST_F(Journey, WithADebtOpenBesideTheListTabLeavesTheCardsAndF6MovesBetweenListAndPane) {
    ASSERT_FALSE(activeDebtWithSoran("Desk lamp", "40000").isEmpty());
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Desk lamp")) << shownItems(*shilan).toStdString();
    QQuickItem* cards = shilan->byName("desktopDebtsPaged");
    QQuickItem* pane = shilan->byName("debtDetailScreen");
    ASSERT_TRUE(cards && pane);
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName("debtAction_recordPayment"); }))
        << shownItems(*shilan).toStdString();
    const auto onCards = [&](QQuickItem* f) { return within(f, cards); };
    const auto inPane = [&](QQuickItem* f) { return within(f, pane); };

    // The rows are one Tab stop: a walk out of them never stops on a button of a row's card.
    QQuickItem* rows = findItem(cards, "pagedListViewList");
    ASSERT_TRUE(rows);
    QStringList onARow;
    const auto walked = [&](const std::function<bool(QQuickItem*)>& to) {
        return [&, to](QQuickItem* f) {
            // The waiting cards above the rows are the list's header, stops of their own.
            const auto part = [&](const char* name) { return rows->property(name).value<QQuickItem*>(); };
            if (f != rows && within(f, rows) && f->activeFocusOnTab() && !within(f, part("headerItem")) &&
                !within(f, part("footerItem")))
                onARow << AppClient::accessibleName(f);
            return to(f);
        };
    };
    ASSERT_TRUE(shilan->tabTo(onCards)) << "Tab never reaches the cards: " << shilan->focusedName().toStdString();
    EXPECT_TRUE(shilan->tabTo(walked([&](QQuickItem* f) {
        return within(f, shilan->byName("debtAction_recordPayment"));
    }))) << "Tab stays on "
         << shilan->focusedName().toStdString();
    ASSERT_TRUE(shilan->tabTo(onCards));
    EXPECT_TRUE(shilan->tabTo(walked(inPane), 60, Qt::ShiftModifier))
        << "Shift+Tab stays on " << shilan->focusedName().toStdString();
    EXPECT_TRUE(onARow.isEmpty()) << "Tab stopped on a card's own button: " << onARow.join(", ").toStdString();

    // F6 and Ctrl+Tab from the list to the pane, Shift+F6 and Ctrl+Shift+Tab back.
    const auto inList = [&](QQuickItem* f) { return within(f, shilan->byName("desktopDebtsList")); };
    ASSERT_TRUE(shilan->tabTo(onCards));
    shilan->key(Qt::Key_F6);
    EXPECT_TRUE(inPane(shilan->focused())) << "F6 lands on " << shilan->focusedName().toStdString();
    shilan->key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(inList(shilan->focused())) << "Shift+F6 lands on " << shilan->focusedName().toStdString();
    shilan->key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(inPane(shilan->focused())) << "Ctrl+Tab lands on " << shilan->focusedName().toStdString();
    shilan->key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(inList(shilan->focused())) << "Ctrl+Shift+Tab lands on " << shilan->focusedName().toStdString();
}

// A debt's row in the desktop table has its commands under the right button and the Menu key, on both sides of
// the debt: Shilan opens it beside the list from the menu, Soran walks to its row by keys and asks for its
// statement; Escape takes the keyboard back to the row it left.
TEST_F(Journey, ADebtRowsMenuOpensTheDebtByPointerAndItsStatementByKeysOnBothSides) {
    ASSERT_FALSE(activeDebtWithSoran("Bicycle", "75000").isEmpty());
    const auto rowTitled = [](AppClient& c, const QString& title) {
        return c.waitFor([&] {
            for (QQuickItem* t : c.allByName("debtsRowTitle"))
                if (t->property("text").toString() == title) return t;
            return static_cast<QQuickItem*>(nullptr);
        });
    };

    shilan->activate();
    shilan->key(Qt::Key_2, Qt::ControlModifier);
    QQuickItem* title = rowTitled(*shilan, "Bicycle");
    ASSERT_TRUE(title) << shownItems(*shilan).toStdString();
    shilan->click(title, Qt::RightButton);
    QQuickItem* open = shilan->waitFor([&] { return shilan->byName("actionMenu_open"); });
    ASSERT_TRUE(open) << shownItems(*shilan).toStdString();
    EXPECT_TRUE(shilan->byName("actionMenu_statement"));
    shilan->click(open);
    QQuickItem* pane = shilan->waitFor([&] { return shilan->byName("debtDetailScreen"); });
    ASSERT_TRUE(pane) << shownItems(*shilan).toStdString();
    EXPECT_FALSE(shilan->byName("actionMenu_open"));
    EXPECT_TRUE(shilan->waitFor([&] {
        for (QQuickItem* t : findItems(pane, [](QQuickItem* i) { return i->property("text").toString() == "Bicycle"; }))
            if (t->isVisible()) return t;
        return static_cast<QQuickItem*>(nullptr);
    })) << shownItems(*shilan).toStdString();

    soran->activate();
    soran->key(Qt::Key_2, Qt::ControlModifier);
    ASSERT_TRUE(rowTitled(*soran, "Bicycle")) << shownItems(*soran).toStdString();
    QQuickItem* list = findItem(soran->byName("desktopDebtsView"), "pagedListViewList");
    ASSERT_TRUE(list);
    ASSERT_TRUE(soran->tabTo([&](QQuickItem*) { return list->hasActiveFocus(); }))
        << soran->focusedName().toStdString();
    const auto currentTitle = [&] {
        auto* row = list->property("currentItem").value<QQuickItem*>();
        QQuickItem* t = row ? findItem(row, "debtsRowTitle") : nullptr;
        return t ? t->property("text").toString() : QString();
    };
    for (int step = 0; step < 40 && currentTitle() != "Bicycle"; ++step) soran->key(Qt::Key_Down);
    ASSERT_EQ(currentTitle().toStdString(), "Bicycle");
    soran->key(Qt::Key_Menu);
    QQuickItem* statement = soran->waitFor([&] { return soran->byName("actionMenu_statement"); });
    ASSERT_TRUE(statement) << shownItems(*soran).toStdString();
    // Down through the menu to Statement, its last row, and Return.
    for (int step = 0; step < 4 && !statement->hasActiveFocus(); ++step) soran->key(Qt::Key_Down);
    ASSERT_TRUE(statement->hasActiveFocus()) << soran->focusedName().toStdString();
    soran->key(Qt::Key_Return);
    ASSERT_TRUE(soran->waitFor([&] { return soran->byName("statementSheet"); })) << shownItems(*soran).toStdString();
    EXPECT_FALSE(soran->byName("debtDetailScreen"));  // the statement, not the debt
    EXPECT_TRUE(soran->waitFor([&] {
        return within(soran->focused(), soran->byName("statementSheet")) ? list : nullptr;
    })) << "the keyboard is on "
        << soran->focusedName().toStdString();
    soran->key(Qt::Key_Escape);
    EXPECT_TRUE(soran->waitFor([&] { return soran->byName("statementSheet") ? nullptr : list; }));
    EXPECT_TRUE(soran->waitFor([&] { return list->hasActiveFocus() ? list : nullptr; }))
        << "the keyboard is on " << soran->focusedName().toStdString();
    EXPECT_EQ(currentTitle().toStdString(), "Bicycle");
}

// A device in English signs in by keys as Soran, whose account keeps Arabic: the app comes up in Arabic and right to
// left, as the journey's own clients came up in their accounts' Kurdish.
TEST_F(Journey, SigningInByKeysBringsTheAccountsStoredLanguage) {
    EXPECT_EQ(languageCode(soran->container()->read(languageProvider)).toStdString(), "ckb");
    const auto account = product.auth().accountByLogin(QStringLiteral("soran@example.com"));
    ASSERT_TRUE(account);
    (*product.auth().userRecord(*account))["locale"] = "ar";
    third = std::make_unique<AppClient>(QStringLiteral("Soran's second computer"), server.apiUrl());
    ASSERT_TRUE(third->booted());
    AppClient& c = *third;
    c.activate();
    ASSERT_TRUE(press(c, "welcomeSignIn"));
    const auto typeInto = [&](const QString& name, const QString& text) -> ::testing::AssertionResult {
        QQuickItem* field = c.waitFor([&] { return c.byName(name); });
        if (!field)
            return ::testing::AssertionFailure() << "no " << name.toStdString() << "\n" << shownItems(c).toStdString();
        if (!c.tabTo([&](QQuickItem* f) { return within(f, field) && f->property("text").isValid(); }))
            return ::testing::AssertionFailure() << "Tab never reaches " << name.toStdString();
        c.type(text);
        return ::testing::AssertionSuccess();
    };
    ASSERT_TRUE(typeInto(QStringLiteral("loginEmail"), QStringLiteral("soran@example.com")));
    ASSERT_TRUE(press(c, "loginModeToggle"));
    ASSERT_TRUE(typeInto(QStringLiteral("loginPassword"), QStringLiteral("Kivora2025")));
    ASSERT_TRUE(press(c, "loginSubmit"));
    QQuickItem* sidebar = c.waitFor([&] { return c.byName("appShell") ? c.byName("desktopSidebar") : nullptr; }, 10000);
    ASSERT_TRUE(sidebar) << shownItems(c).toStdString();
    EXPECT_EQ(languageCode(c.container()->read(languageProvider)).toStdString(), "ar");
    const QString newDebt = lookupAppLocalizations(QStringLiteral("ar"))->frameTexts().navNewDebt();
    EXPECT_TRUE(c.waitFor([&] { return c.byText(newDebt); })) << shownItems(c).toStdString();
    EXPECT_GT(sidebar->mapToScene(QPointF(0, 0)).x(), c.window().width() / 2.0) << "the sidebar is on the right";
}

// Shilan borrows here, so what she records waits for Soran; a borrower's action bar offers payments only.
TEST_F(Journey, BAnswersToTwoPaymentsReachTheOpenPage) {
    const QString debtId = activeDebtWithSoran("Rent share", "100000", true);
    ASSERT_FALSE(debtId.isEmpty());
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Rent share")) << shownItems(*shilan).toStdString();
    const QString payment = record(*shilan, debtId, "recordPayment", "20000");
    ASSERT_FALSE(payment.isEmpty()) << shownItems(*shilan).toStdString();

    const QString charge = record(*shilan, debtId, "recordPayment", "5000");
    ASSERT_FALSE(charge.isEmpty()) << shownItems(*shilan).toStdString();
    QString waitingPill;
    for (const QString& id : {payment, charge}) {
        QQuickItem* tile = entryTile(*shilan, id);
        ASSERT_TRUE(tile);
        ASSERT_FALSE(tile->property("waitingText").toString().isEmpty()) << "waits for Soran";
        waitingPill = tile->property("pillLabel").toString();
    }

    soran->activate();
    ASSERT_TRUE(openDebt(*soran, "Rent share")) << shownItems(*soran).toStdString();
    ASSERT_TRUE(answer(*soran, payment, true)) << shownItems(*soran).toStdString();
    ASSERT_TRUE(answer(*soran, charge, false)) << shownItems(*soran).toStdString();

    // Shilan's page stayed open the whole time; one revalidation later it shows both answers.
    shilan->activate();
    pass(61s);
    QQuickItem* refused = confirmedAndRefused(*shilan, payment, charge);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->property("pillLabel").toString(), waitingPill);
}

TEST_F(Journey, CANewScheduleAnsweredFromTheReviewScreenClearsTheAskersBanner) {
    nlohmann::ordered_json plan = {{"type", "installment"},
                                   {"currency", "IQD"},
                                   {"title", "Laptop plan"},
                                   {"total", "300000"},
                                   {"counterparty_id", fake_api::DemoWorld::kSoran},
                                   {"schedule",
                                    {{{"due_date", "2026-03-20"}, {"amount", "100000"}},
                                     {{"due_date", "2026-04-20"}, {"amount", "100000"}},
                                     {{"due_date", "2026-05-20"}, {"amount", "100000"}}}}};
    const QString debtId = acceptedBySoran(plan, "plan");
    ASSERT_FALSE(debtId.isEmpty());
    // The schedule editor is mended elsewhere: the request goes through Shilan's own repository.
    nlohmann::ordered_json ask = {
        {"action", "reschedule"},
        {"schedule",
         {{{"due_date", "2026-04-01"}, {"amount", "150000"}}, {{"due_date", "2026-05-01"}, {"amount", "150000"}}}}};
    try {
        testing_support::runTask(shilan->container()->read(changeRequestsRepositoryProvider)->create(debtId, ask));
    } catch (const std::exception& e) { FAIL() << e.what(); }
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Laptop plan")) << shownItems(*shilan).toStdString();
    QQuickItem* asked = shilan->waitFor([&] { return shilan->byName("changeBanner"); });
    ASSERT_TRUE(asked) << shownItems(*shilan).toStdString();
    const QString youAsked = textsOf(*shilan)->wizardTexts().crYouAsked(QString());
    EXPECT_TRUE(findItem(asked, "changeBannerFirst")->property("text").toString().startsWith(youAsked.trimmed()));

    soran->activate();
    ASSERT_TRUE(openDebt(*soran, "Laptop plan")) << shownItems(*soran).toStdString();
    QQuickItem* review = soran->waitFor([&] { return soran->byName("changeBannerReview"); });
    ASSERT_TRUE(review) << shownItems(*soran).toStdString();
    soran->click(review);
    QQuickItem* accept = soran->waitFor([&] { return soran->byName("crAccept"); });
    ASSERT_TRUE(accept) << shownItems(*soran).toStdString();
    soran->click(accept);
    ASSERT_TRUE(soran->waitFor([&] { return soran->byName("changeOutcome"); })) << shownItems(*soran).toStdString();

    shilan->activate();
    pass(61s);
    EXPECT_TRUE(shilan->waitFor([&] {
        return shilan->byName("changeBanner") ? nullptr : shilan->byName("debtDetailScreen");
    })) << shownItems(*shilan).toStdString();
}

TEST_F(Journey, DOfflineThenBackOnlineWithOneRefusedItem) {
    const QString debtId = activeDebtWithSoran("Taxi money", "30000");
    ASSERT_FALSE(debtId.isEmpty());
    shilan->activate();
    ASSERT_TRUE(openDebt(*shilan, "Taxi money")) << shownItems(*shilan).toStdString();

    QQuickItem* waiting = recordPaymentOffline(*shilan, "10000");
    ASSERT_TRUE(waiting) << shownItems(*shilan).toStdString();
    const auto texts = textsOf(*shilan);
    EXPECT_EQ(findItem(waiting, "outboxChip")->property("label").toString(), texts->homeTexts().outboxWaitingChip());

    // Meanwhile the debt went on the server; back online, the queued payment is refused.
    auto& debts = product.world().debts;
    debts.erase(std::remove_if(debts.begin(), debts.end(),
                               [&](const auto& d) { return d.record["id"] == debtId.toStdString(); }),
                debts.end());
    shilan->connectivity().setOnline(true);
    pass(5s);
    QQuickItem* refused = shilan->waitFor([&] {
        QQuickItem* t = shilan->byName("outboxTile");
        QQuickItem* again = t ? findItem(t, "outboxSendAgain") : nullptr;
        return again && again->isVisible() ? t : nullptr;
    });
    ASSERT_TRUE(refused) << shownItems(*shilan).toStdString();
    EXPECT_EQ(findItem(refused, "outboxChip")->property("label").toString(), texts->homeTexts().outboxNotSentChip());
    // The server's own message, in the client's language.
    const QString message = findItem(refused, "outboxError")->property("text").toString();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_NE(message, texts->frameTexts().errorUnknown());
}

}  // namespace
