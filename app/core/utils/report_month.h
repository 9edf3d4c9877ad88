#pragma once
// A report month as the reports and links write it: four digits, "-", two digits, the month 01 to 12.
#include <QString>

inline bool isReportMonth(const QString& text) {
    if (text.size() != 7 || text.at(4) != u'-') return false;
    for (int i : {0, 1, 2, 3, 5, 6})
        if (text.at(i) < u'0' || text.at(i) > u'9') return false;
    const int month = (text.at(5).unicode() - '0') * 10 + (text.at(6).unicode() - '0');
    return month >= 1 && month <= 12;
}
