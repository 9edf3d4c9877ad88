// Two demo accounts on one device over the fake product API's socket: Shilan asks Soran for more time on a debt
// they both accepted, from her page's menu, and sees her own banner with its cancel; Soran finds the request as a
// waiting card and under "Received", reviews it from the record at once and accepts it with the target's
// version; Shilan's banner is then gone and the debt's due date moved, extended once. Then how other answers end:
// a rejection with its reason, a new schedule on both pages, and an acceptance the ledger cannot apply.
#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/debts/domain/change_logic.h"
#include "app/core/debts/qml/changes/change_sheet_models.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/change_requests/application/change_requests_ports.h"
#include "app/features/change_requests/application/change_requests_providers.h"
#include "app/features/change_requests/presentation/change_review_screen.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "app/features/debt_detail/presentation/widgets/waiting_cards.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

std::shared_ptr<const AppRegistry> debtRegistry() {
    auto r = std::make_shared<AppRegistry>();
    registerDebtFeatures(*r);
    // As the composition binds it.
    r->bind<RejectReasonPorts>().askRejectReason = [](QObject* context, QString title, QString body) {
        return askRejectReason(context, std::move(title), std::move(body));
    };
    return r;
}

const QString kDebt = QStringLiteral("dbt_demo_4");  // Shilan borrowed from Soran

struct TwoAccounts : testing_support::LoopbackApp {
    explicit TwoAccounts(const QString& db)
        : LoopbackApp({appRegistryProvider.overrideWithValue(debtRegistry()),
                       localDbProvider.overrideWithValue(LocalDb::openAt(db))}) {
        product.serveDemoDebts();
    }
    void switchTo(const QString& email) {
        if (user()) runTask(container->read(sessionProvider.notifier())->signOut());
        drainEvents();
        signIn(email);
    }
    QList<fake_api::RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
        QList<fake_api::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method && r.rawPath == path) out.append(r);
        return out;
    }
    // The sheet opened after `before` others, once it is open.
    QVariantList nextSheet(qsizetype before) {
        if (!QTest::qWaitFor([&] { return sheets.size() > before; }, 10000)) return {};
        return sheets.last();
    }
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last()[0].toString(); }
    // Shilan accepts the debt Soran recorded, so both may ask to change it.
    void shilanAcceptsTheDebt() {
        switchTo(QStringLiteral("shilan@example.com"));
        const Debt waiting = runTask(container->read(debtsRepositoryProvider)->debt(kDebt));
        runTask(container->read(debtActionsProvider)->accept(waiting, std::nullopt));
    }
    // The review of a request by its id as the signed-in user sees it, once loaded.
    std::unique_ptr<ChangeReviewScreenModel> review(const QString& requestId) {
        auto screen = make<ChangeReviewScreenModel>();
        screen->setRequestId(requestId);
        if (!QTest::qWaitFor([&] { return screen->shown().has_value(); }, 10000)) return {};
        return screen;
    }
    // The debt's page on its schedule tab as the signed-in user sees it, once the rows are in.
    std::unique_ptr<DebtDetailScreenModel> page() {
        auto p = make<DebtDetailScreenModel>();
        p->setInitialTab(QStringLiteral("schedule"));
        p->setDebtId(kDebt);
        if (!QTest::qWaitFor([&] { return p->loaded() && p->schedule()->phase() == ScheduleViewModel::Phase::Rows; },
                             10000))
            return {};
        return p;
    }
};

// The schedule tab's rows as due day and amount.
QStringList scheduleRows(const DebtDetailScreenModel& page) {
    QStringList out;
    for (int i = 0; i < page.schedule()->count(); ++i) {
        const InstallmentRow row = page.schedule()->row(i);
        out.append(row.due + QStringLiteral(" ") + row.amount);
    }
    return out;
}

}  // namespace

TEST(ChangeRequestsEndToEnd, OneAsksForMoreTimeTheOtherAcceptsAndTheFirstSeesItApplied) {
    QTemporaryDir dir;
    TwoAccounts e(dir.path() + "/kivora.sqlite");
    // The debt both have accepted: Soran recorded it, Shilan accepts it.
    e.shilanAcceptsTheDebt();

    QString requestId;
    QDate asked;
    {
        auto page = e.make<DebtDetailScreenModel>();
        page->setDebtId(kDebt);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return page->loaded() && page->loaded()->status == DebtStatus::active; }, 10000));
        ASSERT_FALSE(page->changeBanner().shown);
        const QDate due = page->loaded()->dueDate.value_or(baghdadToday());

        qsizetype before = e.sheets.size();
        (void)page->showMore();
        QVariantList menu = e.nextSheet(before);
        ASSERT_FALSE(menu.isEmpty());
        EXPECT_EQ(menu[1].toUrl().fileName(), "DebtMenuSheet.qml");
        before = e.sheets.size();
        e.host.finish(menu[0].toInt(), QStringLiteral("debt-menu-extendDueDate"));
        const QVariantList form = e.nextSheet(before);
        ASSERT_FALSE(form.isEmpty());
        EXPECT_EQ(form[1].toUrl().fileName(), "ExtendSheet.qml");
        auto* extend = qobject_cast<ExtendSheetModel*>(form[2].toMap().value("model").value<QObject*>());
        ASSERT_TRUE(extend);
        extend->chooseChip(0);  // one week
        (void)extend->send();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !e.sent("POST", "/api/v1/debts/" + kDebt.toLatin1() + "/change-requests").isEmpty(); },
            10000));
        const auto body = e.sent("POST", "/api/v1/debts/" + kDebt.toLatin1() + "/change-requests").first().json();
        ASSERT_TRUE(body);
        EXPECT_EQ((*body)["action"], "extend_due_date");
        asked = QDate::fromString(QString::fromStdString((*body)["new_due_date"].get<std::string>()), Qt::ISODate);
        EXPECT_GT(asked, due);
        e.host.finish(form[0].toInt(), true);

        ASSERT_TRUE(QTest::qWaitFor([&] { return page->changeBanner().shown; }, 10000));
        EXPECT_EQ(page->changeBanner().button, "cancel");
        EXPECT_EQ(page->changeBanner().buttonLabel, "Cancel request");
        requestId = page->loaded()->pendingChangeRequest->id;
    }

    e.switchTo(QStringLiteral("soran@example.com"));
    ChangeRequest request;
    {
        WaitingCardsModel cards;
        cards.setContainer(e.container.get());
        const auto cardOfRequest = [&]() -> const ChangeRequest* {
            for (const WaitingItem& item : cards.items())
                if (const auto* r = std::get_if<ChangeRequest>(&item); r && r->id == requestId) return r;
            return nullptr;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return cardOfRequest() != nullptr; }, 10000));
        request = *cardOfRequest();
        EXPECT_FALSE(request.requestedByMe);
    }
    {
        const fw::Subscription received =
            e.container->listen(changeRequestsProvider(QStringLiteral("incoming")), [](const auto&, const auto&) {});
        bool listed = false;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const auto& r : e.container->read(changeRequestsProvider(QStringLiteral("incoming"))).items)
                    listed |= r->id == requestId;
                return listed;
            },
            10000));
    }
    {
        auto review = e.make<ChangeReviewScreenModel>();
        review->setRequestAtHand(request);
        review->setRequestId(requestId);
        ASSERT_TRUE(review->shown());  // at once, from the record
        EXPECT_FALSE(review->outcome().shown);
        (void)review->accept();
        ASSERT_TRUE(QTest::qWaitFor([&] { return review->outcome().shown; }, 10000)) << e.lastToast().toStdString();
        ASSERT_EQ(review->shown()->status, ChangeStatus::accepted);
        const auto accepts = e.sent("POST", "/api/v1/change-requests/" + requestId.toLatin1() + "/accept");
        ASSERT_EQ(accepts.size(), 1);
        const auto body = accepts[0].json();
        ASSERT_TRUE(body);
        EXPECT_EQ((*body)["version"].get<qint64>(), request.targetVersion);
    }

    e.switchTo(QStringLiteral("shilan@example.com"));
    auto page = e.make<DebtDetailScreenModel>();
    page->setDebtId(kDebt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded() && page->loaded()->dueDate == asked; }, 10000));
    EXPECT_FALSE(page->changeBanner().shown);
    EXPECT_FALSE(page->loaded()->pendingChangeRequest);
    EXPECT_EQ(page->loaded()->extensionsCount, 1);
}

// Shilan asks for more time; Soran rejects it with a reason, or accepts it while the ledger cannot apply it.
// Either way Shilan's debt keeps its due date and her review of the request tells how it ended.
TEST(ChangeRequestsEndToEnd, AnAnsweredRequestThatChangedNothingTellsTheAskerWhy) {
    struct Case {
        const char* name;
        QString rejectReason;               // empty: Soran accepts
        std::optional<QString> applyFails;  // the code the ledger refuses the acceptance with
        ChangeStatus status;
        QString outcome;
    };
    const Case cases[] = {
        {"rejected with a reason", QStringLiteral("The tickets were a gift"), std::nullopt, ChangeStatus::rejected,
         QStringLiteral("Rejected: The tickets were a gift")},
        {"accepted but not applicable",
         {},
         QStringLiteral("DUE_DATE_IN_PAST"),
         ChangeStatus::failed,
         QStringLiteral("The new date has already passed.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        TwoAccounts e(dir.path() + "/kivora.sqlite");
        e.shilanAcceptsTheDebt();
        const Debt before = runTask(e.container->read(debtsRepositoryProvider)->debt(kDebt));
        const QDate asked = before.dueDate.value_or(baghdadToday()).addDays(7);
        const QString requestId =
            runTask(
                e.container->read(debtActionsProvider)->requestChange(kDebt, ChangeBodies::extendDueDate(asked, {})))
                .id;

        e.switchTo(QStringLiteral("soran@example.com"));
        {
            auto review = e.review(requestId);
            ASSERT_TRUE(review);
            if (c.rejectReason.isEmpty()) {
                e.product.debtWrites()->failNextApply = c.applyFails;
                (void)review->accept();
            } else {
                const qsizetype open = e.sheets.size();
                (void)review->reject();
                const QVariantList sheet = e.nextSheet(open);
                ASSERT_FALSE(sheet.isEmpty());
                EXPECT_EQ(sheet[1].toUrl().fileName(), "RejectReasonSheet.qml");
                e.host.finish(sheet[0].toInt(), c.rejectReason);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return review->shown()->status == c.status; }, 10000))
                << e.lastToast().toStdString();
            EXPECT_EQ(review->outcome().text, c.outcome);
            EXPECT_FALSE(review->hasActionBar());
        }
        if (!c.rejectReason.isEmpty()) {
            const auto rejects = e.sent("POST", "/api/v1/change-requests/" + requestId.toLatin1() + "/reject");
            ASSERT_EQ(rejects.size(), 1);
            EXPECT_EQ((*rejects[0].json())["reason"], c.rejectReason.toStdString());
        } else {
            // The reloaded request tells it: no toast beside it.
            for (const auto& toast : e.toasts) EXPECT_NE(toast[0].toString(), c.outcome);
        }

        e.switchTo(QStringLiteral("shilan@example.com"));
        const auto review = e.review(requestId);
        ASSERT_TRUE(review);
        ASSERT_TRUE(QTest::qWaitFor([&] { return review->shown()->status == c.status; }, 10000));
        EXPECT_EQ(review->outcome().text, c.outcome);
        const Debt after = runTask(e.container->read(debtsRepositoryProvider)->debt(kDebt));
        EXPECT_EQ(after.dueDate, before.dueDate);
        EXPECT_EQ(after.extensionsCount, before.extensionsCount);
    }
}

// The ledger refuses Soran's acceptance but the request comes back from its reload unchanged (still waiting):
// the review ends its busy state and tells the refusal at once, not when its wait for a changed request runs out.
TEST(ChangeRequestsEndToEnd, ARefusedAcceptanceWhoseRequestReloadsUnchangedEndsAtOnceWithItsToast) {
    QTemporaryDir dir;
    TwoAccounts e(dir.path() + "/kivora.sqlite");
    e.shilanAcceptsTheDebt();
    const Debt before = runTask(e.container->read(debtsRepositoryProvider)->debt(kDebt));
    const QString requestId =
        runTask(e.container->read(debtActionsProvider)
                    ->requestChange(
                        kDebt, ChangeBodies::extendDueDate(before.dueDate.value_or(baghdadToday()).addDays(7), {})))
            .id;

    e.switchTo(QStringLiteral("soran@example.com"));
    auto review = e.review(requestId);
    ASSERT_TRUE(review);
    e.server.script("POST", "/api/v1/change-requests/{id}/accept",
                    fake_api::Answer::error(422, {{"success", false},
                                                  {"code", "CHANGE_REQUEST_FAILED"},
                                                  {"message", "The change could not be applied."}}));
    const qsizetype toasts = e.toasts.size();
    (void)review->accept();
    ASSERT_TRUE(review->busy());
    // Well inside the review's own limit for a reload.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !review->busy(); }, 5000));
    EXPECT_GT(e.toasts.size(), toasts);
    EXPECT_EQ(review->shown()->status, ChangeStatus::pending);
    EXPECT_TRUE(review->hasActionBar()) << "still waiting: it can be answered again";
}

// Paid in installments, the debt gets a new schedule by agreement: once Soran accepts it, the schedule tab shows the
// proposed rows on his open page and on Shilan's.
TEST(ChangeRequestsEndToEnd, AnAcceptedRescheduleReplacesTheScheduleOnBothPages) {
    QTemporaryDir dir;
    TwoAccounts e(dir.path() + "/kivora.sqlite");
    e.product.world().find(kDebt)->record["type"] = "installment";
    e.shilanAcceptsTheDebt();
    const QList<ScheduleItem> proposed = {
        {baghdadToday().addMonths(1), 3000}, {baghdadToday().addMonths(2), 3000}, {baghdadToday().addMonths(3), 3000}};
    QStringList expected;
    for (const ScheduleItem& row : proposed)
        expected.append(DateL10n::fullDate(row.dueDate) + QStringLiteral(" ") +
                        Money(row.amount, Currency::usd).display(AppLanguage::en));
    QString requestId;
    QStringList current;
    {
        auto page = e.page();
        ASSERT_TRUE(page);
        current = scheduleRows(*page);
        ASSERT_FALSE(current.isEmpty());
        ASSERT_NE(current, expected);
        requestId = runTask(e.container->read(debtActionsProvider)
                                ->requestChange(kDebt, ChangeBodies::reschedule(Currency::usd, proposed)))
                        .id;
    }

    e.switchTo(QStringLiteral("soran@example.com"));
    {
        auto page = e.page();
        ASSERT_TRUE(page);
        EXPECT_EQ(scheduleRows(*page), current);
        auto review = e.review(requestId);
        ASSERT_TRUE(review);
        (void)review->accept();
        ASSERT_TRUE(QTest::qWaitFor([&] { return review->shown()->status == ChangeStatus::accepted; }, 10000))
            << e.lastToast().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return scheduleRows(*page) == expected; }, 10000))
            << scheduleRows(*page).join(" | ").toStdString();
    }

    e.switchTo(QStringLiteral("shilan@example.com"));
    auto page = e.page();
    ASSERT_TRUE(page);
    EXPECT_EQ(scheduleRows(*page), expected);
}
