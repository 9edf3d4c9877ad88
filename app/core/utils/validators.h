#pragma once
// The shared field validators. A validator maps the field's text (none when absent) to an error message, or to
// none when the text is valid. Messages come from the active catalog, so their digits follow the digit setting.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AppLocalizations;  // the generated catalog; its users include it

using FieldValidator = std::function<std::optional<QString>(const std::optional<QString>& text)>;

class Validators {
public:
    // Present and not blank after trimming.
    static FieldValidator required(std::shared_ptr<const AppLocalizations> l10n);
    // Not empty after trimming (else the required message), and of the form a@b.c without white space.
    static FieldValidator email(std::shared_ptr<const AppLocalizations> l10n);
    // Not empty (untrimmed), and exactly the other field's current text.
    static FieldValidator matches(std::shared_ptr<const AppLocalizations> l10n, std::function<QString()> otherText);
    // Not empty, at least 8 UTF-16 units (untrimmed), with a Unicode letter and an ASCII digit 0-9.
    static FieldValidator newPassword(std::shared_ptr<const AppLocalizations> l10n);

    // 3 to 30 characters: a lower-case ASCII letter, then lower-case ASCII letters, digits, "_" or ".".
    static const QString& usernamePattern();
    static bool isUsername(const QString& text);
    // The address check of email(), without messages (also used before building a mailto link).
    static bool isEmail(const QString& text);
};
