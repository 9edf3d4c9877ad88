// Catalog lookup, the digit facade over every member, and its delegate.
#include "app/core/config/env.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/digit_delegate.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/l10n/numerals.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Checks catalog lookup by locale, the language codes and names, the texts of all messages, and
// the facade and delegate that show Eastern digits. Sweeps over the message ids go through
// callWithSampleArgs, which builds arguments from each message's parameter list, so a plain
// catalog and a facade can be asked for the same text and compared. The digit style in force is
// the shared DisplayDigits::current: tests on this fixture run with it eastern and leave it
// western, so a test outside the fixture that depends on the style sets it itself.
class EasternDigits : public ::testing::Test {
protected:
    void SetUp() override { DisplayDigits::current = Numerals::eastern; }
    // Runs after a failed assertion too, so later tests in the process do not inherit eastern
    // digits.
    void TearDown() override { DisplayDigits::current = Numerals::western; }
};

// Calls message `id` with 30 for every whole number and "12" for every text.
QString callWithSampleArgs(const AppLocalizations& c, int id) {
    const L10nMessageInfo& info = AppLocalizations::info(L10nMsg(id));
    const QString text = QStringLiteral("12");
    std::vector<L10nArg> args;
    // Whole numbers are the parameters that end in ":int". Skipping empty parts keeps a message
    // without parameters from getting one stray argument. Both sample values hold digits, which
    // the shaping tests need.
    for (const QString& param : QString::fromLatin1(info.params).split(u',', Qt::SkipEmptyParts))
        args.push_back(param.endsWith(u":int") ? L10nArg(30) : L10nArg(text));
    return c.message(id, args);
}

// Eastern digits such as ٣ lie outside this range and do not count.
bool hasAsciiDigit(const QString& s) { return s.contains(QRegularExpression(QStringLiteral("[0-9]"))); }

}  // namespace

TEST(LookupAppLocalizations, GivesTheCatalogOfTheLanguageIgnoringCountryAndScript) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ckb", "ckb"},  {"ckb_IQ", "ckb"}, {"ckb-Arab-IQ", "ckb"}, {"ar", "ar"},
        {"ar_IQ", "ar"}, {"en", "en"},      {"en_US", "en"},        {"en-GB", "en"},
    };
    for (const auto& [locale, name] : cases) {
        auto c = lookupAppLocalizations(QString::fromLatin1(locale));
        EXPECT_EQ(c->localeName(), QString::fromLatin1(name)) << locale;
        // Lookup must not wrap its result in the facade; the pointer has the base type, so a cast
        // is needed to tell.
        EXPECT_EQ(dynamic_cast<const DigitLocalizations*>(c.get()), nullptr);
    }
    // Both results are alive during the comparison, so the addresses cannot match through reused
    // memory.
    EXPECT_NE(lookupAppLocalizations(u"en"), lookupAppLocalizations(u"en"));  // a new object every time
    EXPECT_EQ(lookupAppLocalizations(u"ar")->frameTexts().appName(),
              lookupAppLocalizations(u"ar_IQ")->frameTexts().appName());
}

// Lookup throws where appLanguageFromCode falls back to ckb. Case matters: "CKB" fails although
// "ckb" works.
TEST(LookupAppLocalizations, FailsForAnyOtherLanguageNamingTheLocale) {
    for (const char* locale : {"fr", "fr_FR", "CKB", "ku", ""}) {
        try {
            lookupAppLocalizations(QString::fromLatin1(locale));
            // Reached only when nothing was thrown; without it an accepted locale would pass
            // silently.
            ADD_FAILURE() << "no failure for " << locale;
        } catch (const UnsupportedLocaleError& e) {
            const std::string prefix =
                std::string("AppLocalizations.delegate failed to load unsupported locale \"") + locale + "\"";
            // Just the start is compared, so the message may go on after the quoted locale.
            EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix);
        }
    }
}

TEST(AppLanguageCodes, MapStoredAndLocaleCodes) {
    EXPECT_EQ(appLanguageFromCode(u"ar"), AppLanguage::ar);
    EXPECT_EQ(appLanguageFromCode(u"en"), AppLanguage::en);
    // A stored code must match exactly: "en_US" falls back to ckb here, while appLanguageOfLocale
    // reads the same string as en.
    for (const char* other : {"ckb", "CKB", "", "fr", "AR", "en_US"})
        EXPECT_EQ(appLanguageFromCode(QString::fromLatin1(other)), AppLanguage::ckb) << other;
    EXPECT_EQ(appLanguageOfLocale(u"en_US"), AppLanguage::en);
    EXPECT_EQ(appLanguageOfLocale(u"ar-IQ"), AppLanguage::ar);
    EXPECT_EQ(toString(AppLanguage::ar), QStringLiteral("AppLanguage.ar"));
    EXPECT_EQ(layoutDirectionOf(AppLanguage::ckb), Qt::RightToLeft);
    EXPECT_EQ(layoutDirectionOf(AppLanguage::ar), Qt::RightToLeft);
    EXPECT_EQ(layoutDirectionOf(AppLanguage::en), Qt::LeftToRight);
}

// The names are asked for through a catalog, yet must not change with that catalog's language.
TEST(AppLanguageCodes, NativeNamesAreTheSameInEveryCatalog) {
    for (const char* lang : {"ckb", "ar", "en"}) {
        auto c = lookupAppLocalizations(QString::fromLatin1(lang));
        EXPECT_EQ(nativeName(AppLanguage::ar, *c), QString::fromUtf8("العربية")) << lang;
        EXPECT_EQ(nativeName(AppLanguage::ckb, *c), QString::fromUtf8("کوردی (سۆرانی)")) << lang;
        EXPECT_EQ(nativeName(AppLanguage::en, *c), QStringLiteral("English")) << lang;
    }
}

TEST(Catalogs, EveryMemberHasATextInEveryLanguageAndNamesResolve) {
    for (const char* lang : {"ckb", "ar", "en"}) {
        auto c = lookupAppLocalizations(QString::fromLatin1(lang));
        for (int id = 0; id < AppLocalizations::messageCount; ++id)
            EXPECT_FALSE(callWithSampleArgs(*c, id).isEmpty())
                << lang << " " << AppLocalizations::info(L10nMsg(id)).name;
    }
    // The round trip also catches two messages with one name, since find can return just one of
    // their ids.
    for (int id = 0; id < AppLocalizations::messageCount; ++id)
        EXPECT_EQ(AppLocalizations::find(QString::fromLatin1(AppLocalizations::info(L10nMsg(id)).name)), L10nMsg(id));
    EXPECT_EQ(AppLocalizations::find(u"noSuchMessage"), std::nullopt);
}

// A Kurdish or Arabic text that starts with a Latin word ("QR", "Google", "A5") would be laid out left to right as a
// whole, its full stop and words on the wrong sides: such a text starts with a right-to-left mark.
TEST(Catalogs, KurdishAndArabicTextsReadRightToLeft) {
    for (const char* lang : {"ckb", "ar"}) {
        auto c = lookupAppLocalizations(QString::fromLatin1(lang));
        for (int id = 0; id < AppLocalizations::messageCount; ++id) {
            const QString text = callWithSampleArgs(*c, id);
            // Texts without a right-to-left character are skipped, because isRightToLeft would be
            // false for them. The sample digits have no strong direction, so an argument at the
            // start does not decide the result.
            const bool hasRtl = std::any_of(text.cbegin(), text.cend(), [](QChar ch) {
                return ch.direction() == QChar::DirR || ch.direction() == QChar::DirAL;
            });
            if (hasRtl) EXPECT_TRUE(text.isRightToLeft()) << lang << " " << AppLocalizations::info(L10nMsg(id)).name;
        }
    }
}

TEST_F(EasternDigits, TheFacadeShapesEveryMemberOfEveryLanguage) {
    for (const char* lang : {"ckb", "ar", "en"}) {
        auto plain = lookupAppLocalizations(QString::fromLatin1(lang));
        DigitLocalizations facade(plain);
        EXPECT_EQ(facade.localeName(), plain->localeName());
        for (int id = 0; id < AppLocalizations::messageCount; ++id) {
            const QString shaped = callWithSampleArgs(facade, id);
            const char* name = AppLocalizations::info(L10nMsg(id)).name;
            // The facade must equal displayDigits applied to the finished plain text. This holds
            // for English too: digits follow the setting, not the language.
            EXPECT_EQ(shaped, displayDigits(callWithSampleArgs(*plain, id))) << lang << " " << name;
            // The sample arguments are not isolated, and the web host holds no digit: nothing stays ASCII.
            EXPECT_FALSE(hasAsciiDigit(shaped)) << lang << " " << name << ": " << shaped.toStdString();
        }
    }
}

TEST_F(EasternDigits, TheFacadeShapesTheFinishedTextAfterThePluralChoice) {
    auto en = lookupAppLocalizations(u"en");
    DigitLocalizations facade(en);
    EXPECT_EQ(facade.frameTexts().chartDebtsCount(1), displayDigits(en->frameTexts().chartDebtsCount(1)));
    // The plural is picked from the number 1, giving "1 debt", and the digit is changed
    // afterwards.
    EXPECT_EQ(facade.frameTexts().chartDebtsCount(1), QString::fromUtf8("١ debt"));
    EXPECT_EQ(facade.frameTexts().chartDebtsCount(11), QString::fromUtf8("١١ debts"));
    // An isolated user name keeps its digits while the rest is shaped.
    const QString user = QChar(0x2066) + QStringLiteral("@sara7") + QChar(0x2069);
    EXPECT_EQ(facade.frameTexts().cropProgress(3, 12), QString::fromUtf8("Photo ٣ of ١٢"));
    EXPECT_TRUE(facade.frameTexts().avatarOf(user).contains(QStringLiteral("@sara7")));
    // Digits in a text argument are shaped like those of a number, and the decimal point stays.
    EXPECT_EQ(facade.frameTexts().compactMillion(QStringLiteral("2.5")), QString::fromUtf8("٢.٥M"));
    EXPECT_EQ(facade.frameTexts().errorTooManyRequests(30), displayDigits(en->frameTexts().errorTooManyRequests(30)));
    // The comparison above would also hold if both texts lacked the number; this check rules that
    // out.
    EXPECT_TRUE(facade.frameTexts().errorTooManyRequests(30).contains(QString::fromUtf8("٣٠")));
}

TEST_F(EasternDigits, TheWebHostIsInsertedIsolatedSoShapingKeepsIt) {
    // Includes both isolate marks, so endsWith shows that the catalog adds them and that nothing
    // follows the host, not even a full stop.
    const QString host = QChar(0x2066) + Env::webHost() + QChar(0x2069);
    for (const char* lang : {"ckb", "ar", "en"}) {
        auto plain = lookupAppLocalizations(QString::fromLatin1(lang));
        EXPECT_TRUE(plain->receiptsTexts().shareClearedText().endsWith(host)) << lang;
        EXPECT_TRUE(DigitLocalizations(plain).receiptsTexts().shareClearedText().endsWith(host)) << lang;
    }
}

TEST_F(EasternDigits, AFacadeOverAFacadeShowsTheSameTexts) {
    auto plain = lookupAppLocalizations(u"ckb");
    auto once = std::make_shared<DigitLocalizations>(plain);
    // The first layer leaves no ASCII digit of the sample arguments, so the second has nothing to
    // change.
    DigitLocalizations twice(once);
    EXPECT_EQ(twice.localeName(), QStringLiteral("ckb"));
    for (int id = 0; id < AppLocalizations::messageCount; ++id)
        EXPECT_EQ(callWithSampleArgs(twice, id), callWithSampleArgs(*once, id))
            << AppLocalizations::info(L10nMsg(id)).name;
}

TEST(DigitFacade, WithWesternDigitsInForceEveryTextEqualsThePlainOne) {
    // Set here because this test is outside the fixture and must not rely on what ran before it.
    DisplayDigits::current = Numerals::western;
    auto plain = lookupAppLocalizations(u"ar");
    DigitLocalizations facade(plain);
    for (int id = 0; id < AppLocalizations::messageCount; ++id)
        EXPECT_EQ(callWithSampleArgs(facade, id), callWithSampleArgs(*plain, id));
}

// The numerals given to the constructor decide which type is loaded; the test does not set
// DisplayDigits::current.
TEST(DigitDelegate, LoadsThePlainCatalogForWesternAndTheFacadeForEastern) {
    for (const char* lang : {"ckb", "ar", "en"}) {
        const QString locale = QString::fromLatin1(lang);
        auto western = DigitLocalizationsDelegate(Numerals::western).load(locale);
        EXPECT_EQ(dynamic_cast<const DigitLocalizations*>(western.get()), nullptr);
        auto eastern = DigitLocalizationsDelegate(Numerals::eastern).load(locale);
        auto* facade = dynamic_cast<const DigitLocalizations*>(eastern.get());
        // Stops on null, since the next lines read through the pointer.
        ASSERT_NE(facade, nullptr);
        EXPECT_EQ(facade->localeName(), locale);
        // What the facade wraps must be a plain catalog, so there is one layer of shaping.
        EXPECT_EQ(dynamic_cast<const DigitLocalizations*>(&facade->wrapped()), nullptr);
    }
    EXPECT_TRUE(DigitLocalizationsDelegate::isSupported(u"ckb_IQ"));
    EXPECT_FALSE(DigitLocalizationsDelegate::isSupported(u"fr"));

    const DigitLocalizationsDelegate w(Numerals::western), e(Numerals::eastern);
    // Separate delegates with equal numerals need no reload, so it is the numerals that count, not
    // the object. A change in either direction does need one.
    EXPECT_FALSE(w.shouldReload(DigitLocalizationsDelegate(Numerals::western)));
    EXPECT_FALSE(e.shouldReload(DigitLocalizationsDelegate(Numerals::eastern)));
    EXPECT_TRUE(w.shouldReload(e));
    EXPECT_TRUE(e.shouldReload(w));
}
