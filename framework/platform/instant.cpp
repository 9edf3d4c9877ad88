/*
 * Converts an Instant to ISO 8601 text and back, with the calendar arithmetic left to std::chrono.
 */
#include "framework/platform/instant.h"
#include "framework/platform/instant_millis.h"

#include <QRegularExpression>

namespace fw {

using namespace std::chrono;

QString Instant::toIsoUtc() const {
    // floor goes to the earlier day even before 1970, so rest is never negative: -1 microsecond
    // gives 1969-12-31 and 23:59:59.999999.
    auto day = floor<days>(t_);
    year_month_day ymd{day};
    auto rest = t_ - day;
    auto h = duration_cast<hours>(rest);
    auto m = duration_cast<minutes>(rest - h);
    auto s = duration_cast<seconds>(rest - h - m);
    auto us = duration_cast<microseconds>(rest - h - m - s);
    return QString::asprintf("%04d-%02u-%02uT%02d:%02d:%02d.%06lldZ", int(ymd.year()), unsigned(ymd.month()),
                             unsigned(ymd.day()), int(h.count()), int(m.count()), int(s.count()),
                             static_cast<long long>(us.count()));
}

QString toIsoUtcMillis(const Instant& instant) {
    QString full = instant.toIsoUtc();  // ...SS.ffffffZ
    // The text ends in three microsecond digits and the Z, so cutting three characters from size -
    // 4 turns ".120000Z" into ".120Z".
    if (instant.micros() % 1000 == 0) full.remove(full.size() - 4, 3);
    return full;
}

std::optional<Instant> Instant::parseIso(const QString& text) {
    // \A and \z: "^" and "$" would also match before a final newline.
    static const QRegularExpression re(QStringLiteral(
        R"(\A(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?(Z|z|[+-]\d{2}(?::?\d{2})?)\z)"));
    auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int y = m.captured(1).toInt();
    unsigned mo = m.captured(2).toUInt(), d = m.captured(3).toUInt();
    int hh = m.captured(4).toInt(), mi = m.captured(5).toInt(),
        ss = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    year_month_day ymd{year(y), month(mo), day(d)};
    // The pattern checks only digit counts; this refuses dates such as 30 February, hour 24 and a
    // leap second written as 60.
    if (!ymd.ok() || hh > 23 || mi > 59 || ss > 59) return std::nullopt;
    // Six digits make the fraction a count of microseconds: "5" becomes 500000 and "1234567"
    // becomes 123456.
    QString frac = m.captured(7).left(6);
    while (frac.size() < 6) frac.append(u'0');
    qint64 us = frac.toLongLong();
    qint64 offsetMin = 0;
    QString zone = m.captured(8);
    if (zone != u"Z" && zone != u"z") {
        QString digits = zone.mid(1).remove(u':');
        int oh = digits.left(2).toInt();
        // An offset of hours alone, such as "+03", has no minute digits and counts as zero
        // minutes.
        int om = digits.size() >= 4 ? digits.mid(2, 2).toInt() : 0;
        if (oh > 23 || om > 59) return std::nullopt;
        offsetMin = (zone.startsWith(u'-') ? -1 : 1) * (oh * 60 + om);
    }
    // Subtracting the offset turns local time into UTC: 00:30+03:00 becomes 21:30 on the day
    // before.
    auto tp = sys_days(ymd) + hours(hh) + minutes(mi) + seconds(ss) + microseconds(us) - minutes(offsetMin);
    return Instant(time_point_cast<microseconds>(tp));
}

}  // namespace fw
