#pragma once
// The icon font's own name of a glyph (its PostScript name table), so a test says which symbol it expects
// rather than repeating a code point. Needs a QGuiApplication.
#include <QByteArray>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QtEndian>

namespace test_support {

// The name of the first glyph of `text` in the app's icon font; empty when the font has no glyph for it.
inline QString iconGlyphName(const QString& text) {
    static const QRawFont font(QStringLiteral(":/assets/fonts/icons/materialdesignicons-webfont.ttf"), 24);
    if (!font.isValid() || text.isEmpty()) return {};
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    if (glyphs.isEmpty() || glyphs.first() == 0) return {};
    const QByteArray post = font.fontTable("post");
    const auto* data = reinterpret_cast<const uchar*>(post.constData());
    // Only version 2.0 keeps names of its own.
    if (post.size() < 34 || qFromBigEndian<quint32>(data) != 0x00020000) return {};
    const quint16 count = qFromBigEndian<quint16>(data + 32);
    const qsizetype names = 34 + 2 * qsizetype(count);
    if (glyphs.first() >= count || post.size() < names) return {};
    const quint16 index = qFromBigEndian<quint16>(data + 34 + 2 * glyphs.first());
    if (index < 258) return QStringLiteral("mac#%1").arg(index);  // one of the standard Macintosh names
    qsizetype at = names;
    for (int i = 258; at < post.size(); ++i) {
        const int length = data[at];
        if (at + 1 + length > post.size()) return {};
        if (i == index) return QString::fromLatin1(post.constData() + at + 1, length);
        at += 1 + length;
    }
    return {};
}

}  // namespace test_support
