#pragma once
// Unicode isolates for values placed inside sentences, so that names, numbers, codes and amounts keep their own
// direction within right-to-left text.
#include <QString>

// FIRST STRONG ISOLATE, the value, POP DIRECTIONAL ISOLATE: the value takes the direction of its first strong
// character (names).
QString isolate(const QString& value);

// LEFT-TO-RIGHT ISOLATE, the value, POP DIRECTIONAL ISOLATE (numbers, dates, codes, amounts).
QString isolateLtr(const QString& value);
