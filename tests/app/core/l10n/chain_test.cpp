// The localization scope: what loads again on a digit change and on a language change, and the QML face.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/l10n_context.h"
#include "app/core/l10n/localization_chain.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Drives a localization scope directly from C++ by rebuilding it with a language and a set of
// delegates, then reads the same scope through QML bindings and L10nContext. Signal spies and the
// revision number show what a rebuild replaced, and a cast to DigitLocalizations tells a
// digit-shaping catalog from a plain one. The digit style travels two ways, in the delegates and
// in the static DisplayDigits::current, so the tests set both to the same value whenever it
// changes.
bool isFacade(const std::shared_ptr<const AppLocalizations>& c) {
    return dynamic_cast<const DigitLocalizations*>(c.get()) != nullptr;
}

class ChainTest : public ::testing::Test {
protected:
    // The digit style is static and outlives a test. GoogleTest runs this even after a failed
    // ASSERT, so a test that stops while digits are eastern does not pass them on to the next one.
    void TearDown() override { DisplayDigits::current = Numerals::western; }
};

}  // namespace

TEST_F(ChainTest, ADigitChangeReloadsCatalogAndStockTextsButNotTheDirection) {
    L10nScope scope(AppLanguage::ckb, localizationsDelegatesFor(Numerals::western));
    // The spies are attached after construction, so they count only what the rebuilds emit.
    QSignalSpy catalogSpy(&scope, &L10nScope::catalogChanged);
    QSignalSpy stockSpy(&scope, &L10nScope::stockTextsChanged);
    QSignalSpy directionSpy(&scope, &L10nScope::directionChanged);
    // Holding this pointer keeps the first catalog alive, so a later catalog cannot reuse its
    // address and pass for the same object.
    auto firstCatalog = scope.catalog();
    auto firstStock = scope.stockTexts();
    EXPECT_FALSE(isFacade(firstCatalog));
    EXPECT_EQ(scope.layoutDirection(), Qt::RightToLeft);

    // A rebuild with the same settings keeps everything.
    scope.rebuild(AppLanguage::ckb, localizationsDelegatesFor(Numerals::western));
    // Pointer equality: the very same catalog must survive, not an equal copy, even though the
    // delegates come from a new call.
    EXPECT_EQ(scope.catalog(), firstCatalog);
    EXPECT_EQ(scope.revision(), 0);

    // Set before the rebuild, so that code run by the rebuild's signals already reads the new
    // style.
    DisplayDigits::current = Numerals::eastern;
    scope.rebuild(AppLanguage::ckb, localizationsDelegatesFor(Numerals::eastern));
    EXPECT_TRUE(isFacade(scope.catalog()));
    EXPECT_EQ(scope.catalog()->localeName(), QStringLiteral("ckb"));
    EXPECT_NE(scope.stockTexts(), firstStock);
    // Two rebuilds have run but only one signal came, because the one with equal settings stayed
    // silent. The direction has none at all, since Kurdish is right to left under either digit
    // style.
    EXPECT_EQ(catalogSpy.count(), 1);
    EXPECT_EQ(stockSpy.count(), 1);
    EXPECT_EQ(directionSpy.count(), 0);
    EXPECT_EQ(scope.revision(), 1);

    DisplayDigits::current = Numerals::western;
    scope.rebuild(AppLanguage::ckb, localizationsDelegatesFor(Numerals::western));
    EXPECT_FALSE(isFacade(scope.catalog()));
    EXPECT_EQ(catalogSpy.count(), 2);
    // The revision counts effective changes, not calls: three rebuilds took it 0, 0, 1, 2.
    EXPECT_EQ(scope.revision(), 2);
}

TEST_F(ChainTest, ALanguageChangeReloadsEverythingWrappedExactlyWhenDigitsAreEastern) {
    DisplayDigits::current = Numerals::eastern;
    L10nScope scope(AppLanguage::ckb, localizationsDelegatesFor(Numerals::eastern));
    QSignalSpy directionSpy(&scope, &L10nScope::directionChanged);
    QSignalSpy stockSpy(&scope, &L10nScope::stockTextsChanged);

    scope.rebuild(AppLanguage::en, localizationsDelegatesFor(Numerals::eastern));
    EXPECT_EQ(scope.catalog()->localeName(), QStringLiteral("en"));
    // Wrapping depends on the digit style alone, so an English catalog is wrapped too.
    EXPECT_TRUE(isFacade(scope.catalog()));
    EXPECT_EQ(scope.stockTexts()->language(), AppLanguage::en);
    EXPECT_EQ(scope.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(directionSpy.count(), 1);
    EXPECT_EQ(stockSpy.count(), 1);

    DisplayDigits::current = Numerals::western;
    // Language and digits change together here, yet the rebuild counts as one step: revision 1
    // after English, 2 after Arabic.
    scope.rebuild(AppLanguage::ar, localizationsDelegatesFor(Numerals::western));
    EXPECT_EQ(scope.catalog()->localeName(), QStringLiteral("ar"));
    EXPECT_FALSE(isFacade(scope.catalog()));
    EXPECT_EQ(scope.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(scope.revision(), 2);
}

TEST_F(ChainTest, TheKurdishLoaderGivesTheDirectionOnlyForKurdish) {
    // A region suffix does not matter, only the language. Arabic is refused although it is right
    // to left as well.
    EXPECT_TRUE(KurdishWidgetsDelegate::isSupported(u"ckb_IQ"));
    EXPECT_FALSE(KurdishWidgetsDelegate::isSupported(u"ar"));
    EXPECT_TRUE(StockTextsDelegate::isSupported(u"ar_IQ"));
    EXPECT_FALSE(StockTextsDelegate::isSupported(u"de"));
    EXPECT_EQ(appLocalizationsDelegates().catalog.numerals(), Numerals::western);
}

TEST_F(ChainTest, QmlBindingsFollowTheScopeAndContextsFailOutsideIt) {
    QQmlEngine engine;
    // Locals are destroyed in reverse order: the root object with its bindings goes first, then
    // the scope, then the engine.
    L10nScope scope(AppLanguage::ckb, localizationsDelegatesFor(Numerals::western));
    L10nScope::install(&engine, &scope);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Kivora.L10n
        Item {
            objectName: "root"
            LayoutMirroring.enabled: L10n.rightToLeft
            LayoutMirroring.childrenInherit: true
            property string title: L10n.strings.cropProgress(3, 12)
            property string retry: L10n.strings.actionRetry
            property string ok: L10n.stock.okButtonLabel
            property int revision: L10n.revision
            property bool rtl: L10n.rightToLeft
            property string language: L10n.language
        })",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // The plain catalog, looked up apart from the scope, serves as the expected value.
    auto catalog = lookupAppLocalizations(u"ckb");
    EXPECT_EQ(root->property("retry").toString(), catalog->frameTexts().actionRetry());
    EXPECT_TRUE(root->property("rtl").toBool());
    EXPECT_EQ(L10nContext::of(root.get()).language(), AppLanguage::ckb);
    EXPECT_EQ(L10nContext::of(root.get()).l10n().frameTexts().actionRetry(), catalog->frameTexts().actionRetry());

    DisplayDigits::current = Numerals::eastern;
    scope.rebuild(AppLanguage::ckb, localizationsDelegatesFor(Numerals::eastern));
    // The shaping catalog must give what displayDigits makes of the finished plain text, with 3
    // and 12 already filled in. The expected side reads DisplayDigits::current, so it is right
    // only because the static was switched above.
    EXPECT_EQ(root->property("title").toString(), displayDigits(catalog->frameTexts().cropProgress(3, 12)));
    EXPECT_EQ(root->property("revision").toInt(), 1);

    scope.rebuild(AppLanguage::en, localizationsDelegatesFor(Numerals::eastern));
    EXPECT_EQ(root->property("retry").toString(), lookupAppLocalizations(u"en")->frameTexts().actionRetry());
    EXPECT_EQ(root->property("ok").toString(), QStringLiteral("OK"));
    EXPECT_FALSE(root->property("rtl").toBool());
    EXPECT_EQ(root->property("language").toString(), QStringLiteral("en"));
    EXPECT_EQ(L10nContext::of(root.get()).language(), AppLanguage::en);

    // A bare QObject belongs to no QML engine, so there is no scope to find. The lookup throws
    // instead of returning some default.
    QObject outside;
    EXPECT_THROW(L10nContext::of(&outside), std::logic_error);
}

TEST_F(ChainTest, QmlStartsOnTheSystemFallbackAndMovesToTheScopeInstalledLater) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Kivora.L10n
        QtObject {
            property string retry: L10n.strings.actionRetry
            property int revision: L10n.revision
        })",
                      QUrl());
    // Created before any scope is installed, so the bindings are first evaluated against the
    // fallback.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_EQ(root->property("retry").toString(),
              lookupAppLocalizations(languageCode(systemLanguageOrKurdish()))->frameTexts().actionRetry());
    EXPECT_THROW(L10nContext::of(root.get()), std::logic_error);  // the fallback is not an installed scope

    L10nScope scope(AppLanguage::ar, localizationsDelegatesFor(Numerals::western));
    L10nScope::install(&engine, &scope);
    EXPECT_EQ(root->property("retry").toString(), lookupAppLocalizations(u"ar")->frameTexts().actionRetry());
    // The new scope has not been rebuilt, so its own revision is still 0. The QML revision counts
    // the move from the fallback to the scope as a change, which makes bindings that depend on it
    // run again.
    EXPECT_EQ(root->property("revision").toInt(), 1);
    EXPECT_EQ(L10nContext::of(root.get()).language(), AppLanguage::ar);
}
