#pragma once
// What an avatar shows without its picture: one or two initials on one of six colour pairs chosen by the name.
#include <QColor>
#include <QString>

namespace AppAvatar {

// The first user-perceived character of the text (a whole grapheme cluster: a surrogate pair, a letter with its
// combining marks, a joined emoji), or an empty text.
QString firstGrapheme(const QString& text);

// "?" for a blank name; the first letters of the first two words in capitals for a name of two or more words whose
// first letter is not Arabic-script; otherwise the first letter alone, in capitals, with heh (U+0647) shown as the
// Kurdish heh doachashmee (U+06BE).
QString initials(const QString& name);

// The colour pair of the name: FNV-1a over the UTF-16 code units of the untrimmed name, modulo 6. The same on
// every run and platform (qHash is seeded per process).
int paletteIndex(const QString& name);

struct AvatarColors {
    QColor background;
    QColor initials;
    bool operator==(const AvatarColors&) const = default;
};
inline constexpr int kPaletteSize = 6;
// The pair at index (0 to 5) in the light or the dark column.
AvatarColors paletteColors(int index, bool dark);

}  // namespace AppAvatar
