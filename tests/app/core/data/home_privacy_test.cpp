/*
 * Tests the flag that hides the amounts on the home screen, which is kept per account in the app's
 * preferences under a key ending in the account's id. The fixture gives the container an in-memory
 * preference store and an account that can be switched, so after signIn the next read of the flag
 * is that account's own.
 */
#include "app/core/data/home_privacy.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

namespace {

// The signed-in account, switchable in a test (the session's stand-in).
class AccountHolder : public fw::Notifier<std::optional<qint64>> {
public:
    using Notifier::Notifier;
    void set(std::optional<qint64> id) { setState(id); }
};
const auto testAccountProvider = fw::NotifierProvider<AccountHolder>(
    "testAccountProvider", [](fw::Ref&) { return std::make_shared<AccountHolder>(); });

struct Fixture {
    // Declared before the container, whose overrides copy this pointer while it is being
    // constructed.
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    // accountIdProvider watches the switchable account, so signIn alone is enough to bring the
    // flag up to date.
    fw::ProviderContainer c{
        {appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
         accountIdProvider.overrideWith([](fw::Ref& ref) { return ref.watch(testAccountProvider); })}};
    void signIn(std::optional<qint64> id) { c.read(testAccountProvider.notifier())->set(id); }
    bool hidden() { return c.read(hideHomeAmountsProvider); }
    void toggle() { testing_support::runTask(c.read(hideHomeAmountsProvider.notifier())->toggle()); }
};

}  // namespace

TEST(HideHomeAmounts, WithoutAnAccountIsShownAndToggleStoresNothing) {
    Fixture f;
    EXPECT_FALSE(f.hidden());
    f.toggle();
    EXPECT_FALSE(f.hidden());
    // Both forms of a key without an id are looked up, with and without the trailing underscore.
    EXPECT_FALSE(f.prefs->getBool("hide_home_amounts_").has_value());
    EXPECT_FALSE(f.prefs->getBool("hide_home_amounts").has_value());
}

TEST(HideHomeAmounts, ToggleFlipsAndStoresUnderTheAccountsKey) {
    Fixture f;
    f.signIn(42);
    EXPECT_FALSE(f.hidden());  // nothing stored yet
    f.toggle();
    EXPECT_TRUE(f.hidden());
    EXPECT_EQ(f.prefs->getBool("hide_home_amounts_42"), std::optional<bool>(true));
    // Toggling back stores false instead of removing the key, so the value is present and not
    // nullopt.
    f.toggle();
    EXPECT_FALSE(f.hidden());
    EXPECT_EQ(f.prefs->getBool("hide_home_amounts_42"), std::optional<bool>(false));
}

TEST(HideHomeAmounts, FollowsTheSignedInAccount) {
    Fixture f;
    testing_support::runTask(f.prefs->setBool("hide_home_amounts_42", true));
    f.signIn(42);
    EXPECT_TRUE(f.hidden());
    f.signIn(7);  // another account has its own flag
    EXPECT_FALSE(f.hidden());
    // Flips the flag of account 7 from its default to true. The flag of 42 was true before and
    // must not be touched.
    f.toggle();
    EXPECT_EQ(f.prefs->getBool("hide_home_amounts_42"), std::optional<bool>(true));
    EXPECT_EQ(f.prefs->getBool("hide_home_amounts_7"), std::optional<bool>(true));
    f.signIn(std::nullopt);  // signed out: the default, and the stored flags stay
    EXPECT_FALSE(f.hidden());
    f.signIn(42);
    EXPECT_TRUE(f.hidden());
}
