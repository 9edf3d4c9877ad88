/*
 * Reduces typed, pasted or scanned text to one code form. Text with a slash is first cut to its
 * last path segment, then separators, case and prefix are removed and the rest is checked: "kv-abc
 * 234" becomes "KVABC234", then "ABC234", and returns as "KV-ABC234".
 */
#include "app/core/records/invite_code.h"

#include "app/core/l10n/numerals.h"

#include <QStringList>
#include <QUrl>

namespace {
const QString kAlphabet = QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZ23456789");

// The last non-empty path segment, percent-decoded; the pieces between the slashes when it is no URI reference.
std::optional<QString> lastSegment(const QString& text) {
    QStringList pieces;
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid()) {
        // Splitting before decoding keeps an encoded slash inside its segment; path() also leaves
        // out any query.
        for (const QString& s : url.path(QUrl::FullyEncoded).split(u'/'))
            pieces << QUrl::fromPercentEncoding(s.toUtf8());
    } else {
        pieces = text.split(u'/');
    }
    pieces.removeAll(QString());
    if (pieces.isEmpty()) return std::nullopt;
    return pieces.last();
}
}  // namespace

std::optional<QString> normalizeInviteCode(const std::optional<QString>& input) {
    if (!input) return std::nullopt;
    QString text = normalizeDigits(input->trimmed());
    if (text.contains(u'/')) {
        auto last = lastSegment(text);
        if (!last) return std::nullopt;
        text = *last;
    }
    QString compact;
    for (const QChar ch : text)
        if (!ch.isSpace() && ch != u'-' && ch != u'_') compact += ch;
    compact = compact.toUpper();
    // The length matters because K and V are valid code letters: "KVABCD" is a bare code and keeps
    // them.
    if (compact.startsWith(QLatin1String("KV")) && compact.size() == 8) compact = compact.mid(2);
    if (compact.size() != 6) return std::nullopt;
    for (const QChar ch : compact)
        if (!kAlphabet.contains(ch)) return std::nullopt;
    return QStringLiteral("KV-") + compact;
}
