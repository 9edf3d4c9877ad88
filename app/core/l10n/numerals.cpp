#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"

#include "framework/platform/input_limits.h"

QString numeralsName(Numerals value) {
    return value == Numerals::eastern ? QStringLiteral("eastern") : QStringLiteral("western");
}

QString toString(Numerals value) { return QStringLiteral("Numerals.") + numeralsName(value); }

Numerals numeralsFromCode(const std::optional<QString>& code) {
    return code && *code == u"eastern" ? Numerals::eastern : Numerals::western;
}

namespace {

bool hasAsciiDigit(QStringView text) {
    for (QChar c : text)
        if (isAsciiDigit(c.unicode())) return true;
    return false;
}

constexpr char16_t kMiddleDot = 0x00B7;
constexpr char16_t kNoBreakSpace = 0x00A0;
constexpr char16_t kEnDash = 0x2013;

bool isSpace(char16_t c) { return c == u' ' || c == kNoBreakSpace; }

// Shaping has something to do: a digit, or a middle dot between spaces.
bool needsShaping(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isAsciiDigit(c)) return true;
        if (c == kMiddleDot && i > 0 && i + 1 < text.size() && isSpace(text[i - 1].unicode()) &&
            isSpace(text[i + 1].unicode()))
            return true;
    }
    return false;
}

// [A-Za-z@+_]: a run that looks like an identifier keeps its digits.
bool keepsWestern(QStringView run) {
    for (QChar qc : run) {
        const char16_t c = qc.unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'@' || c == u'+' || c == u'_') return true;
    }
    return false;
}

// Code units of a surrogate pair are never ASCII digits, so a unit-wise pass keeps pairs intact.
// Arabic-Indic digits are Arabic numbers to the bidi algorithm: a hyphen or a space between two of them would
// resolve right to left even inside the isolate, so both are held left to right by marks.
void appendIsolatedEastern(QString& out, QStringView run) {
    for (QChar qc : run) {
        const char16_t c = qc.unicode();
        if (c == u'-' || isSpace(c)) {
            out.append(QChar(kLrm));
            out.append(qc);
            out.append(QChar(kLrm));
        } else {
            out.append(isAsciiDigit(c) ? QChar(char16_t(c + 0x0630)) : qc);
        }
    }
}

}  // namespace

QString partSeparator() { return partSeparator(DisplayDigits::current); }

QString partSeparator(Numerals numerals) {
    if (numerals == Numerals::western) return QStringLiteral(" \u00B7 ");
    return QStringLiteral("\u00A0\u2013\u00A0");
}

QString displayDigits(const QString& text) { return displayDigits(text, DisplayDigits::current); }

QString displayDigits(const QString& text, Numerals numerals) {
    if (numerals == Numerals::western) return text;
    if (!needsShaping(text)) return text;
    const QStringView view(text);
    QString out;
    out.reserve(text.size() + 8);
    // An LRI after the last PDI has no partner: it is never searched from, so every character is looked at a
    // bounded number of times however many unmatched marks the text holds.
    const qsizetype lastPdi = view.lastIndexOf(QChar(kPdi));
    qsizetype i = 0;
    while (i < view.size()) {
        if (view[i].unicode() == kLri && i < lastPdi) {
            const qsizetype end = view.indexOf(QChar(kPdi), i + 1);
            const QStringView run = view.sliced(i + 1, end - i - 1);
            out.append(QChar(kLri));
            if (keepsWestern(run)) out.append(run);
            else appendIsolatedEastern(out, run);
            out.append(QChar(kPdi));
            i = end + 1;
            continue;
        }
        // An LRI without a later PDI is an ordinary character; so is everything outside a run.
        const char16_t c = view[i].unicode();
        if (c == kMiddleDot && !out.isEmpty() && isSpace(out.back().unicode()) && i + 1 < view.size() &&
            isSpace(view[i + 1].unicode())) {
            out.back() = QChar(kNoBreakSpace);
            out.append(QChar(kEnDash));
            out.append(QChar(kNoBreakSpace));
            i += 2;
            continue;
        }
        out.append(isAsciiDigit(c) ? QChar(char16_t(c + 0x0630)) : view[i]);
        ++i;
    }
    return out;
}

QString capServerText(const QString& text) {
    const auto max = qsizetype(fw::limits::kMaxServerTextChars);
    if (text.size() <= max) return text;
    qsizetype cut = max;
    if (text[cut - 1].isHighSurrogate()) --cut;  // never half a pair
    return text.left(cut);
}

QString normalizeDigits(const QString& text) {
    QString out = text;
    for (QChar& qc : out) {
        const char16_t c = qc.unicode();
        if (c >= 0x0660 && c <= 0x0669) qc = QChar(char16_t(u'0' + (c - 0x0660)));
        else if (c >= 0x06F0 && c <= 0x06F9) qc = QChar(char16_t(u'0' + (c - 0x06F0)));
    }
    return out;
}
