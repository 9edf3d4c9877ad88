#pragma once
// The digit style and the one process-wide value that digit shaping reads, with digit shaping itself.
#include <QString>
#include <optional>

enum class Numerals { western, eastern };

// "western" or "eastern": the stored code and the name.
QString numeralsName(Numerals value);
// "Numerals.western" or "Numerals.eastern", for logs.
QString toString(Numerals value);
// Only the exact text "eastern" reads as eastern; anything else, an empty text or no value is western.
Numerals numeralsFromCode(const std::optional<QString>& code);

struct DisplayDigits {
    // Written by the digit setting (and the widget refresh) before anything rebuilds for a new value.
    static inline Numerals current = Numerals::western;
};

// U+2066 LEFT-TO-RIGHT ISOLATE, U+2069 POP DIRECTIONAL ISOLATE, U+200E LEFT-TO-RIGHT MARK.
inline constexpr char16_t kLri = 0x2066;
inline constexpr char16_t kPdi = 0x2069;
inline constexpr char16_t kLrm = 0x200E;

// A finished display text in the chosen digit style. With western digits, or without an ASCII digit, the text
// itself comes back (no copy). With eastern digits every ASCII digit becomes U+0660..U+0669, except inside
// left-to-right isolated runs that hold [A-Za-z@+_] (user names, links, codes, phones), which stay as they
// are; the other isolated runs are converted and every "-" in them gets an LRM on each side.
QString displayDigits(const QString& text);
// The same in a given digit style, for a scope whose setting is known.
QString displayDigits(const QString& text, Numerals numerals);

// A text from the server cut to the longest the app shows (at a code-point boundary), before it is shaped.
QString capServerText(const QString& text);

// 0..9 only: the digits the server and the stored texts use.
constexpr bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool isAsciiDigit(QChar c) { return isAsciiDigit(c.unicode()); }

// Typed input back to ASCII: Arabic-Indic (U+0660..U+0669) and Extended Arabic-Indic (U+06F0..U+06F9) digits
// become 0..9; everything else is kept.
QString normalizeDigits(const QString& text);
