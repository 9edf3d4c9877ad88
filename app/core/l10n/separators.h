#pragma once
// What joins the parts of a line ("Done · 2", "Net · 3 payments"): " · ", or with eastern digits an en dash
// between no-break spaces, since a middle dot beside Arabic-Indic digits reads as their zero. Digit shaping with
// eastern digits turns a " · " outside isolated runs into the same separator, so catalog texts follow it too; it
// also holds spaces and hyphens of isolated numeric runs left to right with marks (a date-time keeps its order).
#include "app/core/l10n/numerals.h"

#include <QString>

// In the process-wide digit style.
QString partSeparator();
QString partSeparator(Numerals numerals);
