/*
 * Turns a width into a column count and deals card indexes over that many columns.
 */
#include "app/features/home/presentation/desktop/desktop_home_layout.h"

#include <algorithm>

int homeGridColumns(double width) {
    if (width >= 1120) return 3;
    if (width >= 760) return 2;
    return 1;
}

QList<QList<int>> dealRoundRobin(int count, int columns) {
    // Counts below 1 become 1, as i % 0 is undefined.
    columns = std::max(1, columns);
    QList<QList<int>> out(columns);
    for (int i = 0; i < count; ++i) out[i % columns].append(i);
    return out;
}
