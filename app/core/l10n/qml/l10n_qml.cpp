#include "app/core/l10n/qml/l10n_qml.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/numerals.h"

#include <QQmlEngine>

L10nQml::L10nQml(L10nScope* scope, QObject* parent) : QObject(parent), scope_(scope) {
    reloadStrings();
    connect(scope, &L10nScope::catalogChanged, this, [this] {
        reloadStrings();
        emit stringsChanged();
    });
    connect(scope, &L10nScope::stockTextsChanged, this, &L10nQml::stockChanged);
    connect(scope, &L10nScope::directionChanged, this, &L10nQml::directionChanged);
    connect(scope, &L10nScope::changed, this, &L10nQml::revisionChanged);
}

L10nQml* L10nQml::create(QQmlEngine* engine, QJSEngine*) {
    L10nScope* scope = L10nScope::of(engine);
    if (!scope) {
        // No root app around this engine (the boot-failure screen, a test harness): the western chain for the
        // system language, Kurdish unless the system speaks one of the three.
        scope = new L10nScope(systemLanguageOrKurdish(), appLocalizationsDelegates(), engine);
        L10nScope::install(engine, scope);
    }
    return new L10nQml(scope);
}

StockTexts* L10nQml::stock() const {
    StockTexts* texts = scope_->stockTexts().get();
    QQmlEngine::setObjectOwnership(texts, QQmlEngine::CppOwnership);
    return texts;
}

void L10nQml::reloadStrings() {
    if (strings_) strings_->deleteLater();
    strings_ = new AppStrings(scope_->catalog(), this);
    QQmlEngine::setObjectOwnership(strings_, QQmlEngine::CppOwnership);
}

QString L10nQml::displayDigits(const QString& text) const { return ::displayDigits(text); }
QString L10nQml::fullDate(QDate date) const { return DateL10n::fullDate(date); }
QString L10nQml::chartDate(QDate date) const { return DateL10n::chartDate(date); }
QString L10nQml::monthName(int month) const { return DateL10n::monthName(*scope_->catalog(), month); }
