#pragma once
// The timing of the micro benchmarks: the median of several runs of a piece of work, in microseconds (at least 1).
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <vector>

inline qint64 medianMicros(int runs, const std::function<void()>& work) {
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1000);
    }
    std::sort(times.begin(), times.end());
    return std::max<qint64>(1, times[times.size() / 2]);
}
