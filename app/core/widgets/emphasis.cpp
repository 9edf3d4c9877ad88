#include "app/core/widgets/emphasis.h"

EmphasisParts splitEmphasis(const QString& text) {
    const qsizetype marker = text.indexOf(QChar(kEmphasisMarker));
    if (marker < 0) return {text, {}, {}, {}};
    const QString head = text.left(marker);
    const QString tail = text.mid(marker + 1);
    qsizetype leadStart = head.size();
    while (leadStart > 0 && !head.at(leadStart - 1).isSpace()) --leadStart;
    qsizetype trailEnd = 0;
    while (trailEnd < tail.size() && !tail.at(trailEnd).isSpace()) ++trailEnd;
    return {head.left(leadStart), head.mid(leadStart), tail.left(trailEnd), tail.mid(trailEnd)};
}

namespace {
void appendPlain(QList<EmphasisRun>& runs, const QString& text, const QString& badgeName) {
    const qsizetype at = badgeName.isEmpty() ? -1 : text.indexOf(badgeName);
    if (at < 0) {
        if (!text.isEmpty()) runs.append(EmphasisRun{EmphasisRun::plain, text});
        return;
    }
    const qsizetype end = at + badgeName.size();
    runs.append(EmphasisRun{EmphasisRun::plain, text.left(end)});
    runs.append(EmphasisRun{EmphasisRun::badge, QString()});
    if (end < text.size()) runs.append(EmphasisRun{EmphasisRun::plain, text.mid(end)});
}
}  // namespace

QList<EmphasisRun> emphasisRuns(const EmphasisParts& parts, const QString& value, const QString& badgeName) {
    QList<EmphasisRun> runs;
    appendPlain(runs, parts.before, badgeName);
    const QString emphasised = parts.lead + value + parts.trail;
    if (!emphasised.isEmpty()) runs.append(EmphasisRun{EmphasisRun::emphasis, emphasised});
    appendPlain(runs, parts.after, badgeName);
    return runs;
}
