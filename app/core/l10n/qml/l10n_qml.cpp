/*
 * Connects the localization scope of an engine to the properties QML reads. attach() follows one
 * scope and rebuilds the strings, while reloadFormat() needs scope_ to be set and therefore runs
 * after it. Change signals go out once the new objects are in place, so a binding that
 * re-evaluates reads the new ones.
 */
#include "app/core/l10n/qml/l10n_qml.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"

#include <QQmlEngine>

L10nQml::L10nQml(QQmlEngine* engine, L10nScope* fallback, QObject* parent) : QObject(parent), fallback_(fallback) {
    L10nScopeSlot* slot = L10nScope::slotOf(engine, true);
    // The new scope may differ in everything, so all four signals are sent, whatever really
    // changed. A slot whose scope is gone leads back to the fallback.
    connect(slot, &L10nScopeSlot::scopeChanged, this, [this, slot] {
        attach(slot->scope ? slot->scope.data() : fallback_.data());
        reloadFormat();
        ++revision_;
        emit stringsChanged();
        emit stockChanged();
        emit directionChanged();
        emit revisionChanged();
    });
    attach(slot->scope ? slot->scope.data() : fallback);
    reloadFormat();
}

L10nQml* L10nQml::create(QQmlEngine* engine, QJSEngine*) {
    // Until the root app installs its scope (during the boot, on the boot-failure screen, in a test harness):
    // the western chain for the system language, Kurdish unless the system speaks one of the three.
    auto* fallback = new L10nScope(systemLanguageOrKurdish(), appLocalizationsDelegates(), engine);
    return new L10nQml(engine, fallback);
}

void L10nQml::attach(L10nScope* scope) {
    // Without this the former scope would go on triggering reloads here, and attaching the same
    // scope twice would double each reaction.
    if (scope_) disconnect(scope_, nullptr, this, nullptr);
    scope_ = scope;
    reloadStrings();
    connect(scope, &L10nScope::catalogChanged, this, [this] {
        reloadStrings();
        emit stringsChanged();
    });
    connect(scope, &L10nScope::stockTextsChanged, this, &L10nQml::stockChanged);
    connect(scope, &L10nScope::directionChanged, this, &L10nQml::directionChanged);
    // The format has no signal of its own; revisionChanged announces it, so it must be replaced
    // before that signal.
    connect(scope, &L10nScope::changed, this, [this] {
        reloadFormat();
        ++revision_;
        emit revisionChanged();
    });
}

StockTexts* L10nQml::stock() const {
    StockTexts* texts = scope_->stockTexts().get();
    // The scope's shared_ptr owns this object, so the JavaScript engine must not collect it.
    QQmlEngine::setObjectOwnership(texts, QQmlEngine::CppOwnership);
    return texts;
}

void L10nQml::reloadStrings() {
    // Deleted only from the event loop, because a running binding may still be using the old
    // object.
    if (strings_) strings_->deleteLater();
    strings_ = new AppStrings(scope_->catalog(), this);
    QQmlEngine::setObjectOwnership(strings_, QQmlEngine::CppOwnership);
}

void L10nQml::reloadFormat() {
    if (format_) format_->deleteLater();
    format_ = new L10nFormat(scope_->catalog(), scope_->numerals(), this);
    QQmlEngine::setObjectOwnership(format_, QQmlEngine::CppOwnership);
}

L10nFormat::L10nFormat(std::shared_ptr<const AppLocalizations> catalog, Numerals numerals, QObject* parent)
    : QObject(parent), catalog_(std::move(catalog)), numerals_(numerals) {}

// Uses the digit style stored at construction, not the process-wide one: "12" becomes U+0661
// U+0662 when it is eastern.
QString L10nFormat::digits(const QString& text) const { return displayDigits(text, numerals_); }
QString L10nFormat::separator() const { return partSeparator(numerals_); }
QString L10nFormat::fullDate(QDate date) const { return DateL10n::fullDate(date); }
QString L10nFormat::chartDate(QDate date) const { return DateL10n::chartDate(date); }
QString L10nFormat::monthName(int month) const { return DateL10n::monthName(*catalog_, month); }
