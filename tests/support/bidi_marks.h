#pragma once
// The Unicode isolates and marks the display texts carry, for writing expected texts.
#include <QString>

inline const QString LRI = QString(QChar(0x2066));
inline const QString FSI = QString(QChar(0x2068));
inline const QString PDI = QString(QChar(0x2069));
inline const QString LRM = QString(QChar(0x200E));
