// The language and digit settings over the preference store.
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/l10n_binding.h"
#include "app/core/l10n/language_settings.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

namespace {

// Checks how the language and digit choices are read from a preference store, published and saved
// again. A setting built on a store takes its value from its key, and set changes the value in
// memory before its task finishes writing, so the tests can look at both sides of that write.
// runTask drives such a task to its end. The last test goes further, through the provider
// container and the binding, to the scope that texts are taken from.
class FailingPrefs : public MemoryAppPrefs {
public:
    QCoro::Task<void> setString(QString, QString) override {
        throw std::runtime_error("disk full");
        // Unreachable, yet it makes this function a coroutine, so the exception travels in the
        // returned task instead of leaving the call itself.
        co_return;
    }
};

class SettingsTest : public ::testing::Test {
protected:
    // The digit choice is one static value for the process, so an eastern left by one test would
    // change the digits of the next.
    void TearDown() override { DisplayDigits::current = Numerals::western; }
};

}  // namespace

TEST_F(SettingsTest, StoredLanguageReadsAsKurdishUnlessExactlyArOrEn) {
    const std::vector<std::pair<std::optional<QString>, AppLanguage>> cases = {
        {std::nullopt, AppLanguage::ckb}, {"", AppLanguage::ckb},  {"CKB", AppLanguage::ckb}, {"fr", AppLanguage::ckb},
        {"ckb", AppLanguage::ckb},        {"ar", AppLanguage::ar}, {"en", AppLanguage::en},   {"EN", AppLanguage::ckb},
    };
    for (const auto& [stored, expected] : cases) {
        auto prefs = std::make_shared<MemoryAppPrefs>();
        // Without a stored value the key stays unwritten, which is a different case from the empty
        // string after it.
        if (stored) testing_support::runTask(prefs->setString(kLanguagePrefKey, *stored));
        EXPECT_EQ(Language(prefs).state(), expected) << stored.value_or("<none>").toStdString();
    }
}

TEST_F(SettingsTest, SettingTheLanguageChangesTheStateThenStoresTheCode) {
    auto prefs = std::make_shared<MemoryAppPrefs>();
    Language language(prefs);
    auto task = language.set(AppLanguage::ar);
    EXPECT_EQ(language.state(), AppLanguage::ar);  // before the write completes
    testing_support::runTask(std::move(task));
    EXPECT_EQ(prefs->getString(kLanguagePrefKey), QStringLiteral("ar"));
    testing_support::runTask(language.set(AppLanguage::ar));
    EXPECT_EQ(prefs->getString(kLanguagePrefKey), QStringLiteral("ar"));
    // A second object on the same store has only the saved code to go by, so this proves the round
    // trip.
    EXPECT_EQ(Language(prefs).state(), AppLanguage::ar);
}

TEST_F(SettingsTest, NumeralsReadWriteAndPublishTheProcessWideValue) {
    auto prefs = std::make_shared<MemoryAppPrefs>();
    testing_support::runTask(prefs->setString(kNumeralsPrefKey, QStringLiteral("eastern")));
    NumeralsSetting setting(prefs);
    EXPECT_EQ(setting.state(), Numerals::eastern);
    EXPECT_EQ(DisplayDigits::current, Numerals::eastern);

    testing_support::runTask(setting.set(Numerals::western));
    EXPECT_EQ(DisplayDigits::current, Numerals::western);
    EXPECT_EQ(prefs->getString(kNumeralsPrefKey), QStringLiteral("western"));

    // The match is exact: a capital letter, a number or an empty string gives western digits.
    for (const char* stored : {"Eastern", "1", ""}) {
        testing_support::runTask(prefs->setString(kNumeralsPrefKey, QString::fromLatin1(stored)));
        EXPECT_EQ(NumeralsSetting(prefs).state(), Numerals::western) << stored;
    }
}

TEST_F(SettingsTest, AFailedWriteKeepsTheNewDigitsInMemory) {
    auto prefs = std::make_shared<FailingPrefs>();
    NumeralsSetting setting(prefs);
    EXPECT_THROW(testing_support::runTask(setting.set(Numerals::eastern)), std::runtime_error);
    EXPECT_EQ(DisplayDigits::current, Numerals::eastern);
    EXPECT_EQ(setting.state(), Numerals::eastern);
    EXPECT_EQ(prefs->getString(kNumeralsPrefKey), std::nullopt);
}

TEST_F(SettingsTest, TheScopeFollowsTheSettingsOfTheContainer) {
    auto prefs = std::make_shared<MemoryAppPrefs>();
    testing_support::runTask(prefs->setString(kLanguagePrefKey, QStringLiteral("en")));
    // The override must be in place before anything reads a setting, or the container would build
    // them without this store.
    fw::ProviderContainer container({appPrefsProvider.overrideWithValue(prefs)});
    auto scope = L10nSettingsBinding::makeScope(container);
    L10nSettingsBinding binding(container, *scope);
    EXPECT_EQ(scope->language(), AppLanguage::en);
    EXPECT_EQ(scope->numerals(), Numerals::western);

    testing_support::runTask(container.read(numeralsSettingProvider.notifier())->set(Numerals::eastern));
    testing_support::drainEvents();
    EXPECT_EQ(scope->numerals(), Numerals::eastern);
    // The language is still English here, so only the digits 1 and 2 change, to ١ and ٢.
    EXPECT_EQ(scope->catalog()->frameTexts().cropProgress(1, 2), QString::fromUtf8("Photo ١ of ٢"));

    testing_support::runTask(container.read(languageProvider.notifier())->set(AppLanguage::ckb));
    testing_support::drainEvents();
    EXPECT_EQ(scope->language(), AppLanguage::ckb);
    EXPECT_EQ(scope->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(prefs->getString(kLanguagePrefKey), QStringLiteral("ckb"));
}
