/*
 * Works out an avatar's letters and colours from the name alone. For the letters, the name is
 * trimmed, split into words and cut to whole grapheme clusters; for the colours, a hash of the
 * name picks a row and the theme's brightness picks a pair within it. The functions keep no state
 * between calls, so equal names give equal avatars.
 */
#include "app/core/widgets/avatar_rules.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <array>

namespace AppAvatar {

QString firstGrapheme(const QString& text) {
    if (text.isEmpty()) return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    // toNextBoundary gives -1 when it finds no boundary. The fallback to one code unit keeps the
    // result non-empty for non-empty text, which initials needs for its at(0).
    return text.left(end > 0 ? end : 1);
}

QString initials(const QString& name) {
    static const QRegularExpression whitespace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = name.trimmed().split(whitespace, Qt::SkipEmptyParts);
    if (words.isEmpty()) return QStringLiteral("?");
    const QString first = firstGrapheme(words.first());
    const char16_t lead = first.at(0).unicode();
    const bool arabicBlock = lead >= 0x0600 && lead <= 0x06FF;
    if (words.size() >= 2 && !arabicBlock) return (first + firstGrapheme(words.at(1))).toUpper();
    // mid(1) keeps marks that were combined with the replaced letter.
    if (lead == 0x0647) return QString(QChar(0x06BE)) + first.mid(1);
    return first.toUpper();
}

int paletteIndex(const QString& name) {
    quint32 hash = 2166136261u;
    for (const QChar unit : name) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return int(hash % kPaletteSize);
}

AvatarColors paletteColors(int index, bool dark) {
    struct Row {
        quint32 lightBackground, lightInitials, darkBackground, darkInitials;
    };
    static constexpr std::array<Row, kPaletteSize> rows{{
        {0xd1e4ff, 0x003c67, 0x00497c, 0xd1e4ff},
        {0xd5f0ee, 0x0e6e6d, 0x0b4a48, 0xc9f2ef},
        {0xe8e4f8, 0x5b4ba6, 0x35295f, 0xe2dcfa},
        {0xffedd9, 0x9a4a10, 0x4a2a10, 0xffdcc2},
        {0xe2f5e9, 0x1c6b3d, 0x123d25, 0xbbf7d0},
        {0xfce4ec, 0x9c2a55, 0x4f1d33, 0xffd9e6},
    }};
    // C++ keeps the sign in %, so the second step brings negative indexes into range: -1 gives -1,
    // then 5, then row 5.
    const Row& r = rows[size_t(((index % kPaletteSize) + kPaletteSize) % kPaletteSize)];
    return dark ? AvatarColors{QColor::fromRgb(r.darkBackground), QColor::fromRgb(r.darkInitials)}
                : AvatarColors{QColor::fromRgb(r.lightBackground), QColor::fromRgb(r.lightInitials)};
}

}  // namespace AppAvatar
