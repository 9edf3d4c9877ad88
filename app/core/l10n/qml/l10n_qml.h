#pragma once
// The texts as QML sees them: `L10n.strings.actionRetry`, `L10n.strings.errorTooManyRequests(30)`,
// `L10n.stock.okButtonLabel`, `LayoutMirroring.enabled: L10n.rightToLeft`. `strings` and `stock` are new
// objects after every reload and `revision` goes up, so every binding that reads them re-evaluates. Shaping and
// dates go through `L10n.format` for the same reason: `L10n.format.digits("12")` is a new call whenever the
// language or the digit setting changes, where a plain invokable on the singleton would never be asked again.
#include "app/core/l10n/generated/app_strings.h"
#include "app/core/l10n/localization_chain.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

struct StockTextsForeign {
    Q_GADGET
    QML_FOREIGN(StockTexts)
    QML_ANONYMOUS
};

// The formatting of one loaded state of the scope; replaced, never changed.
class L10nFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read L10n.format")
    // What joins the parts of a line in this digit style.
    Q_PROPERTY(QString separator READ separator CONSTANT FINAL)
public:
    L10nFormat(std::shared_ptr<const AppLocalizations> catalog, Numerals numerals, QObject* parent);

    // A finished text in the digit style of the setting.
    Q_INVOKABLE QString digits(const QString& text) const;
    Q_INVOKABLE QString fullDate(QDate date) const;
    Q_INVOKABLE QString chartDate(QDate date) const;
    Q_INVOKABLE QString monthName(int month) const;
    QString separator() const;

private:
    std::shared_ptr<const AppLocalizations> catalog_;
    Numerals numerals_;
};

class L10nQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(L10n)
    QML_SINGLETON
    Q_PROPERTY(AppStrings* strings READ strings NOTIFY stringsChanged)
    Q_PROPERTY(StockTexts* stock READ stock NOTIFY stockChanged)
    Q_PROPERTY(L10nFormat* format READ format NOTIFY revisionChanged)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(QString language READ language NOTIFY revisionChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY directionChanged)
    Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection NOTIFY directionChanged)

public:
    // Follows whatever scope is installed in the engine; `fallback` serves until there is one.
    L10nQml(QQmlEngine* engine, L10nScope* fallback, QObject* parent = nullptr);
    static L10nQml* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    AppStrings* strings() const { return strings_; }
    StockTexts* stock() const;
    L10nFormat* format() const { return format_; }
    int revision() const { return revision_; }
    QString language() const { return languageCode(scope_->language()); }
    bool rightToLeft() const { return scope_->layoutDirection() == Qt::RightToLeft; }
    Qt::LayoutDirection layoutDirection() const { return scope_->layoutDirection(); }

signals:
    void stringsChanged();
    void stockChanged();
    void revisionChanged();
    void directionChanged();

private:
    void reloadStrings();
    void reloadFormat();
    void attach(L10nScope* scope);

    QPointer<L10nScope> scope_;
    QPointer<L10nScope> fallback_;
    int revision_ = 0;
    AppStrings* strings_ = nullptr;
    L10nFormat* format_ = nullptr;
};
