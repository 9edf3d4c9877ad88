#include "app/core/utils/safe_file_name.h"

#include <QCryptographicHash>
#include <QStringList>

namespace {

bool isSafeChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' ||
           c == u'-';
}

QString mapped(const QString& text) {
    QString out = text;
    for (QChar& ch : out)
        if (!isSafeChar(ch.unicode())) ch = u'_';
    return out;
}

// ".pdf", ".csv": at most eight letters or digits after the last dot, and something before it.
qsizetype extensionStart(const QString& text) {
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0 || text.size() - dot - 1 < 1 || text.size() - dot - 1 > 8) return -1;
    for (qsizetype i = dot + 1; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return -1;
    }
    return dot;
}

// Windows opens a device for these whatever follows the first dot.
bool isDeviceName(const QString& stem) {
    const QString base = stem.section(u'.', 0, 0).toUpper();
    static const QStringList names{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (names.contains(base)) return true;
    return base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base.at(3).isDigit();
}

}  // namespace

QString safeFileName(const QString& text, const QString& fallback) {
    const qsizetype dot = extensionStart(text);
    const QString rawStem = dot < 0 ? text : text.left(dot);
    const QString extension = dot < 0 ? QString() : text.mid(dot);

    QString stem = mapped(rawStem);
    // Windows drops trailing dots and spaces (spaces are already "_"), which would make two names one.
    for (qsizetype i = stem.size() - 1; i >= 0 && stem.at(i) == u'.'; --i) stem[i] = u'_';
    if (stem.isEmpty()) stem = mapped(fallback);
    if (isDeviceName(stem)) stem.prepend(u'_');
    if (stem.size() > kSafeStemLength) {
        const QByteArray hash = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
        stem = stem.left(kSafeStemLength - hash.size() - 1) + u'-' + QString::fromLatin1(hash);
    }
    return stem + extension;
}
