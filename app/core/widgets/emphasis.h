#pragma once
// A sentence built with U+E000 in place of a value shows that value emphasised, together with whatever is written
// onto the marker on either side (punctuation, a suffix, isolate marks).
#include <QList>
#include <QString>

inline constexpr char16_t kEmphasisMarker = 0xE000;

struct EmphasisParts {
    QString before, lead, trail, after;
    bool operator==(const EmphasisParts&) const = default;
};

// Around the first marker: `lead` is the run of non-whitespace at the end of the text before it, `trail` the run
// at the start of the text after it. Without a marker the whole text is `before`.
EmphasisParts splitEmphasis(const QString& text);

// The runs an emphasised sentence is laid out from, in reading order.
struct EmphasisRun {
    enum Kind { plain, emphasis, badge };
    Kind kind = plain;
    QString text;  // empty for the badge
    bool operator==(const EmphasisRun&) const = default;
};

// before, lead + value + trail emphasised, after; empty runs left out. With a badge name, the badge follows its
// first occurrence in `before` and, separately, in `after`, never inside the emphasised span.
QList<EmphasisRun> emphasisRuns(const EmphasisParts& parts, const QString& value, const QString& badgeName = {});

// A word of an emphasised sentence as the kit places it in a flow: the emphasis, the badge and isolated spans (a
// name, an amount) whole; `space` when a space follows it. Right to left, a stop right after an isolated name is a
// word of its own (inside the name's item it would be laid out left to right), and a run of words written against
// the layout's direction (a Latin name in a Kurdish sentence), with the words without letters between them, is one
// word, so that it keeps its own order.
struct EmphasisWord {
    EmphasisRun::Kind kind = EmphasisRun::plain;
    QString text;
    bool space = false;
    bool operator==(const EmphasisWord&) const = default;
};

QList<EmphasisWord> emphasisWords(const QList<EmphasisRun>& runs, bool rightToLeft);
