#pragma once
// The rules of the two typed inputs: Iraqi mobile numbers ("+964" and ten local digits starting with 7, shown as
// "750 123 4567") and six-digit one-time codes. Digits of any of the three scripts are accepted.
#include "app/core/utils/validators.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

// A field's text after an edit, and where the caret goes.
struct FormattedText {
    QString text;
    int cursor = 0;
    bool operator==(const FormattedText&) const = default;
};

class PhoneField {
public:
    // ASCII digits only (other scripts' digits mapped first); a "964" before more than ten digits and then every
    // leading "0" removed.
    static QString localDigits(const QString& text);
    // "+964" and the local digits.
    static QString toE164(const QString& text);
    // The local digits are "7" and nine more.
    static bool isValid(const QString& text);
    // Empty after trimming: the required message; not a valid number: validationPhone.
    static FieldValidator validator(std::shared_ptr<const AppLocalizations> l10n);
};

// The first ten local digits, a space before the 4th and the 7th; the caret at the end.
FormattedText formatIraqiPhone(const QString& text, int cursor);
// The first six digits (any script, mapped to ASCII), nothing else; the caret at the end.
FormattedText formatOtp(const QString& text, int cursor);

// The formatters for the QML fields, which apply them on every edit (Qt has no input-formatter hook).
class InputFormatters : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // {"text": …, "cursor": …}
    Q_INVOKABLE QVariantMap iraqiPhone(const QString& text, int cursor) const;
    Q_INVOKABLE QVariantMap otp(const QString& text, int cursor) const;
    Q_INVOKABLE bool isValidPhone(const QString& text) const { return PhoneField::isValid(text); }
};
