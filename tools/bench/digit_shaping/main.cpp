// Prints key=value lines for scripts/bench: the time to shape a text of unmatched left-to-right isolates and
// digits, the time for the same length of digits and letters without marks, and their ratio. Shaping is one
// forward pass, so the ratio stays near 1 however long the text; a rescan per mark would grow it with the length.
#include "app/core/l10n/numerals.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

qint64 medianMicros(const QString& text, int runs) {
    std::vector<qint64> times;
    qsizetype sink = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        sink += displayDigits(text, Numerals::eastern).size();
        times.push_back(t.nsecsElapsed() / 1000);
    }
    std::sort(times.begin(), times.end());
    if (sink < 0) std::puts("unreachable");
    return std::max<qint64>(1, times[times.size() / 2]);
}

}  // namespace

int main() {
    constexpr qsizetype kLength = 200000;
    QString marked, plain;
    marked.reserve(kLength);
    plain.reserve(kLength);
    // A PDI first, so every later mark really is unmatched (none has a partner after it).
    marked.append(QChar(kPdi));
    plain.append(u'a');
    while (marked.size() < kLength) {
        marked.append(QChar(kLri));
        marked.append(u'7');
        plain.append(u'x');
        plain.append(u'7');
    }
    const int runs = 15;
    medianMicros(marked, 3);  // warm-up
    medianMicros(plain, 3);
    const qint64 m = medianMicros(marked, runs);
    const qint64 p = medianMicros(plain, runs);
    std::printf("length=%lld\nmarked_us=%lld\nplain_us=%lld\nratio=%.3f\n", static_cast<long long>(kLength),
                static_cast<long long>(m), static_cast<long long>(p), double(m) / double(p));
    return 0;
}
