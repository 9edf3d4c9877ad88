#pragma once
// Every amount the debt screens ask for: the one validation of a typed amount, the keyboard and currency tag of a
// currency, the field's model (its FieldState, the live formatter, the help line) and the hints under it (the
// amount in words, a rounded suggestion and quick chips).
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/money/money.h"
#include "app/core/widgets/form_support.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AppLocalizations;

// Without a limit an amount may be at most this many minor units.
qint64 defaultAmountLimit(Currency currency);
// First hit wins: blank (required), unreadable, not above 0, above the limit; shaped for display. None: fine.
std::optional<QString> amountValidationMessage(const AppLocalizations& l10n, const QString& text, Currency currency,
                                               std::optional<qint64> max = std::nullopt, bool required = true);
// The input-method hints of an amount: digits only, a decimal point only for a currency with decimals.
int amountKeyboard(Currency currency);
// "$" for dollars; "IQD" in English and "د.ع" otherwise for dinars.
QString currencyTag(AppLanguage language, Currency currency);

// The text and caret after the formatter ran on an edit.
struct AmountFormatResult {
    Q_GADGET
    QML_VALUE_TYPE(amountFormat)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(int cursor MEMBER cursor FINAL)
public:
    QString text;
    int cursor = 0;
    bool operator==(const AmountFormatResult&) const = default;
};

// The line of hints under an amount field, following the field's text.
class AmountAssistModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by an amount field's model")
    Q_PROPERTY(QString words READ words NOTIFY changed FINAL)
    Q_PROPERTY(QString suggestion READ suggestion NOTIFY changed FINAL)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed FINAL)
    Q_PROPERTY(bool centred READ centred NOTIFY changed FINAL)
public:
    AmountAssistModel(FieldState* field, Currency currency, QObject* parent = nullptr);

    void setCurrency(Currency currency);
    void setQuickChips(bool on);
    // Only limits the chips.
    void setMaximum(std::optional<qint64> max);
    void setCentred(bool centred);

    QString words() const;
    QString suggestion() const;
    QStringList chips() const;
    bool centred() const { return centred_; }
    QList<qint64> chipAmounts() const;
    std::optional<qint64> suggested() const;

    // Writes the amount's field text (not a user edit), asks for the caret at its end, then tells the owner.
    void set(qint64 minor);
    Q_INVOKABLE void chooseSuggestion();
    Q_INVOKABLE void chooseChip(int index);

    // The owner learns of a chip or suggestion here.
    std::function<void(const QString&)> onSet;

signals:
    void changed();
    // The view puts the caret after the last character.
    void caretToEnd();

private:
    std::optional<qint64> amount() const;

    FieldState* field_;
    Currency currency_;
    bool quickChips_ = false;
    std::optional<qint64> max_;
    bool centred_ = false;
};

class AmountFieldModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a form's model")
    Q_PROPERTY(FieldState* field READ field CONSTANT FINAL)
    Q_PROPERTY(AmountAssistModel* assist READ assist CONSTANT FINAL)
    Q_PROPERTY(QString currencyTag READ tag NOTIFY changed FINAL)
    Q_PROPERTY(bool symbolFirst READ symbolFirst NOTIFY changed FINAL)
    Q_PROPERTY(int inputHints READ inputHints NOTIFY changed FINAL)
    Q_PROPERTY(QString helpText READ helpText NOTIFY changed FINAL)
public:
    explicit AmountFieldModel(Currency currency, QObject* parent = nullptr);

    FieldState* field() const { return field_; }
    AmountAssistModel* assist() const { return assist_; }
    Currency currency() const { return currency_; }
    void setCurrency(Currency currency);
    QString tag() const;
    // The hero field puts "$" before the number and the dinar tag after it.
    bool symbolFirst() const { return currency_ == Currency::usd; }
    int inputHints() const { return amountKeyboard(currency_); }
    QString helpText() const { return help_; }
    void setHelpText(const QString& text);

    // The standard validation with this limit and requirement.
    void validateAsAmount(std::optional<qint64> max, bool required = true);
    // The parsed amount of the text, none when it does not parse.
    std::optional<qint64> parsed() const;
    // The live formatter: the amount notation, the caret after the same digit.
    Q_INVOKABLE AmountFormatResult format(const QString& text, int cursor) const;

signals:
    void changed();

private:
    Currency currency_;
    FieldState* field_;
    AmountAssistModel* assist_;
    QString help_;
};
