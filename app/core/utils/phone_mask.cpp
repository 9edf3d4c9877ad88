/*
 * Hides the middle digits of an international number for display; text that does not fit the
 * expected form comes back exactly as given.
 */
#include "app/core/utils/phone_mask.h"

QString maskPhone(const QString& text) {
    QString cleaned;
    cleaned.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace() && c != u'-' && c != u'(' && c != u')') cleaned.append(c);
    if (!cleaned.startsWith(u'+')) return text;
    const QString digits = cleaned.mid(1);
    if (digits.size() < 8 || digits.size() > 15) return text;
    for (QChar c : digits)
        if (c < u'0' || c > u'9') return text;
    const QString code = cleaned.startsWith(QStringLiteral("+964")) ? QStringLiteral("964") : digits.left(2);
    const QString rest = digits.mid(code.size());
    // Three leading and four trailing digits would reveal all of a rest this short.
    if (rest.size() <= 7) return text;
    // +9641234567890 becomes "+964 123 *** 7890".
    return QStringLiteral("+") + code + u' ' + rest.left(3) + QStringLiteral(" *** ") + rest.right(4);
}
