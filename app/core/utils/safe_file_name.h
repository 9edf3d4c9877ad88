#pragma once
#include <QString>

// A name taken from outside (a receipt number, an attachment id) as a file name: every character outside
// [A-Za-z0-9._-] is "_".
QString safeFileName(const QString& text);
