/*
 * Holds the catalog, stock texts and direction for one language and loader chain, and on a rebuild
 * reloads only what the language change or a loader's shouldReload calls for. An engine carries
 * its scope indirectly, through a slot object kept in a dynamic property. Installing a scope
 * changes the slot's content and not the slot, so whoever is connected to the slot hears of later
 * replacements.
 */
#include "app/core/l10n/localization_chain.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/locale_code.h"

#include <QLocale>
#include <QQmlEngine>

namespace {
const char* const kScopeProperty = "_kivoraL10nScope";
}

bool StockTextsDelegate::isSupported(QStringView locale) { return isSupportedLocale(locale); }

std::shared_ptr<StockTexts> StockTextsDelegate::load(QStringView locale) const {
    // QML may still hold the previous object for a moment; it goes on the next turn of the event loop.
    return std::shared_ptr<StockTexts>(new StockTexts(lookupAppLocalizations(locale)),
                                       [](StockTexts* t) { t->deleteLater(); });
}

bool KurdishWidgetsDelegate::isSupported(QStringView locale) { return languagePartOf(locale) == u"ckb"; }

LocalizationChain localizationsDelegatesFor(Numerals numerals) {
    return LocalizationChain{DigitLocalizationsDelegate(numerals), StockTextsDelegate(numerals),
                             KurdishWidgetsDelegate()};
}

const LocalizationChain& appLocalizationsDelegates() {
    // Made once, on the first call; western digits mean that its catalog loader gives plain
    // catalogs.
    static const LocalizationChain chain = localizationsDelegatesFor(Numerals::western);
    return chain;
}

AppLanguage systemLanguageOrKurdish() { return appLanguageOfLocale(QLocale::system().name()); }

L10nScope::L10nScope(AppLanguage language, LocalizationChain chain, QObject* parent)
    : QObject(parent), language_(language), chain_(chain) {
    // The loaders read language_ and chain_, so both must be set before these calls.
    loadCatalog();
    loadStockTexts();
    loadDirection();
}

void L10nScope::rebuild(AppLanguage language, LocalizationChain chain) {
    // The old language and chain are captured before the members are overwritten: the comparisons
    // below need the old values, the loaders the new ones.
    const bool languageChanged = language != language_;
    const LocalizationChain previous = chain_;
    language_ = language;
    chain_ = chain;
    bool any = false;
    if (languageChanged || chain_.catalog.shouldReload(previous.catalog)) {
        loadCatalog();
        // At this point stock texts and direction may still belong to the old language; a listener
        // that needs all three in step should wait for changed().
        emit catalogChanged();
        any = true;
    }
    if (languageChanged || chain_.stockTexts.shouldReload(previous.stockTexts)) {
        loadStockTexts();
        emit stockTextsChanged();
        any = true;
    }
    if (languageChanged || KurdishWidgetsDelegate::shouldReload(previous.widgets)) {
        const Qt::LayoutDirection before = direction_;
        loadDirection();
        // A language change that keeps the direction sends no directionChanged, yet still counts
        // towards the revision and changed().
        if (direction_ != before) emit directionChanged();
        any = true;
    }
    if (any) {
        // Raised before the signal, so that handlers of changed() already read the new number.
        ++revision_;
        emit changed();
    }
}

void L10nScope::loadCatalog() { catalog_ = chain_.catalog.load(languageCode(language_)); }

void L10nScope::loadStockTexts() { stockTexts_ = chain_.stockTexts.load(languageCode(language_)); }

void L10nScope::loadDirection() {
    const QString locale = languageCode(language_);
    // The first loader that supports the locale wins; ar and en fall through to the toolkit's direction.
    direction_ = KurdishWidgetsDelegate::isSupported(locale) ? KurdishWidgetsDelegate::load(locale)
                                                             : layoutDirectionOf(language_);
}

L10nScopeSlot* L10nScope::slotOf(QQmlEngine* engine, bool create) {
    if (!engine) return nullptr;
    // An unset property converts to a null pointer, which here means that the engine has no slot
    // yet.
    auto* slot = qobject_cast<L10nScopeSlot*>(engine->property(kScopeProperty).value<QObject*>());
    if (!slot && create) {
        slot = new L10nScopeSlot(engine);
        // Stored as a plain QObject pointer because the read above asks for exactly that type.
        engine->setProperty(kScopeProperty, QVariant::fromValue(static_cast<QObject*>(slot)));
    }
    return slot;
}

void L10nScope::install(QQmlEngine* engine, L10nScope* scope) {
    // The engine must not be null, since slotOf then gives no slot even when asked to create one.
    L10nScopeSlot* slot = slotOf(engine, true);
    // Installing the current scope again is silent, so listeners do not refresh for nothing.
    if (slot->scope == scope) return;
    slot->scope = scope;
    emit slot->scopeChanged();
}

L10nScope* L10nScope::of(const QQmlEngine* engine) {
    // The cast only satisfies slotOf's signature: with create false it reads the property and
    // leaves the engine unchanged.
    L10nScopeSlot* slot = slotOf(const_cast<QQmlEngine*>(engine), false);
    return slot ? slot->scope.data() : nullptr;
}
