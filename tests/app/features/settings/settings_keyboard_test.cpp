// The settings sheets by keyboard and after a change of language or digits while they are open, over a real
// container and the root overlay; and the choice lists under the model tester.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/theme/app_theme_mode.h"
#include "app/features/settings/presentation/choice_list_model.h"
#include "app/features/settings/presentation/settings_sheets_model.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// One settings sheet opened on a desktop-sized overlay in the given language, signed in (salary day 25), with the
// window active so keys reach it.
struct OpenSheet {
    // Members are destroyed in reverse order: the pending task goes first, then the harness with
    // its window and engine, and this owner last.
    QObject owner;
    QmlHarness harness{QSize(1280, 800)};
    FixtureScope* scope = nullptr;
    fw::SheetHost* host = nullptr;
    // The opener's task, held here while the sheet is open. It becomes ready when the sheet
    // closes, which is how the tests tell a closed sheet from one that merely changed.
    std::optional<QCoro::Task<>> shown;

    // The order counts: the user is signed in before the sheet is built, and the overlay is loaded
    // and active before show puts the sheet on it. The last settle lets the sheet appear before a
    // test looks for its items.
    OpenSheet(QCoro::Task<> (*show)(fw::SheetHost*), const QString& language = "en") {
        FixtureContext context{language, false, 1280, &owner, &harness.engine()};
        scope = new FixtureScope(context);
        scope->signIn(fixtureUser());
        host = new fw::SheetHost(scope);
        harness.load(kivoraQml("Ui/OverlayHost.qml"),
                     {{"host", QVariant::fromValue<QObject*>(host)}, {"mirrored", language != "en"}});
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        shown = show(host);
        harness.settle();
    }
    // Gives null when no item has the name, which the tests also use to see that a sheet is gone.
    QQuickItem* find(const QString& name) { return findItem(harness.window().contentItem(), name); }
    QString focused() { return harness.focusedObjectName(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { harness.keySettled(k, m); }
    ThemeMode themeMode() { return scope->container().read(appThemeModeProvider); }
    // Searches inside the named row, because each row has its own choiceTitle. The row must exist.
    QString label(const QString& name) { return findItem(find(name), "choiceTitle")->property("text").toString(); }
};

}  // namespace

TEST(ThemeSheet, TabArrowsEnterAndEscapeWorkItAndTheKeyboardStaysInside) {
    OpenSheet s(showThemeSheet);
    ASSERT_NE(s.find("themeSheet"), nullptr) << s.harness.warnings().join("\n").toStdString();
    // The first Tab enters the sheet at the top row. The order that the arrows follow is system,
    // light, dark.
    s.key(Qt::Key_Tab);
    EXPECT_EQ(s.focused(), "theme_system");
    s.key(Qt::Key_Down);
    EXPECT_EQ(s.focused(), "theme_light");
    s.key(Qt::Key_Down);
    EXPECT_EQ(s.focused(), "theme_dark");
    EXPECT_TRUE(s.find("theme_dark")->property("visualFocus").toBool());  // the keyboard's place shows

    // Enter picks; the sheet stays open with the new mark.
    s.key(Qt::Key_Return);
    // Read from the container, so this proves that the setting changed and not only the mark in
    // the row.
    EXPECT_EQ(s.themeMode(), ThemeMode::dark);
    EXPECT_TRUE(s.find("theme_dark")->property("selected").toBool());
    EXPECT_FALSE(s.find("theme_system")->property("selected").toBool());
    // Space picks too.
    s.key(Qt::Key_Up);
    EXPECT_EQ(s.focused(), "theme_light");
    s.key(Qt::Key_Space);
    EXPECT_EQ(s.themeMode(), ThemeMode::light);

    // Tab goes round the sheet's rows and never leaves it.
    s.key(Qt::Key_Tab);
    // From light, one Tab reaches dark, the last row, and the next wraps to system. Shift+Tab
    // wraps the other way, from system back to dark.
    EXPECT_EQ(s.focused(), "theme_dark");
    s.key(Qt::Key_Tab);
    EXPECT_EQ(s.focused(), "theme_system");
    // Qt reports Shift+Tab as its own key, Key_Backtab, with the modifier still set.
    s.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(s.focused(), "theme_dark");

    s.key(Qt::Key_Escape);
    EXPECT_EQ(s.find("themeSheet"), nullptr);
    EXPECT_TRUE(s.shown->isReady());
    // Escape only closes the sheet; it does not take back the theme picked with Space.
    EXPECT_EQ(s.themeMode(), ThemeMode::light);
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(SalaryDaySheet, ArrowsMoveByADayInReadingOrderAndByAWeekDownAndUp) {
    for (const QString language : {"en", "ar"}) {
        OpenSheet s(showSalaryDaySheet, language);
        ASSERT_NE(s.find("salaryDaySheet"), nullptr) << s.harness.warnings().join("\n").toStdString();
        // Starts on the user's salary day directly, so the test does not depend on how many Tabs
        // lead there.
        s.find("day_25")->forceActiveFocus(Qt::TabFocusReason);
        // Towards the end of the row: right in English, left in Arabic.
        s.key(language == "en" ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(s.focused(), "day_26") << language.toStdString();
        // A row is a week, so Up goes from 26 to 19. The first Down returns to 26; the second
        // would reach 33 and stops at 31.
        s.key(Qt::Key_Up);
        EXPECT_EQ(s.focused(), "day_19") << language.toStdString();
        s.key(Qt::Key_Down);
        s.key(Qt::Key_Down);
        EXPECT_EQ(s.focused(), "day_31") << language.toStdString();  // the last day stops the way down
        s.key(Qt::Key_Return);
        EXPECT_FALSE(s.shown->isReady());  // no account update here: refused, the sheet stays
        EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
    }
}

TEST(SettingsSheets, OpenSheetsRelabelWhenTheLanguageOrTheDigitsChange) {
    OpenSheet theme(showThemeSheet);
    ASSERT_NE(theme.find("themeSheet"), nullptr);
    EXPECT_EQ(theme.label("theme_dark"), "Dark");
    // Changes the language in the container while the sheet stays open. Settling afterwards gives
    // the bindings time to fetch the new text.
    testing_support::runTask(theme.scope->container().read(languageProvider.notifier())->set(AppLanguage::ar));
    theme.harness.settle();
    EXPECT_EQ(theme.label("theme_dark"), lookupAppLocalizations(u"ar")->frameTexts().themeDark());

    // A second sheet with a scope of its own, opened in English again, so the Arabic set above
    // does not reach it.
    OpenSheet days(showSalaryDaySheet);
    auto dayText = [&] { return findItem(days.find("day_25"), "dayLabel")->property("text").toString(); };
    EXPECT_EQ(dayText(), "25");
    // Only the digits change here. The language stays English, so the new label shows that digits
    // do not depend on it.
    testing_support::runTask(days.scope->container().read(numeralsSettingProvider.notifier())->set(Numerals::eastern));
    days.harness.settle();
    EXPECT_EQ(dayText(), QString::fromUtf8("٢٥"));
    EXPECT_TRUE(days.harness.warnings().isEmpty()) << days.harness.warnings().join("\n").toStdString();
}

TEST(ChoiceListModel, SameCodesChangeRowsInPlaceOtherCodesReset) {
    ChoiceListModel model;
    // Attached before the first fill so that it watches every change. In Fatal mode a broken model
    // rule ends the program at once instead of being logged.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setChoices({{"a", "A", {}, {}, true}, {"b", "B", {}, {}, false}});
    // The spies start after the first fill, so its signals are not counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setChoices({{"a", "A", {}, {}, false}, {"b", "B", {}, {}, true}});
    // The mark moved from a to b, so both rows changed, with one signal for each row.
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_TRUE(model.data(model.index(1), ChoiceListModel::SelectedRole).toBool());
    model.setChoices({{"a", "A", {}, {}, false}, {"b", "B", {}, {}, true}});
    EXPECT_EQ(changed.size(), 2);  // nothing changed, nothing said
    // A different code means different rows, so the model resets and keeps nothing of the old
    // list.
    model.setChoices({{"c", "C", {}, {}, false}});
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.roleNames().value(ChoiceListModel::LabelRole), "label");
}
