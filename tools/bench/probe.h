#pragma once
// The benchmark probe: when a benchmark run names a report file in KIVORA_BENCH_REPORT, it writes the time from
// the process's start to the first frame of interest and the memory after it, then ends the process. Linked only
// into the programs scripts/bench starts (the bare window, tools/bench/client and the signed-in client), never into
// the shipped executable; outside benchmark runs nothing is installed.
class QQuickWindow;

namespace bench {

// True only in a benchmark run; the one check a program makes at start.
bool probeRequested();

enum class Until {
    FirstFrame,  // the window's first swapped frame
    FirstPage,   // the first frame that shows a current page of the navigation host other than the splash route
    HomeShown,   // the first frame of the home page showing a dashboard (its balances)
};

// Call before the window's first frame. Writes "first_frame_ms", "rss_kb" and "hwm_kb" lines (key=value).
// KIVORA_BENCH_UNTIL=home in the run's environment turns FirstPage into HomeShown.
void installProbe(QQuickWindow& window, Until until);

}  // namespace bench
