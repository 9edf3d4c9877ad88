// The navigation host as the user meets it: real key presses and clicks go back from root pages and form
// dialogs, the placeholder's back button follows the layout direction, each page knows whether it is the one the
// user sees, and a form dialog is as high as its page.
#include "app/app_entry.h"
#include "app/composition/app_composition.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/offline/local_db.h"
#include "app/core/outbox/application/outbox_background.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/startup/boot_app.h"
#include "app/core/storage/token_store.h"
#include "framework/providers/view_model.h"
#include "framework/ui/page_view_model.h"
#include "framework/ui/qml/navigation_model.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QAbstractItemModelTester>
#include <QJSValue>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// The host over the real route table, with the shell's branches as plain page stacks and the layout direction
// of the language, as the root app sets it.
struct Host {
    QObject owner;
    QmlHarness harness;
    QTemporaryDir dir;
    FixtureScope* scope = nullptr;
    std::shared_ptr<AppRouter> app;
    QQuickItem* root = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> modelTesters;

    Host(int width, const QString& language = "en", std::vector<fw::Override> overrides = {})
        : harness(QSize(width, 800)) {
        FixtureContext context{language, false, width, &owner, &harness.engine()};
        scope = new FixtureScope(context, std::move(overrides));
        scope->signIn(fixtureUser());
        app = scope->container().read(routerProvider);
        auto* navigation = new fw::NavigationModel(&app->router(), scope);
        // Every page list the stacks read keeps the item-model contract through every push and pop.
        modelTesters.push_back(std::make_unique<QAbstractItemModelTester>(
            navigation->rootPages(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        for (int b = 0; navigation->branchPages(b); ++b)
            modelTesters.push_back(std::make_unique<QAbstractItemModelTester>(
                navigation->branchPages(b), QAbstractItemModelTester::FailureReportingMode::Fatal));
        const QString file = dir.filePath("Host.qml");
        QFile qml(file);
        if (!qml.open(QIODevice::WriteOnly)) return;
        qml.write(
            "import QtQuick\nimport Kivora.Ui\nimport Kivora.L10n\n"
            "NavigationHost {\n"
            "    LayoutMirroring.enabled: L10n.rightToLeft\n"
            "    LayoutMirroring.childrenInherit: true\n"
            "    shell: Component { BranchStacks { navigation: parent ? parent.parent.navigation : null } }\n"
            "}\n");
        qml.close();
        root = harness.load(QUrl::fromLocalFile(file), {{"navigation", QVariant::fromValue<QObject*>(navigation)}});
        harness.window().requestActivate();
        if (!QTest::qWaitForWindowActive(&harness.window())) ADD_FAILURE() << "window not active";
        harness.settle();
    }
    fw::Router& router() { return app->router(); }
    QString location() { return router().currentLocation(); }
    // The placeholder of the page at a location (the pages of every stack are kept while they are on it).
    QQuickItem* page(const QString& location) {
        for (QQuickItem* p : findItems(harness.window().contentItem(), "routePlaceholder"))
            if (p->property("route").toMap().value("location").toString() == location) return p;
        return nullptr;
    }
    QQuickItem* find(const QString& name) { return findItem(harness.window().contentItem(), name); }
    void push(const QString& location) {
        router().push(location);
        harness.settle();
    }
    void mouseBack() {
        QTest::mouseClick(&harness.window(), Qt::BackButton, Qt::NoModifier, QPoint(40, 400));
        harness.settle();
    }
    void clickAt(QPoint point) {
        QTest::mouseClick(&harness.window(), Qt::LeftButton, Qt::NoModifier, point);
        harness.settle();
    }
    bool current(const QString& location) {
        QQuickItem* p = page(location);
        return p && p->property("current").toBool();
    }
};

}  // namespace

TEST(NavigationHost, EscapeAndBackButtonGoBackFromRootPagesAndFormDialogs) {
    Host h(1280);
    ASSERT_NE(h.root, nullptr) << h.harness.warnings().join("\n").toStdString();
    ASSERT_EQ(h.location(), "/home");

    // Escape with nothing above the shell leaves it as it is.
    h.harness.key(Qt::Key_Escape);
    h.harness.settle();
    EXPECT_EQ(h.location(), "/home");

    for (const char* location : {"/notifications", "/qr", "/debts/new", "/profile/edit"}) {
        h.push(location);
        ASSERT_EQ(h.location(), location);
        h.harness.key(Qt::Key_Escape);
        h.harness.settle();
        EXPECT_EQ(h.location(), "/home") << "Escape on " << location;

        h.push(location);
        h.mouseBack();
        EXPECT_EQ(h.location(), "/home") << "mouse back on " << location;
    }

    // Clicks inside the dialog or on its barrier keep it (and never reach the shell behind it).
    h.push("/debts/new");
    QQuickItem* dialog = h.find("formDialog");
    ASSERT_NE(dialog, nullptr);
    const QPointF centre = dialog->mapToScene(QPointF(dialog->width() / 2, dialog->height() / 2));
    h.clickAt(centre.toPoint());
    EXPECT_EQ(h.location(), "/debts/new");
    h.clickAt(QPoint(20, 20));
    EXPECT_EQ(h.location(), "/debts/new");
    h.harness.key(Qt::Key_Escape);
    h.harness.settle();
    EXPECT_EQ(h.location(), "/home");

    // Two root pages: Escape goes back one at a time.
    h.push("/notifications");
    h.push("/profile/edit");
    h.harness.key(Qt::Key_Escape);
    h.harness.settle();
    EXPECT_EQ(h.location(), "/notifications");
    h.harness.key(Qt::Key_Escape);
    h.harness.settle();
    EXPECT_EQ(h.location(), "/home");

    // The mouse's back button also goes back inside a tab.
    h.router().goBranch(int(MainTab::debts));
    h.push(Routes::debtsWith(3, "Ali"));
    EXPECT_EQ(h.router().branchStack(1).size(), 2u);
    h.mouseBack();
    EXPECT_EQ(h.location(), "/debts");
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.harness.warnings().join("\n").toStdString();
}

TEST(NavigationHost, AFormDialogClosedByEscapeGivesTheKeyboardBackToWhatOpenedIt) {
    // Opened from the shell's page and from a root page above the shell.
    for (const char* below : {"/home", "/notifications"}) {
        SCOPED_TRACE(below);
        Host h(1280);
        ASSERT_NE(h.root, nullptr) << h.harness.warnings().join("\n").toStdString();
        if (QString::fromLatin1(below) != h.location()) h.push(below);
        QQuickItem* page = h.page(below);
        ASSERT_NE(page, nullptr);
        auto* opener = new QQuickItem(page);
        opener->setSize(QSizeF(40, 40));
        opener->setActiveFocusOnTab(true);
        opener->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(opener->hasActiveFocus());
        h.push("/debts/new");
        ASSERT_NE(h.find("formDialog"), nullptr);
        EXPECT_FALSE(opener->hasActiveFocus()) << "the dialog has the keyboard";
        h.harness.key(Qt::Key_Escape);
        h.harness.settle();
        EXPECT_EQ(h.location().toStdString(), below);
        EXPECT_TRUE(opener->hasActiveFocus());
    }
}

TEST(NavigationHost, PlaceholderBackButtonShowsWhenThePageCanGoBackAndMirrorsRightToLeft) {
    struct Case {
        QString language;
        QString backText;
        bool rightToLeft;
    };
    for (const Case& c : {Case{"en", "Back", false}, Case{"ckb", "گەڕانەوە", true}}) {
        Host h(800, c.language);  // compact: form routes are full pages
        ASSERT_NE(h.root, nullptr) << h.harness.warnings().join("\n").toStdString();
        QQuickItem* back = findItem(h.page("/home"), "placeholderBack");
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->isVisible());  // the tab's first page has nowhere to go back to

        h.push("/debts/new");
        ASSERT_EQ(h.location(), "/debts/new");
        QQuickItem* page = h.page("/debts/new");
        back = findItem(page, "placeholderBack");
        ASSERT_TRUE(back && back->isVisible()) << c.language.toStdString();
        EXPECT_EQ(page->property("backText").toString(), c.backText) << c.language.toStdString();
        const double x = back->mapToScene(QPointF(back->width() / 2, 0)).x();
        EXPECT_EQ(x > 400, c.rightToLeft) << "the button sits at the start side, " << c.language.toStdString();
        QQuickItem* icon = findItem(back, "placeholderBackIcon");
        const QPointF left = icon->mapToScene(QPointF(0, 0));
        const QPointF right = icon->mapToScene(QPointF(icon->width(), 0));
        EXPECT_EQ(right.x() < left.x(), c.rightToLeft) << "the arrow is mirrored, " << c.language.toStdString();

        QQuickItem* tooltip = findItem(back, "placeholderBackTooltip");
        QTest::mouseMove(&h.harness.window(), back->mapToScene(QPointF(24, 24)).toPoint());
        EXPECT_TRUE(QTest::qWaitFor([&] { return tooltip->isVisible(); }, 5000)) << c.language.toStdString();

        h.harness.click(back);
        h.harness.settle();
        EXPECT_EQ(h.location(), "/home") << c.language.toStdString();
        EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.harness.warnings().join("\n").toStdString();
    }
}

TEST(NavigationHost, EachPageKnowsItsKeysAndWhetherItIsCurrentAndVisible) {
    Host h(1280);
    ASSERT_NE(h.root, nullptr) << h.harness.warnings().join("\n").toStdString();
    // The keys of the current page's route, as the table gives them.
    const auto routeKeys = [&h] {
        const fw::RoutePage& page = *h.router().currentPage();
        return h.router().table().at(page.routeIndex).revalidateKeys(page.state);
    };
    EXPECT_TRUE(h.current("/home"));
    EXPECT_EQ(h.page("/home")->property("revalidateKeys").toStringList(), routeKeys());
    EXPECT_TRUE(routeKeys().contains("dashboard"));

    h.push("/notifications");
    EXPECT_FALSE(h.current("/home"));
    EXPECT_TRUE(h.current("/notifications"));
    EXPECT_EQ(h.page("/notifications")->property("revalidateKeys").toStringList(), routeKeys());
    EXPECT_TRUE(routeKeys().contains("notificationsList"));
    EXPECT_TRUE(h.router().pop());
    h.harness.settle();
    EXPECT_TRUE(h.current("/home"));

    h.router().goBranch(int(MainTab::debts));  // the home tab stays alive, hidden
    h.harness.settle();
    ASSERT_NE(h.page("/home"), nullptr);
    EXPECT_FALSE(h.current("/home"));
    EXPECT_TRUE(h.current("/debts"));

    // A form dialog over the tab: the tab is still seen, drawn from a picture of itself and hidden from screen
    // readers, and it is no longer the current page.
    h.push("/debts/new");
    EXPECT_FALSE(h.page("/debts")->isVisible());
    EXPECT_FALSE(h.current("/debts"));
    EXPECT_TRUE(h.current("/debts/new"));
    EXPECT_TRUE(h.page("/debts/new")->property("revalidateKeys").toStringList().isEmpty());
    h.harness.key(Qt::Key_Escape);
    h.harness.settle();
    EXPECT_TRUE(h.page("/debts")->isVisible());
    EXPECT_TRUE(h.current("/debts"));

    h.push(Routes::debt("42"));
    EXPECT_EQ(h.page("/debts/42")->property("revalidateKeys").toStringList(), QStringList{"debt(42)"});
    h.router().goBranch(int(MainTab::home));
    h.harness.settle();
    EXPECT_TRUE(h.current("/home"));
    EXPECT_FALSE(h.current("/debts"));
}

TEST(NavigationHost, AFormDialogIsAsHighAsItsPageUpToNineTenthsOfTheWindow) {
    Host h(1280);
    ASSERT_NE(h.root, nullptr) << h.harness.warnings().join("\n").toStdString();
    h.push("/debts/new");
    QQuickItem* dialog = h.find("formDialog");
    ASSERT_NE(dialog, nullptr);
    QQuickItem* page = h.page("/debts/new");
    EXPECT_EQ(dialog->width(), 720);
    EXPECT_GT(page->implicitHeight(), 0);
    EXPECT_DOUBLE_EQ(dialog->height(), page->implicitHeight());
    EXPECT_LT(dialog->height(), 800 * 0.9);

    // A page taller than the window gets nine tenths of it.
    page->setImplicitHeight(2000);
    h.harness.settle();  // the dialog's shape animates over 200 ms
    EXPECT_DOUBLE_EQ(dialog->height(), 800 * 0.9);
}

TEST(OverlayHost, TheMouseBackButtonDismissesASheetAndGoesNoFurther) {
    for (int width : {800, 1280}) {
        QObject owner;
        QmlHarness harness(QSize(width, 800));
        const ScreenFixture* fixture = findScreenFixture("ThemeSheet");
        ASSERT_NE(fixture, nullptr);
        FixtureContext context{"en", false, width, &owner, &harness.engine()};
        ASSERT_NE(harness.load(fixture->url, fixture->properties(context)), nullptr);
        harness.settle();
        QQuickItem* panel = findItem(harness.window().contentItem(), width >= 900 ? "sheetDialog" : "bottomSheet");
        ASSERT_NE(panel, nullptr) << width;
        const QPoint inside = panel->mapToScene(QPointF(panel->width() / 2, panel->height() - 8)).toPoint();
        QTest::mouseClick(&harness.window(), Qt::BackButton, Qt::NoModifier, inside);
        harness.settle();
        EXPECT_EQ(findItem(harness.window().contentItem(), "sheetFrame"), nullptr) << width;
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
}

TEST(NavigationHost, EscapeGoesBackInsideTheRootApp) {
    // The root app as it boots: signed out, the language chosen and the onboarding seen, so it shows the welcome.
    auto prefs = std::make_shared<MemoryAppPrefs>();
    testing_support::runTask(prefs->setString("language", "en"));
    testing_support::runTask(prefs->setBool("onboarding_seen", true));
    std::unique_ptr<fw::ProviderContainer> root;
    std::unique_ptr<L10nScope> texts;
    std::unique_ptr<L10nSettingsBinding> textsFollowSettings;
    QmlHarness harness(QSize(1280, 800));
    // The root scope as the app entry builds it.
    BootApp boot(
        nullptr,
        [prefs]() -> QCoro::Task<AppBoot> {
            co_return AppBoot{prefs, std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()),
                              LocalDb::openAt(":memory:"), std::make_shared<OutboxBackground>()};
        },
        [&](const AppBoot& result) -> std::unique_ptr<RootScope> {
            auto overrides = rootScopeOverrides(result, composeAppRegistry());
            overrides.push_back(transportProvider.overrideWithValue(unreachableTransport()));
            root = std::make_unique<fw::ProviderContainer>(std::move(overrides));
            fw::setEngineContainer(&harness.engine(), root.get());
            texts = L10nSettingsBinding::makeScope(*root);
            textsFollowSettings = std::make_unique<L10nSettingsBinding>(*root, *texts);
            L10nScope::install(&harness.engine(), texts.get());
            return nullptr;
        });
    ASSERT_NE(harness.load(kivoraQml("Main.qml"), {{"boot", QVariant::fromValue<QObject*>(&boot)}}), nullptr)
        << harness.warnings().join("\n").toStdString();
    harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    testing_support::drainEvents();
    harness.settle();
    QQuickItem* host = findItem(harness.window().contentItem(), "navigationHost");
    ASSERT_NE(host, nullptr);
    const QVariant held = host->property("navigation");
    QObject* navigation = held.canConvert<QJSValue>() && !held.value<QObject*>() ? held.value<QJSValue>().toQObject()
                                                                                 : held.value<QObject*>();
    ASSERT_NE(navigation, nullptr);
    ASSERT_EQ(navigation->property("currentLocation").toString(), "/welcome");

    QMetaObject::invokeMethod(navigation, "push", Q_ARG(QString, "/login"));
    harness.settle();
    ASSERT_EQ(navigation->property("currentLocation").toString(), "/login");
    harness.key(Qt::Key_Escape);
    harness.settle();
    EXPECT_EQ(navigation->property("currentLocation").toString(), "/welcome");
    harness.key(Qt::Key_Escape);  // the first page stays
    harness.settle();
    EXPECT_EQ(navigation->property("currentLocation").toString(), "/welcome");
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

namespace {

// What a list page passes to the page it opens.
struct PickedPerson {
    QString name;
};

// A page's view model that reads the record its page was opened with.
class PickedPersonModel : public fw::PageViewModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY pageChanged)
public:
    using PageViewModel::PageViewModel;
    QString name() const {
        const PickedPerson* person = record<PickedPerson>();
        return person ? person->name : QStringLiteral("none");
    }
};

// A page that keeps itself while `mayLeave` is false, registered as the QR screen's view.
QString writeGuardedPage(const QTemporaryDir& dir) {
    const QString file = dir.filePath("GuardedPage.qml");
    QFile qml(file);
    if (!qml.open(QIODevice::WriteOnly)) return {};
    qml.write(
        "import QtQuick\nimport Kivora.Ui\nimport Kivora.TestPages\n"
        "Page {\n"
        "    id: root\n"
        "    objectName: \"guardedPage\"\n"
        "    property bool mayLeave: false\n"
        "    readonly property string person: model.name\n"
        "    guard: () => root.mayLeave\n"
        "    PickedPersonModel { id: model; objectName: \"pickedPersonModel\"; page: root.pageContext }\n"
        "}\n");
    return file;
}

// A page's view model with texts that reads its record once, when its page is set, as the code sign-in, reset and
// PIN screens do; it shows the record it holds now beside it.
class RecordOnceModel : public L10nViewModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY pageChanged)
public:
    using L10nViewModel::L10nViewModel;
    QString name() const {
        const PickedPerson* person = record<PickedPerson>();
        return person ? person->name : QStringLiteral("none");
    }
    int pagesSet = 0;
    QString taken;

protected:
    void onPageSet() override {
        ++pagesSet;
        if (const PickedPerson* person = record<PickedPerson>()) taken = person->name;
    }
};

QString writeRecordPage(const QTemporaryDir& dir) {
    const QString file = dir.filePath("RecordPage.qml");
    QFile qml(file);
    if (!qml.open(QIODevice::WriteOnly)) return {};
    qml.write(
        "import QtQuick\nimport Kivora.Ui\nimport Kivora.TestPages\n"
        "Page {\n"
        "    id: root\n"
        "    objectName: \"recordPage\"\n"
        "    readonly property string person: model.name\n"
        "    RecordOnceModel { id: model; objectName: \"recordOnceModel\"; page: root.pageContext }\n"
        "}\n");
    return file;
}

}  // namespace

TEST(NavigationHost, AViewModelWithTextsTakesItsTypedPageOnceWhileTheRouterChangesAroundIt) {
    qmlRegisterType<RecordOnceModel>("Kivora.TestPages", 1, 0, "RecordOnceModel");
    QTemporaryDir pages;
    auto registry = std::make_shared<AppRegistry>();
    registry->addScreen(Screen::qr, QUrl::fromLocalFile(writeRecordPage(pages)).toString());
    Host h(1280, "en", {appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry))});
    ASSERT_NE(h.root, nullptr) << h.harness.warnings().join("\n").toStdString();

    h.router().push("/qr", PickedPerson{"Shilan"});
    h.harness.settle();
    QQuickItem* page = h.find("recordPage");
    ASSERT_NE(page, nullptr) << h.harness.warnings().join("\n").toStdString();
    auto* model = page->findChild<RecordOnceModel*>("recordOnceModel");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->page(), page->property("pageContext").value<fw::PageContext*>());
    EXPECT_EQ(model->pagesSet, 1);
    EXPECT_EQ(model->taken, "Shilan");
    EXPECT_EQ(page->property("person").toString(), "Shilan");

    // Another page over it and back: the router announces the record again, but the page is the same one.
    QSignalSpy announced(model, &fw::PageViewModel::pageChanged);
    h.router().push("/qr");
    h.harness.settle();
    h.router().pop();
    h.harness.settle();
    ASSERT_EQ(h.find("recordPage"), page);
    EXPECT_GT(announced.count(), 0);
    EXPECT_EQ(model->pagesSet, 1);
    EXPECT_EQ(page->property("person").toString(), "Shilan");
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.harness.warnings().join("\n").toStdString();
}

TEST(NavigationHost, AGuardedPageRefusesEscapeAndTheBackButtonAndEndsWithItsResult) {
    qmlRegisterType<PickedPersonModel>("Kivora.TestPages", 1, 0, "PickedPersonModel");
    QTemporaryDir pages;
    auto registry = std::make_shared<AppRegistry>();
    registry->addScreen(Screen::qr, QUrl::fromLocalFile(writeGuardedPage(pages)).toString());
    Host h(1280, "en", {appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry))});
    ASSERT_NE(h.root, nullptr) << h.harness.warnings().join("\n").toStdString();

    auto result = h.router().pushForResult("/qr", PickedPerson{"Shilan"});
    h.harness.settle();
    QQuickItem* page = h.find("guardedPage");
    ASSERT_NE(page, nullptr) << h.harness.warnings().join("\n").toStdString();
    // The view model reads the record its page was opened with, as the type it was passed as.
    auto* model = page->findChild<PickedPersonModel*>("pickedPersonModel");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->record<PickedPerson>(), nullptr);
    EXPECT_EQ(model->record<PickedPerson>()->name, "Shilan");
    EXPECT_EQ(page->property("person").toString(), "Shilan");

    // Every way back asks the guard, which keeps the page.
    h.harness.key(Qt::Key_Escape);
    h.harness.settle();
    EXPECT_EQ(h.location(), "/qr") << "Escape";
    h.mouseBack();
    EXPECT_EQ(h.location(), "/qr") << "mouse back";
    QMetaObject::invokeMethod(page, "backRequested");
    h.harness.settle();
    EXPECT_EQ(h.location(), "/qr") << "back requested";

    // The page leaves with its result, which the pusher awaited.
    QVariant finished;
    QMetaObject::invokeMethod(page, "finish", Q_RETURN_ARG(QVariant, finished), Q_ARG(QVariant, QVariant(7)));
    EXPECT_TRUE(finished.toBool());
    const std::any value = testing_support::runTask(std::move(result));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(std::any_cast<QVariant>(value).toInt(), 7);
    h.harness.settle();
    EXPECT_EQ(h.location(), "/home");

    // Once the guard lets go, Escape leaves, and the pusher gets no value.
    auto second = h.router().pushForResult("/qr");
    h.harness.settle();
    page = h.find("guardedPage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("person").toString(), "none");  // no record this time
    page->setProperty("mayLeave", true);
    h.harness.key(Qt::Key_Escape);
    h.harness.settle();
    EXPECT_EQ(h.location(), "/home");
    EXPECT_FALSE(testing_support::runTask(std::move(second)).has_value());
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.harness.warnings().join("\n").toStdString();
}

#include "navigation_test.moc"
