#pragma once
// The localization chain and the scope that holds what it loaded, realised for Qt Quick:
//   1. DigitLocalizationsDelegate (the app catalog, wrapped in the digit facade for eastern digits);
//   2. StockTextsDelegate (texts and dates of the stock components, for ckb, ar and en);
//   3. KurdishWidgetsDelegate (right-to-left direction for ckb; ar and en take the toolkit's direction).
// Qt Quick has no separate iOS-style components and no stock texts of its own, so the chain ends there.
// On a language change everything loads again; on a digit change only the loaders that hold the digit
// setting (1 and 2) report shouldReload.
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/digit_delegate.h"
#include "app/core/l10n/stock_texts.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QQmlEngine;

class L10nScope;

// The per-engine holder of the installed scope.
class L10nScopeSlot : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QPointer<L10nScope> scope;
signals:
    void scopeChanged();
};

class StockTextsDelegate {
public:
    explicit StockTextsDelegate(Numerals numerals) : numerals_(numerals) {}
    Numerals numerals() const { return numerals_; }
    static bool isSupported(QStringView locale);
    // The stock texts of the locale's language, each holding the plain catalog of that language.
    std::shared_ptr<StockTexts> load(QStringView locale) const;
    bool shouldReload(const StockTextsDelegate& previous) const { return previous.numerals_ != numerals_; }

private:
    Numerals numerals_;
};

class KurdishWidgetsDelegate {
public:
    static bool isSupported(QStringView locale);  // "ckb" only
    static Qt::LayoutDirection load(QStringView) { return Qt::RightToLeft; }
    static bool shouldReload(const KurdishWidgetsDelegate&) { return false; }
};

struct LocalizationChain {
    DigitLocalizationsDelegate catalog;
    StockTextsDelegate stockTexts;
    KurdishWidgetsDelegate widgets;
};

// A new chain for the digit setting.
LocalizationChain localizationsDelegatesFor(Numerals numerals);
// The chain for western digits, made once (the boot-failure screen's).
const LocalizationChain& appLocalizationsDelegates();
// The system language when it is one of the three, else Kurdish (the boot-failure screen's locale).
AppLanguage systemLanguageOrKurdish();

// The localization scope of one QML engine: the active catalog, the stock texts and the direction. The root
// app calls rebuild() with the language setting and a new chain whenever either setting changes.
class L10nScope : public QObject {
    Q_OBJECT
public:
    L10nScope(AppLanguage language, LocalizationChain chain, QObject* parent = nullptr);

    void rebuild(AppLanguage language, LocalizationChain chain);

    // AppLocalizations.of: the plain catalog of the language, or the digit facade over it.
    std::shared_ptr<const AppLocalizations> catalog() const { return catalog_; }
    std::shared_ptr<StockTexts> stockTexts() const { return stockTexts_; }
    Qt::LayoutDirection layoutDirection() const { return direction_; }
    AppLanguage language() const { return language_; }
    Numerals numerals() const { return chain_.catalog.numerals(); }
    // Goes up whenever anything loads again, so bindings re-evaluate.
    int revision() const { return revision_; }

    // The scope of an engine. Installing a new one (the root app's, after the boot) moves the QML face to it.
    static void install(QQmlEngine* engine, L10nScope* scope);
    static L10nScope* of(const QQmlEngine* engine);
    // Tells when install() gives the engine another scope; null when the engine has no slot yet.
    static class L10nScopeSlot* slotOf(QQmlEngine* engine, bool create);

signals:
    void catalogChanged();
    void stockTextsChanged();
    void directionChanged();
    void changed();

private:
    void loadCatalog();
    void loadStockTexts();
    void loadDirection();

    AppLanguage language_;
    LocalizationChain chain_;
    std::shared_ptr<const AppLocalizations> catalog_;
    std::shared_ptr<StockTexts> stockTexts_;
    Qt::LayoutDirection direction_ = Qt::RightToLeft;
    int revision_ = 0;
};
