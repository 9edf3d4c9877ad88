#pragma once
// Where the user stands with one person, one currency at a time: the sentences of the compact lines (settled
// currencies left out) and the cards (every currency). The amount is always the absolute net; the direction
// says who owes whom.
#include "app/core/money/money.h"
#include "app/core/records/currency_balance.h"
#include "app/core/theme/app_theme.h"
#include "app/core/widgets/widget_rules_qml.h"

#include "app/core/l10n/l10n_view_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

struct BalanceLineRow {
    BalanceDirection direction = BalanceDirection::settledUp;
    QString sentence;  // with the emphasis marker where the amount goes; the name isolated
    QString amount;    // the spoken absolute net
    bool operator==(const BalanceLineRow&) const = default;
};
QList<BalanceLineRow> balanceLines(const AppLocalizations& l10n, const QString& name,
                                   const QList<CurrencyBalance>& balances);

struct BalanceCardRow {
    BalanceDirection direction = BalanceDirection::settledUp;
    QString currency;  // "USD", "IQD" in the catalog's words
    Money net;         // absolute
    QString sentence;  // the name isolated
    bool operator==(const BalanceCardRow&) const = default;
};
QList<BalanceCardRow> friendBalanceCards(const AppLocalizations& l10n, const QString& name,
                                         const QList<CurrencyBalance>& balances);

// "theyOweMe", "iOweThem", "settledUp".
QString directionName(BalanceDirection direction);

// One line of BalanceLines as QML reads it: the sentence as screen readers hear it (`spoken`) and its words as the
// kit's flow places them in the language's direction.
struct BalanceLineView {
    Q_GADGET
    QML_VALUE_TYPE(balanceLineView)
    Q_PROPERTY(QString direction MEMBER direction FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QString sentence MEMBER sentence FINAL)
    Q_PROPERTY(QString amount MEMBER amount FINAL)
    Q_PROPERTY(QString spoken MEMBER spoken FINAL)
    Q_PROPERTY(int wordCount READ wordCount FINAL)
    Q_PROPERTY(QList<EmphasisWordView> words MEMBER words FINAL)
public:
    QString direction;  // directionName
    QString glyph;
    QColor color;
    QString sentence;
    QString amount;
    QString spoken;
    QList<EmphasisWordView> words;
    int wordCount() const { return int(words.size()); }
    bool operator==(const BalanceLineView&) const = default;
};
QList<BalanceLineView> balanceLinesView(const AppLocalizations& l10n, const ThemeData& theme, const QString& name,
                                        const QList<CurrencyBalance>& balances);
// For QML: [{direction, color, currency, amount (minor units), currencyCode, sentence}].
QVariantList friendBalanceCardsView(const AppLocalizations& l10n, const ThemeData& theme, const QString& name,
                                    const QList<CurrencyBalance>& balances);

Q_DECLARE_METATYPE(CurrencyBalance)
Q_DECLARE_METATYPE(QList<CurrencyBalance>)

// The rows of BalanceLines and FriendBalances for QML, in the active language and theme.
//   BalanceRows { name: person.name; balances: person.balances }
class BalanceRows : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed FINAL)
    // A QList<CurrencyBalance>.
    Q_PROPERTY(QVariant balances READ balancesValue WRITE setBalances NOTIFY changed FINAL)
    Q_PROPERTY(QList<BalanceLineView> lines READ lines NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed FINAL)
public:
    explicit BalanceRows(QObject* parent = nullptr);
    QString name() const { return name_; }
    void setName(const QString& name);
    QVariant balancesValue() const { return QVariant::fromValue(balances_); }
    void setBalances(const QVariant& balances);
    QList<BalanceLineView> lines() const;
    QVariantList cards() const;

signals:
    void changed();

private:
    QString name_;
    QList<CurrencyBalance> balances_;
};
