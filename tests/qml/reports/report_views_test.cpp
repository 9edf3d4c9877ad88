// The report's rows on screen under real input: every row kind loads without a warning, the report scrolls by
// wheel and by keys while the rows take no focus (Tab goes from the panel to the bottom bar), right to left puts
// the amounts at the left edge, and a revalidation keeps the scroll position.
#include "app/features/reports/application/reports_providers.h"
#include "app/features/reports/presentation/report_screen.h"
#include "tests/support/fake_api/report_routes.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/fixtures/world_fixture.h"
#include "tests/support/qml/qml_harness.h"

#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Feeds the report screen with made-up reports and checks the rows its list makes of them. sample
// builds the data for a type, Sampled hands it out in place of the reports repository and counts
// the requests, and Screen joins both with a signed-in scope. A test makes a Screen, calls open
// and returns if that failed fatally, since an ASSERT inside open leaves just open itself. To test
// a change, it sets a flag on the repository, calls refresh on the model and waits for the counter
// to rise.
Money iqd(qint64 amount) { return Money(amount, Currency::iqd); }

// The one person in all the samples; lists with two people hold the same one twice.
PublicUser soran() {
    PublicUser p;
    p.id = 106;
    p.name = QStringLiteral("Soran Mahmoud");
    return p;
}

// Two blocks of every view with each of its row kinds.
reports::ReportData sample(ReportType type) {
    reports::ReportData d;
    d.type = type;
    d.generatedAt = *fw::Instant::parseIso(QStringLiteral("2026-12-10T08:00:00Z"));
    // One side has an amount and the other is zero, so the samples cover both.
    const reports::Discounts discounts{iqd(500), iqd(0)};
    const reports::ReportDebt debt{QStringLiteral("Fridge"), DebtType::installment, false};
    reports::ReportBlock block;
    switch (type) {
    case ReportType::summary: {
        reports::SummaryBlock b;
        b.net = {BalanceDirection::theyOweMe, iqd(1000)};
        b.pendingIn = iqd(200);
        b.flows.discounts = discounts;
        b.counts = {{DebtStatus::active, 2}};
        block = b;
        break;
    }
    case ReportType::byFriend: {
        reports::ByFriendBlock b;
        // One open balance of 300 and one settled up at zero, the two cases a person's row has to
        // show.
        b.rows = {{soran(), {BalanceDirection::iOweThem, iqd(300)}, 2},
                  {soran(), {BalanceDirection::settledUp, iqd(0)}, 1}};
        block = b;
        break;
    }
    case ReportType::statement: {
        reports::StatementBlock b;
        // The balances run on from row to row: 4000 after the payment, and the charge of 500 makes
        // it 4500. The two rows also differ in kind, flow and the last flag.
        b.rows = {{QDate(2026, 12, 1),
                   debt,
                   reports::StatementKind::payment,
                   reports::ReportFlow::received,
                   iqd(900),
                   iqd(100),
                   {BalanceDirection::theyOweMe, iqd(4000)},
                   false},
                  {QDate(2026, 12, 2),
                   debt,
                   reports::StatementKind::charge,
                   reports::ReportFlow::paid,
                   iqd(500),
                   iqd(0),
                   {BalanceDirection::theyOweMe, iqd(4500)},
                   true}};
        b.discounts = discounts;
        block = b;
        break;
    }
    case ReportType::payments: {
        reports::PaymentsBlock b;
        reports::PaymentGroup g;
        g.start = QDate(2026, 12, 1);
        g.received = iqd(900);
        // The items below add up to these sums: 900 received and 100 paid.
        g.paid = iqd(100);
        g.items = {{QDate(2026, 12, 3), debt, soran(), reports::ReportFlow::received, iqd(900), iqd(0), true, false},
                   {QDate(2026, 12, 4), debt, soran(), reports::ReportFlow::paid, iqd(100), iqd(0), false, true}};
        b.groups = {g, g};
        // 900 received less 100 paid, the figures of g.
        b.net = iqd(800);
        b.direction = reports::ReportFlow::received;
        b.count = 2;
        block = b;
        break;
    }
    case ReportType::upcoming:
    // Both types share one block. Of its two items one is to receive and has the pair of numbers,
    // the other is to pay and has none.
    case ReportType::overdue: {
        reports::DuesBlock b;
        b.items = {{QDate(2026, 12, 20), 3, debt, soran(), reports::DueSide::receive, iqd(100),
                    std::pair<qint64, qint64>{2, 6}},
                   {QDate(2026, 12, 21), 4, debt, soran(), reports::DueSide::pay, iqd(100), std::nullopt}};
        block = b;
        break;
    }
    case ReportType::installments: {
        reports::InstallmentsBlock b;
        reports::InstallmentsItem item;
        item.debt = debt;
        item.friendUser = soran();
        // One of three parts is paid and two of 200 are open, which leaves 400.
        item.remaining = iqd(400);
        item.paidCount = 1;
        item.totalCount = 3;
        item.hasMissed = true;
        item.nextDueDate = QDate(2027, 1, 5);
        item.nextAmountDue = iqd(200);
        item.schedule = QList<reports::ScheduleLine>{{1, QDate(2026, 11, 5), iqd(200), iqd(0)},
                                                     {2, QDate(2026, 12, 5), iqd(200), iqd(200)}};
        // The same item without a next due date and without a schedule, so that the rows also load
        // when these optional parts are missing.
        reports::InstallmentsItem done = item;
        done.nextDueDate.reset();
        done.schedule.reset();
        b.items = {item, done};
        block = b;
        break;
    }
    case ReportType::monthly: {
        reports::MonthlyBlock b;
        reports::MonthRow busy;
        busy.month = QDate(2026, 11, 1);
        busy.lent = iqd(1000);
        busy.discounts = discounts;
        busy.newDebts = 1;
        // A month with nothing but its date, for the row of a month in which nothing happened.
        reports::MonthRow quiet;
        quiet.month = QDate(2026, 12, 1);
        b.months = {busy, quiet};
        // The quiet month sets no amounts, so the totals are those of the busy one.
        b.totals = busy;
        block = b;
        break;
    }
    }
    d.currencies = {block, block};
    // The currencies are a variant of block types, each with its own currency field, so std::visit
    // sets it whichever type is held. The second block is a copy, so the first one keeps its
    // currency.
    std::visit([](auto& b) { b.currency = Currency::usd; }, d.currencies[1]);
    return d;
}

// The sample of each type, or the fake API's long payments answer; `asked` counts the requests.
class Sampled : public ReportsRepository {
public:
    Sampled() : ReportsRepository(nullptr) {}
    // Read at each request, so a change takes effect with the next one. oneFriend is tested first
    // and wins when both are set.
    bool large = false;
    bool oneFriend = false;  // the by-friend answer after choosing one person
    int asked = 0;
    QCoro::Task<reports::ReportData> report(ReportType type, ListQueryParameters,
                                            std::optional<fw::CancelToken>) override {
        // Counted before the answer is made, so a higher number says that a request has begun, not
        // that its rows are on screen.
        ++asked;
        if (oneFriend) {
            reports::ReportData d = sample(type);
            d.currencies.resize(1);
            // std::get throws for any other block type, so set oneFriend just for the by-friend
            // report. Two currencies with two rows each become one currency with one row.
            std::get<reports::ByFriendBlock>(d.currencies[0]).rows.resize(1);
            co_return d;
        }
        // The answer is payments JSON whatever the type, so large goes with ReportType::payments.
        // It passes through the real parser.
        if (large) co_return reports::ReportData::fromJson(type, JsonReader(fake_api::largePaymentsReport(20, 10)));
        co_return sample(type);
    }
};

// The constructor makes the scope, and open makes the page. They are apart because open uses
// ASSERT, which a constructor cannot; until open has succeeded, model, root and list are null.
struct Screen {
    QObject owner;
    QmlHarness harness{QSize(800, 760)};
    FixtureContext context;
    std::shared_ptr<Sampled> repo = std::make_shared<Sampled>();
    FixtureScope* scope;
    ReportScreenState* model = nullptr;
    QQuickItem* root = nullptr;
    QQuickItem* list = nullptr;

    explicit Screen(const char* language = "en", bool large = false)
        : context{language, false, 800, &owner, &harness.engine()} {
        // Set before the scope exists, so that the first request already gets the right answer.
        repo->large = large;
        PublicUser friendUser = soran();
        // A statement has no content until a friend is chosen. Saved filters with a friend are
        // therefore put in the scope's stored values, or open would wait in vain for this type.
        const ReportFilters statement =
            ReportFilters::initial(ReportType::statement).copyWith({.friendUser = friendUser});
        scope = new FixtureScope(
            context, {reportsRepositoryProvider.overrideWithValue(std::shared_ptr<ReportsRepository>(repo))},
            {{QStringLiteral("report_filters_7_statement"), QString::fromStdString(statement.toJson().dump())}});
        scope->signIn(fixtureUser());
    }
    void open(ReportType type) {
        model = inScope<ReportScreenState>(scope, context);
        model->setReport(type.api());
        // The page loads after the report has arrived, so its list is made with rows from the
        // start.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->hasContent(); }, 5000));
        root = harness.load(kivoraQml("Reports/ReportScreen.qml"), {{"model", QVariant::fromValue<QObject*>(model)}});
        ASSERT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
        harness.window().requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
        list = findItem(root, "reportList");
        ASSERT_NE(list, nullptr);
    }
    qreal contentY() const { return list->property("contentY").toReal(); }
    // The row delegates made now.
    QList<QQuickItem*> rows() const {
        // Delegates come in the order of the item tree, which need not be their order on screen.
        QList<QQuickItem*> out;
        // A list view parents its delegates to its content item and not to itself. Children
        // without a kind are not rows, and hidden ones are not on show.
        auto* content = qvariant_cast<QQuickItem*>(list->property("contentItem"));
        for (QQuickItem* child : content->childItems())
            if (child->property("kind").isValid() && child->isVisible()) out << child;
        return out;
    }
};

// Walks up the visual parents. An item counts as inside itself, and a null item is inside nothing,
// so the window's focus item can be passed unchecked.
bool inside(QQuickItem* item, QQuickItem* ancestor) {
    for (QQuickItem* i = item; i; i = i->parentItem())
        if (i == ancestor) return true;
    return false;
}

TEST(ReportViews, EveryRowKindLoadsWithoutWarnings) {
    // Gathered over all report types, since no type has to show every kind, and compared with the
    // full list at the end.
    QSet<QString> seen;
    for (ReportType type : ReportType::values) {
        Screen s;
        s.open(type);
        if (HasFatalFailure()) return;
        // Walk the whole list so that every row is made once.
        for (int i = 0; i < 60; ++i) {
            for (QQuickItem* row : s.rows()) {
                seen.insert(row->property("kind").toString());
                // Named rows are noted by name as well, so the list at the end can ask for a kind
                // or for a name.
                if (!row->objectName().isEmpty()) seen.insert(row->objectName());
                EXPECT_GT(row->height(), 0) << row->property("kind").toString().toStdString();
                // A reused row shows the row it stands for now, not the one it showed before.
                int at = -1;
                // The list's C++ class is not public, so its method is called by name. It takes
                // content coordinates, which a row's x and y already are: a row at y 300 and 40
                // high is asked for at 320. A result of -1 means no row is there.
                QMetaObject::invokeMethod(s.list, "indexAt", Q_RETURN_ARG(int, at), Q_ARG(qreal, row->x() + 1),
                                          Q_ARG(qreal, row->y() + row->height() / 2));
                if (at >= 0)
                    EXPECT_EQ(row->property("spoken").toString(),
                              s.model->rows()->index(at).data(ReportRowsModel::SpokenRole).toString());
            }
            if (s.list->property("atYEnd").toBool()) break;
            // Steps of 300 are less than half the window's height of 760. Sixty of them cover at
            // most 18000, which bounds the loop if the end is never reached.
            s.list->setProperty("contentY", s.contentY() + 300);
            s.harness.settle(2);
        }
        EXPECT_TRUE(s.harness.warnings().isEmpty())
            << type.api().toStdString() << ": " << s.harness.warnings().join("\n").toStdString();
    }
    for (const char* kind : {"gap",         "space",   "currencyTitle",   "headline",     "netAmount", "amountLine",
                             "waitingLine", "divider", "sectionTitle",    "pills",        "entryRow",  "peopleDivider",
                             "groupTitle",  "amounts", "progress",        "progressLine", "note",      "scheduleLine",
                             "monthTitle",  "cells",   "report-discounts"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(kind))) << kind;
}

// Changes the answer under a list already on screen, first to fewer rows and then back, and
// compares it each time with a list made for that answer from the start. A delegate kept for a row
// of another piece shows up as a different type.
TEST(ReportViews, ANarrowerAnswerMakesEachRowOfItsOwnPiece) {
    // The delegate type each piece gets in a list made for the narrower answer at once.
    Screen fresh;
    fresh.repo->oneFriend = true;
    fresh.open(ReportType::byFriend);
    if (HasFatalFailure()) return;
    // Each row's piece and the QML type of the delegate the list holds for it (without the engine's type number).
    const auto shown = [](Screen& s) {
        QList<std::pair<QString, std::string>> out;
        for (int i = 0; i < s.model->rows()->rowCount(); ++i) {
            QQuickItem* item = nullptr;
            // Gives null for a row that has no delegate at the moment; its type is then noted as
            // an empty string.
            QMetaObject::invokeMethod(s.list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            const QString piece = s.model->rows()->index(i).data(ReportRowsModel::PieceRole).toString();
            // A class name such as Title_QMLTYPE_12 becomes Title. The number can differ between
            // two engines, and each Screen has its own.
            out.append({piece, item ? QString::fromLatin1(item->metaObject()->className())
                                          .section(QStringLiteral("_QML"), 0, 0)
                                          .toStdString()
                                    : std::string()});
        }
        return out;
    };
    QHash<QString, std::string> typeOf;
    for (const auto& [piece, type] : shown(fresh)) typeOf.insert(piece, type);
    ASSERT_TRUE(typeOf.contains(QStringLiteral("entryRow")));

    // Two currencies and two people, then one person: the rows shown change their pieces.
    Screen s;
    s.open(ReportType::byFriend);
    if (HasFatalFailure()) return;
    s.repo->oneFriend = true;
    const int before = s.repo->asked;
    s.model->refresh();
    // Two waits are needed: the counter shows that the request was made, the row count that the
    // model has taken in its answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.repo->asked > before; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.model->rows()->rowCount() == fresh.model->rows()->rowCount(); }, 5000));
    s.harness.settle();
    s.harness.grab();
    s.harness.settle();
    // Rows without a delegate are not skipped here, so one that is missing in this list but made
    // in the fresh one fails too.
    for (const auto& [piece, type] : shown(s)) EXPECT_EQ(type, typeOf.value(piece)) << piece.toStdString();

    // And back to both people: the currency titles come back as titles reading their currencies.
    Screen wide;
    wide.open(ReportType::byFriend);
    if (HasFatalFailure()) return;
    // The wide answer may be longer than the window. Rows without a delegate are skipped, so that
    // an empty type does not replace one already known.
    for (const auto& [piece, type] : shown(wide))
        if (!type.empty()) typeOf.insert(piece, type);
    ASSERT_TRUE(typeOf.contains(QStringLiteral("currencyTitle")));
    s.repo->oneFriend = false;
    const int narrowed = s.repo->asked;
    s.model->refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.repo->asked > narrowed; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.model->rows()->rowCount() == wide.model->rows()->rowCount(); }, 5000));
    s.harness.settle();
    s.harness.grab();
    s.harness.settle();
    for (const auto& [piece, type] : shown(s))
        if (!type.empty()) EXPECT_EQ(type, typeOf.value(piece)) << piece.toStdString();
    // Compares the texts in the model, so rows outside the window are checked too.
    for (int i = 0; i < s.model->rows()->rowCount(); ++i)
        EXPECT_EQ(s.model->rows()->index(i).data(ReportRowsModel::TextRole),
                  wide.model->rows()->index(i).data(ReportRowsModel::TextRole))
            << i;
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(ReportViews, ScrollsByWheelAndKeysWithoutFocusingTheRows) {
    // The large answer makes the list much longer than the window, which the distances below rely
    // on.
    Screen s("en", true);
    s.open(ReportType::payments);
    if (HasFatalFailure()) return;
    const qreal start = s.contentY();
    // Over the rows, below the panel.
    const QPointF at = s.list->mapToScene(QPointF(s.list->width() / 2, s.list->height() * 0.85));
    for (ulong notch = 1; notch <= 3; ++notch) {
        // An angle of -120 is one notch of a common mouse wheel turned down.
        QWheelEvent wheel(at, s.harness.window().mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Times of 500, 1000 and 1500 milliseconds make these three separate notches instead of
        // events at one moment.
        wheel.setTimestamp(notch * 500);
        QGuiApplication::sendEvent(&s.harness.window(), &wheel);
    }
    s.harness.settle();
    ASSERT_GT(s.contentY(), start);
    // Back to the start, so that the Tab walk begins with the panel in view.
    s.list->setProperty("contentY", start);

    // Tab from the panel's last control lands in the bottom bar, never on a row.
    QQuickItem* share = findItem(s.root, "reportShare");
    ASSERT_NE(share, nullptr);
    findItem(s.root, "reportPeriod-thisMonth")->forceActiveFocus(Qt::TabFocusReason);
    // Forty presses are a limit against an endless walk. Running out of them is caught by the
    // check after the loop.
    for (int i = 0; i < 40 && !inside(s.harness.window().activeFocusItem(), share); ++i) {
        s.harness.keySettled(Qt::Key_Tab);
        QQuickItem* focused = s.harness.window().activeFocusItem();
        ASSERT_NE(focused, nullptr);
        // The rows are fetched again after each Tab, because the list may have scrolled and made
        // others.
        for (QQuickItem* row : s.rows()) EXPECT_FALSE(inside(focused, row)) << focused->objectName().toStdString();
    }
    EXPECT_TRUE(inside(s.harness.window().activeFocusItem(), share));

    // With the focus on Share, the keys scroll the report: down a page, to the end and back home.
    const qreal top = s.contentY();
    s.harness.keySettled(Qt::Key_PageDown);
    EXPECT_GT(s.contentY(), top + 300);
    s.harness.keySettled(Qt::Key_End);
    const int last = s.list->property("count").toInt() - 1;
    // Delegates are matched by their spoken text. A list view estimates the height of rows it has
    // not made, so seeing the last row itself is better proof of reaching the end than a position.
    const QString lastSpoken = s.model->rows()->index(last).data(ReportRowsModel::SpokenRole).toString();
    bool lastShown = false;
    for (QQuickItem* row : s.rows()) lastShown = lastShown || row->property("spoken").toString() == lastSpoken;
    EXPECT_TRUE(lastShown);
    EXPECT_GT(s.contentY(), top + 10000);
    s.harness.keySettled(Qt::Key_Up);
    EXPECT_FALSE(s.list->property("atYEnd").toBool());
    s.harness.keySettled(Qt::Key_Home);
    EXPECT_TRUE(s.list->property("atYBeginning").toBool());
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(ReportViews, RightToLeftPutsTheAmountsAtTheLeftEdge) {
    // The two languages have opposite expectations, so a layout that ignores the direction fails
    // for one of them.
    for (const char* language : {"ar", "en"}) {
        Screen s(language);
        s.open(ReportType::byFriend);
        if (HasFatalFailure()) return;
        const bool rtl = QString::fromLatin1(language) == u"ar";
        int checked = 0;
        for (QQuickItem* row : s.rows()) {
            if (row->property("kind").toString() != u"entryRow") continue;
            // The amount's text: the row's MoneyText line.
            QQuickItem* text = findItem(row, "moneyTextLine");
            ASSERT_NE(text, nullptr) << language;
            // The left edge of the text in the row's own coordinates. In a row 750 wide it must
            // lie below 250 for Arabic and above 500 for English.
            const qreal x = text->mapToItem(row, QPointF(0, 0)).x();
            if (rtl) EXPECT_LT(x, row->width() / 3) << language;
            else EXPECT_GT(x, row->width() * 2 / 3) << language;
            // Counts the rows compared, so the test cannot pass on a list without any entry row.
            ++checked;
        }
        EXPECT_GT(checked, 0) << language;
    }
}

TEST(ReportViews, ARevalidationKeepsTheScrollPosition) {
    Screen s("en", true);
    s.open(ReportType::payments);
    if (HasFatalFailure()) return;
    // Far enough down that a list which starts again from the top would be noticed.
    s.list->setProperty("contentY", s.contentY() + 2000);
    s.harness.settle();
    const qreal y = s.contentY();
    // Null if no row is shown, and then the last check fails, because rows never holds a null.
    QQuickItem* firstShown = s.rows().value(0);
    const int before = s.repo->asked;
    // The repository gives the same large report again, so the refresh has no reason to move or
    // rebuild anything.
    s.model->refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.repo->asked > before; }, 5000));
    s.harness.settle();
    EXPECT_DOUBLE_EQ(s.contentY(), y);
    EXPECT_TRUE(s.rows().contains(firstShown));  // the same delegates, not a reset
}

}  // namespace
