/*
 * Turns a sentence with one marked place into the pieces that a flow layout puts on screen, in
 * three steps that feed each other. splitEmphasis cuts the text around the marker, emphasisRuns
 * puts the value in and sets a badge behind a name, and emphasisWords breaks the plain runs at
 * spaces. Between the resulting words a space survives only as the `space` flag of the word before
 * it. No state is kept between calls.
 */
#include "app/core/widgets/emphasis.h"

#include "app/core/utils/bidi.h"

#include <algorithm>
#include <optional>
#include <utility>

EmphasisParts splitEmphasis(const QString& text) {
    const qsizetype marker = text.indexOf(QChar(kEmphasisMarker));
    if (marker < 0) return {text, {}, {}, {}};
    const QString head = text.left(marker);
    const QString tail = text.mid(marker + 1);
    // Walks back from the marker to the nearest space, then forward from it below. With the marker
    // between the brackets, "Total ()! now" gives before "Total ", lead "(", trail ")!" and after
    // " now". A second marker would stay in the tail as ordinary text.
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
    // An empty name must not reach indexOf, which finds an empty string at 0 and would put a badge
    // into a sentence that asked for none.
    qsizetype at = badgeName.isEmpty() ? -1 : text.indexOf(isolated);
    qsizetype length = isolated.size();
    // The isolated form is tried first because the bare name also matches inside it, and that
    // match would end before the closing mark.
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
    // Lead and trail join the value in one run, so a bracket or full stop written onto the marker
    // can't be parted from it by a line break.
    const QString emphasised = parts.lead + value + parts.trail;
    if (!emphasised.isEmpty()) runs.append(EmphasisRun{EmphasisRun::emphasis, emphasised});
    appendPlain(runs, parts.after, badgeName);
    return runs;
}

namespace {
// What the script engine's \s matches, which splits the words (QChar::isSpace differs in U+0085 and U+FEFF).
bool isWordSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isStop(char16_t c) {
    return c == u'.' || c == u',' || c == u':' || c == u';' || c == u'!' || c == u'?' || c == 0x060C || c == 0x061B ||
           c == 0x061F || c == u')' || c == u']';
}

bool hasRtlLetter(const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC)) return true;
    }
    return false;
}

bool hasLtrLetter(const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0x00C0 && c <= 0x024F) ||
            (c >= 0x0370 && c <= 0x03FF) || (c >= 0x0400 && c <= 0x04FF))
            return true;
    }
    return false;
}

enum class Direction { opposite, weak, other };

// A word counts as opposite only when all its letters run against the layout. One with letters of
// both directions is `other` and ends a run, and one without letters, such as "12" or "-", is weak
// and leaves the decision to its neighbours.
Direction directionOf(const EmphasisWord& word, bool rightToLeft) {
    if (word.kind != EmphasisRun::plain) return Direction::other;
    const bool rtl = hasRtlLetter(word.text), ltr = hasLtrLetter(word.text);
    if (!rtl && !ltr) return Direction::weak;
    return (rightToLeft ? ltr && !rtl : rtl && !ltr) ? Direction::opposite : Direction::other;
}

// The space flag of `a` becomes a real space inside the text, since no gap is laid out within one
// word; the flag of `b` then speaks for the whole.
EmphasisWord joined(const EmphasisWord& a, const EmphasisWord& b) {
    return {EmphasisRun::plain, a.text + (a.space ? QStringLiteral(" ") : QString()) + b.text, b.space};
}

// Weak words after a run wait in `pending` until the next word shows whether they lie inside it.
// Right to left, "ABC 12 DEF 34" before a Kurdish word gives "ABC 12 DEF", then "34" on its own:
// DEF pulls 12 in, while nothing opposite follows 34.
QList<EmphasisWord> keepOppositeRunsWhole(const QList<EmphasisWord>& words, bool rightToLeft) {
    QList<EmphasisWord> out;
    std::optional<EmphasisWord> run;
    QList<EmphasisWord> pending;
    // The run goes out before the pending words because they were read after it.
    const auto flush = [&] {
        if (run) out.append(*run);
        out.append(pending);
        run.reset();
        pending.clear();
    };
    for (const EmphasisWord& word : words) {
        const Direction direction = directionOf(word, rightToLeft);
        if (direction == Direction::opposite) {
            if (run) {
                for (const EmphasisWord& p : std::as_const(pending)) run = joined(*run, p);
                run = joined(*run, word);
                pending.clear();
            } else {
                run = word;
            }
        } else if (direction == Direction::weak && run) {
            pending.append(word);
        } else {
            flush();
            out.append(word);
        }
    }
    flush();
    return out;
}
}  // namespace

QList<EmphasisWord> emphasisWords(const QList<EmphasisRun>& runs, bool rightToLeft) {
    QList<EmphasisWord> out;
    for (const EmphasisRun& r : runs) {
        if (r.kind != EmphasisRun::plain) {
            out.append({r.kind, r.text, false});
            continue;
        }
        QString word;
        // `depth` counts open isolates, so spaces inside one don't split it. `closed` is the
        // position just after the last closing mark at depth 0 in the current word, or -1 without
        // one.
        int depth = 0;
        qsizetype closed = -1;
        // Splits off the tail only if it is nothing but stops. An isolated three-letter name takes
        // five characters, so with a comma behind it `closed` is 5: the name goes out without a
        // space and the comma carries the flag. A suffix with letters stays attached.
        const auto push = [&](bool space) {
            const QString tail = closed > 0 && rightToLeft ? word.mid(closed) : QString();
            if (!tail.isEmpty() && std::all_of(tail.begin(), tail.end(), [](QChar c) { return isStop(c.unicode()); })) {
                out.append({EmphasisRun::plain, word.left(closed), false});
                word = tail;
            }
            out.append({EmphasisRun::plain, word, space});
        };
        for (const QChar ch : r.text) {
            const char16_t c = ch.unicode();
            if (c >= 0x2066 && c <= 0x2068) ++depth;
            else if (c == 0x2069 && depth > 0) --depth;
            if (depth == 0 && isWordSpace(c)) {
                // A space with no word before it in this run belongs to the last word put out,
                // often the emphasis or badge of the previous run. Repeated spaces count once and
                // those opening the sentence are dropped.
                if (!word.isEmpty()) push(true);
                else if (!out.isEmpty()) out.last().space = true;
                word.clear();
                closed = -1;
            } else {
                word += ch;
                if (c == 0x2069 && depth == 0) closed = word.size();
            }
        }
        // The end of a run is not a space: the word stays glued to what follows, as a name does to
        // its badge, unless the next run starts with a space.
        if (!word.isEmpty()) push(false);
    }
    return keepOppositeRunsWhole(out, rightToLeft);
}
