#include "app/core/widgets/emphasis.h"

#include "app/core/utils/bidi.h"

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
// The badge goes after the name's closing isolate mark when the sentence isolates it: a run that ends inside an
// isolate would leave the next run starting with a stray closing mark and the badge inside the name's direction.
void appendPlain(QList<EmphasisRun>& runs, const QString& text, const QString& badgeName) {
    const QString isolated = badgeName.isEmpty() ? QString() : isolate(badgeName);
    qsizetype at = badgeName.isEmpty() ? -1 : text.indexOf(isolated);
    qsizetype length = isolated.size();
    if (at < 0 && !badgeName.isEmpty()) {
        at = text.indexOf(badgeName);
        length = badgeName.size();
    }
    if (at < 0) {
        if (!text.isEmpty()) runs.append(EmphasisRun{EmphasisRun::plain, text});
        return;
    }
    const qsizetype end = at + length;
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
