#pragma once
// Phone numbers shown half hidden, the same way everywhere.
#include <QString>

// "+<code> <first 3> *** <last 4>" for "+" followed by 8 to 15 digits (spaces, "-", "(" and ")" ignored) with
// more than 7 digits after the country code ("964" for Iraq, else the first two digits); anything else comes
// back unchanged.
QString maskPhone(const QString& text);
