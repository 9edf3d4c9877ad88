/*
 * Turns an address into a RouteState. stateFor reduces the address to its path and query, fills
 * the query map and has match compare the path with the patterns, segment by segment, in table
 * order. Both sides drop empty segments when they are split, so "/debts/" matches the pattern
 * "/debts".
 */
#include "framework/routing/route_table.h"

#include <QUrlQuery>

namespace fw {

std::optional<QString> RouteState::param(const QString& name) const {
    auto it = pathParameters.constFind(name);
    if (it == pathParameters.constEnd()) return std::nullopt;
    return *it;
}

std::optional<QString> RouteState::query(const QString& name) const {
    auto it = queryParameters.constFind(name);
    if (it == queryParameters.constEnd()) return std::nullopt;
    return *it;
}

QString locationPath(const QUrl& uri) {
    QString path = uri.path(QUrl::FullyEncoded);
    if (path.isEmpty()) path = QStringLiteral("/");
    return path;
}

QString locationOf(const QUrl& uri) {
    QString location = locationPath(uri);
    // hasQuery is also true for a bare "?", so "/a?" keeps its mark and is a different location
    // from "/a".
    if (uri.hasQuery()) location += QLatin1Char('?') + uri.query(QUrl::FullyEncoded);
    return location;
}

QStringList decodedSegments(const QString& encodedPath) {
    QStringList out;
    for (const QString& raw : encodedPath.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        out.push_back(QUrl::fromPercentEncoding(raw.toUtf8()));
    return out;
}

std::optional<RouteTable::Match> RouteTable::match(const QString& encodedPath) const {
    // Split before decoding, so an encoded "/" inside a parameter stays part of that parameter.
    const QStringList segments = decodedSegments(encodedPath);
    for (int i = 0; i < int(routes_.size()); ++i) {
        const QStringList pattern = routes_[i].pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // A parameter covers exactly one segment: "/debts/:id" matches "/debts/a%2Fb" with id
        // "a/b", but not "/debts/a/b", which has three segments.
        if (pattern.size() != segments.size()) continue;
        Match m;
        m.index = i;
        bool ok = true;
        for (int s = 0; s < pattern.size() && ok; ++s) {
            if (pattern[s].startsWith(QLatin1Char(':'))) {
                if (segments[s].isEmpty()) ok = false;
                else m.parameters.insert(pattern[s].mid(1), segments[s]);
            } else {
                ok = pattern[s] == segments[s];
            }
        }
        if (ok) return m;
    }
    return std::nullopt;
}

RouteState RouteTable::stateFor(const QUrl& uri, std::any extra, int* index) const {
    RouteState state;
    state.uri = uri;
    state.location = locationOf(uri);
    state.path = locationPath(uri);
    state.extra = std::move(extra);
    const QUrlQuery query(uri);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        // For "?a=1&a=2" this keeps "1"; a plain insert would let the later value overwrite it.
        if (!state.queryParameters.contains(key)) state.queryParameters.insert(key, value);
    }
    const auto m = match(state.path);
    if (index) *index = m ? m->index : -1;
    if (m) {
        state.pattern = routes_[m->index].pattern;
        state.pathParameters = m->parameters;
    }
    return state;
}

}  // namespace fw
