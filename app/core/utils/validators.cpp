/*
 * Builds the form checks as closures that share ownership of the catalog and look a message up
 * only when a check fails. Each closure tests for missing text first, so an empty field gets the
 * required message and not a complaint about its form. The address and username checks also stand
 * alone as plain yes-or-no functions.
 */
#include "app/core/utils/validators.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"

#include <QRegularExpression>

namespace {
// Works on whole code points, because a letter outside the basic plane is two surrogates in a
// QString and neither half counts as a letter.
bool hasLetter(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (QChar::isLetter(c)) return true;
    return false;
}
bool hasAsciiDigit(const QString& text) {
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') return true;
    return false;
}
}  // namespace

FieldValidator Validators::required(std::shared_ptr<const AppLocalizations> l10n) {
    return [l10n](const std::optional<QString>& text) -> std::optional<QString> {
        if (!text || text->trimmed().isEmpty()) return l10n->frameTexts().validationRequired();
        return std::nullopt;
    };
}

bool Validators::isEmail(const QString& text) {
    // The Unicode option makes \s cover white space beyond ASCII, such as a no-break space.
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

FieldValidator Validators::email(std::shared_ptr<const AppLocalizations> l10n) {
    return [l10n](const std::optional<QString>& text) -> std::optional<QString> {
        const QString trimmed = text ? text->trimmed() : QString();
        if (trimmed.isEmpty()) return l10n->frameTexts().validationRequired();
        if (!isEmail(trimmed)) return l10n->frameTexts().validationEmail();
        return std::nullopt;
    };
}

// The other text is fetched on every run, not captured once, so a later edit of that field counts
// the next time this one is validated.
FieldValidator Validators::matches(std::shared_ptr<const AppLocalizations> l10n, std::function<QString()> otherText) {
    return [l10n, otherText](const std::optional<QString>& text) -> std::optional<QString> {
        if (!text || text->isEmpty()) return l10n->frameTexts().validationRequired();
        if (*text != otherText()) return l10n->frameTexts().validationPasswordMismatch();
        return std::nullopt;
    };
}

FieldValidator Validators::newPassword(std::shared_ptr<const AppLocalizations> l10n) {
    return [l10n](const std::optional<QString>& text) -> std::optional<QString> {
        if (!text || text->isEmpty()) return l10n->frameTexts().validationRequired();
        // "abcdefg1" passes with 8 units; "abcdefgh" fails for want of a digit, and so does a
        // password whose only digits are Arabic-Indic.
        if (text->size() < 8 || !hasLetter(*text) || !hasAsciiDigit(*text))
            return l10n->frameTexts().validationPasswordRule();
        return std::nullopt;
    };
}

const QString& Validators::usernamePattern() {
    // The first letter stands outside the {2,29} count, which gives 3 to 30 in all.
    static const QString pattern = QStringLiteral("^[a-z][a-z0-9_.]{2,29}$");
    return pattern;
}

bool Validators::isUsername(const QString& text) {
    static const QRegularExpression pattern(usernamePattern());
    return pattern.match(text).hasMatch();
}
