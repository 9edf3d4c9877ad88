#include "app/core/l10n/direction_marks.h"

namespace {
// The first strong character's direction, looking into isolates (they are neutral to a paragraph's detection,
// but the programs we hand texts to often do not read them).
bool startsLeftToRight(const QString& text) {
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirLRE:
        case QChar::DirLRO: return true;
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO: return false;
        default: break;
        }
    }
    return false;
}
}  // namespace

QString outgoingText(const QString& text, AppLanguage reader) {
    if (layoutDirectionOf(reader) != Qt::RightToLeft || !startsLeftToRight(text)) return text;
    return QChar(0x200F) + text;
}

QString readingMark(AppLanguage reader) {
    return QString(QChar(layoutDirectionOf(reader) == Qt::RightToLeft ? 0x200F : 0x200E));
}
