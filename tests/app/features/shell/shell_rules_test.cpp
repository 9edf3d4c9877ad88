// The shell's rules as the view models give them: badge texts, spoken tab names, avatar letters, the account
// type's label, and where each top-bar action and account-menu entry leads.
#include "app/core/data/account_scope.h"
#include "app/core/data/home_privacy.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/gate_session.h"
#include "app/core/routing/routes.h"
#include "app/core/session/confirm_sign_out.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/shell/presentation/shell_model.h"
#include "app/features/shell/presentation/shell_texts.h"
#include "framework/platform/app_folders.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The Unicode left-to-right isolate and its closing mark. They are invisible but count in string
// comparison, so an expected badge or shortcut text must include both.
const QString lri = QString(QChar(0x2066)), pdi = QString(QChar(0x2069));

struct SignedInShell {
    QTemporaryDir root;  // the shell clears the pending syncs of the app's folder
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<int> signOuts = std::make_shared<int>(0);
    testing_support::TestSession session;
    fw::ProviderContainer container;
    ShellModel shell;

    // The counts replace the providers behind the badges: waiting goes to the Debts tab, requests
    // to the Friends tab and unread to the notifications action. The account id is fixed at 1,
    // which also ends up in the preference key for hidden amounts.
    explicit SignedInShell(int waiting = 0, int requests = 0, int unread = 0)
        : container(session.with({appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
                                  pendingActionCountProvider.overrideWithValue(waiting),
                                  incomingRequestCountProvider.overrideWithValue(requests),
                                  unreadBadgeProvider.overrideWithValue(unread),
                                  accountIdProvider.overrideWithValue(std::optional<qint64>(1)),
                                  confirmSignOutProvider.overrideWithValue(
                                      [n = signOuts](QObject*, fw::ProviderContainer&, bool) -> QCoro::Task<void> {
                                          // The callback shares the counter through its own
                                          // shared_ptr, and QCoro starts a task at once, so the
                                          // count is already raised when the call returns and
                                          // needs no event loop.
                                          ++*n;
                                          co_return;
                                      })})) {
        // The folder has to be redirected before setContainer, because attaching the container is
        // what makes the shell drop stored syncs.
        fw::AppFolders::setRootForTests(root.path());
        testing_support::runTask(prefs->setString("language", "en"));
        testing_support::runTask(prefs->setBool("onboarding_seen", true));
        testing_support::TestSession::signIn(container, testing_support::testUser(1));
        shell.setContainer(&container);
    }
    // The root is a process-wide setting, so it is put back here, before the members go and the
    // temporary directory is deleted.
    ~SignedInShell() { fw::AppFolders::setRootForTests({}); }
    fw::Router& router() { return container.read(routerProvider)->router(); }
    QVariant tab(int i, const char* role) { return shell.tabs()->row(i).value(role); }
};

}  // namespace

// Zero and negative counts give no badge at all, not even the isolate marks. From 10 up the text
// is capped: 25 with eastern digits becomes "٩+" between the marks. The language stays Arabic in
// every case, so the digits come from the numerals setting and not from the language.
TEST(ShellRules, BadgeTextsAreNineAtMostIsolatedAndShaped) {
    const struct {
        int count;
        Numerals digits;
        QString text;
    } cases[] = {{0, Numerals::western, ""},
                 {-3, Numerals::western, ""},
                 {1, Numerals::western, "1"},
                 {9, Numerals::western, "9"},
                 {10, Numerals::western, "9+"},
                 {12, Numerals::western, "9+"},
                 {7, Numerals::eastern, QString::fromUtf8("٧")},
                 {25, Numerals::eastern, QString::fromUtf8("٩+")}};
    for (const auto& c : cases) {
        // The scope is declared before the shell that points to it, so it outlives the shell in
        // each round.
        L10nScope scope(AppLanguage::ar, localizationsDelegatesFor(c.digits));
        ShellModel shell;
        shell.setL10nScope(&scope);
        EXPECT_EQ(shell.badgeText(c.count), c.text.isEmpty() ? QString() : lri + c.text + pdi) << c.count;
    }
}

// The badge is capped but the spoken name is not: 12 waiting items show as "9+" and are read as
// "12 items". Tabs without a count have an empty badge and speak only their label.
TEST(ShellRules, TabsCarryTheirBadgeAndTheFullPhraseForScreenReaders) {
    SignedInShell s(12, 3, 5);
    // The tester stays attached for the whole test and aborts on a model contract violation, so it
    // also watches the changes that select(2) causes below.
    QAbstractItemModelTester tester(s.shell.tabs(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(s.shell.tabs()->count(), 4);
    const struct {
        int tab;
        const char* label;
        QString badge;
        const char* spoken;
    } cases[] = {{0, "Home", "", "Home"},
                 {1, "Debts", lri + "9+" + pdi, "Debts, 12 items waiting for you"},
                 {2, "Friends", lri + "3" + pdi, "Friends, New requests: 3"},
                 {3, "Settings", "", "Settings"}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.tab(c.tab, "label").toString(), c.label);
        EXPECT_EQ(s.tab(c.tab, "badge").toString(), c.badge) << c.tab;
        EXPECT_EQ(s.tab(c.tab, "spokenName").toString(), c.spoken);
    }
    // The other tabs' phrase is the count itself, and a single waiting item reads in the singular.
    const auto catalog = lookupAppLocalizations(u"en");
    const AppLocalizations& en = *catalog;
    EXPECT_EQ(ShellTexts::tabSpokenName(en, 0, 4, "4"), "Home, 4");
    EXPECT_EQ(ShellTexts::tabSpokenName(en, 1, 1, "1"), "Debts, 1 item waiting for you");

    // The starting tab is not assumed here; the selected role only has to agree with currentTab.
    EXPECT_TRUE(s.tab(1, "selected").toBool() == (s.shell.currentTab() == 1));
    s.shell.select(2);
    EXPECT_TRUE(s.tab(2, "selected").toBool());
    EXPECT_FALSE(s.tab(0, "selected").toBool());
    EXPECT_EQ(s.shell.title(), "Friends");
    // The third action, notifications, carries the unread count of 5 given to the fixture.
    EXPECT_EQ(s.shell.actions()->row(2).value("badge").toString(), lri + "5" + pdi);
}

// The initial is the first user-perceived character of the trimmed name, in upper case, not the
// first QChar. The woman, joiner and laptop sequence is five UTF-16 units yet one character, and
// an accent stays with its letter. Upper-casing may lengthen the text: "ß" gives "SS". A blank
// name gives "?".
TEST(ShellRules, AvatarInitialsKeepWholeCharacters) {
    const struct {
        QString name;
        QString initial;
    } cases[] = {{"shilan Aziz", "S"},
                 {"  karwan", "K"},
                 {"", "?"},
                 {"   ", "?"},
                 {QString::fromUtf8("ئارام"), QString::fromUtf8("ئ")},
                 {QString::fromUtf8("\U0001D49C\U0001D49D"), QString::fromUtf8("\U0001D49C")},  // outside the BMP
                 {QString::fromUtf8("\U0001F469\u200D\U0001F4BB dev"), QString::fromUtf8("\U0001F469\u200D\U0001F4BB")},
                 {QString::fromUtf8("e\u0301mile"), QString::fromUtf8("E\u0301")},
                 {QString::fromUtf8("ßtraße"), "SS"}};
    for (const auto& c : cases) EXPECT_EQ(ShellTexts::avatarInitial(c.name), c.initial) << c.name.toStdString();
}

TEST(ShellRules, AccountTypeLabelsOnlyForTheTwoKnownTypes) {
    const auto catalog = lookupAppLocalizations(u"en");
    const AppLocalizations& en = *catalog;
    EXPECT_EQ(ShellTexts::accountTypeLabel(en, "business"), en.accountsTexts().accountTypeBusiness());
    EXPECT_EQ(ShellTexts::accountTypeLabel(en, "personal"), en.accountsTexts().accountTypePersonal());
    // Matching is exact and case-sensitive, so "Business" counts as unknown and gets no label.
    for (const char* other : {"", "Business", "shop"}) EXPECT_EQ(ShellTexts::accountTypeLabel(en, other), "") << other;
    // The isolate marks keep "Ctrl+N" in its own order when the surrounding text runs right to
    // left.
    EXPECT_EQ(ShellTexts::withShortcut(en, "New debt", "Ctrl+N"), "New debt (" + lri + "Ctrl+N" + pdi + ")");
}

TEST(ShellRules, TopBarActionsAndAccountMenuLeadThroughThePathBuilders) {
    SignedInShell s;
    QAbstractItemModelTester actionsTester(s.shell.actions(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester menuTester(s.shell.accountMenu(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    s.shell.triggerAction("qr");
    EXPECT_EQ(s.router().currentLocation(), Routes::qr("mine"));
    s.shell.triggerAction("notifications");
    EXPECT_EQ(s.router().currentLocation(), Routes::notifications());

    // The amounts' button flips the mask and offers the other way, marked selected while hidden.
    auto amounts = [&] { return s.shell.actions()->row(s.shell.actions()->indexOf("key", "amounts")); };
    // The helper looks the row up by key on each call, so it does not depend on the action's
    // position and reads the values of the moment.
    EXPECT_EQ(amounts().value("label").toString(), "Hide amounts");
    s.shell.triggerAction("amounts");
    // The flipped mask is stored by an asynchronous write, so pending events must run before the
    // row and the preference are read.
    testing_support::drainEvents();
    EXPECT_TRUE(amounts().value("selected").toBool());
    EXPECT_EQ(amounts().value("label").toString(), "Show amounts");
    EXPECT_EQ(s.prefs->getBool("hide_home_amounts_1"), std::optional<bool>(true));

    QStringList keys;
    // A group start is written as a prefix on the id, which lets one list comparison check both
    // the order and the place of the divider.
    for (const UiAction& a : s.shell.accountMenu()->actions()) keys << (a.startsGroup ? "divider " : "") + a.id;
    EXPECT_EQ(keys, QStringList({"editProfile", "settings", "divider signOut"}));
    s.shell.chooseAccountEntry("editProfile");
    EXPECT_EQ(s.router().currentLocation(), Routes::editProfile());
    s.shell.chooseAccountEntry("settings");
    EXPECT_EQ(s.router().currentBranch(), int(MainTab::me));
    const QString before = s.router().currentLocation();
    s.shell.chooseAccountEntry("signOut");
    // No entry has the id "divider", so choosing it must do nothing: the counter stays at 1 from
    // the line above and the location does not move.
    s.shell.chooseAccountEntry("divider");
    EXPECT_EQ(*s.signOuts, 1);
    EXPECT_EQ(s.router().currentLocation(), before);  // signing out only asks to confirm
}
