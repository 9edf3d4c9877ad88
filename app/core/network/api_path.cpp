/*
 * Joins segments into one path, with "/" before each encoded segment; a refused segment throws, so
 * no partial path comes back.
 */
#include "app/core/network/api_path.h"

#include <QUrl>
#include <stdexcept>

QString encodePathSegment(const QString& segment) {
    // Percent-encoding leaves dots as they are, so these two must be refused before it.
    if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
        throw std::invalid_argument("apiPath: empty or dot segment");
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

QString apiPath(const QStringList& segments) {
    if (segments.isEmpty()) throw std::invalid_argument("apiPath: no segment");
    QString out;
    for (const QString& s : segments) out += u'/' + encodePathSegment(s);
    return out;
}

QString apiPath(std::initializer_list<QString> segments) { return apiPath(QStringList(segments)); }
