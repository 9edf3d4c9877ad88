#pragma once
// The start-up trace: with QT_LOGGING_RULES="kivora.startup.debug=true" every boot step logs one line with the
// time since the process started (since the runner's KIVORA_BENCH_T0_NS under scripts/bench, else since the first
// mark, which is main()). Off, a mark costs one flag check. `scripts/bench --trace` prints the steps' medians.
#include <QLoggingCategory>
#include <QStringView>

Q_DECLARE_LOGGING_CATEGORY(lcStartupTrace)

void startupMark(QStringView step);
