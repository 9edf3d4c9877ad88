#pragma once
// The desktop home's grid: how many columns the width allows and which cards each column holds.
#include <QList>

// 3 from 1120 logical pixels, 2 from 760, else 1.
int homeGridColumns(double width);
// Card i goes to column i modulo the column count; each column lists its card indexes top to bottom.
QList<QList<int>> dealRoundRobin(int count, int columns);
