#pragma once
// An ordered table of path patterns. The first pattern that matches wins, so a table lists literal segments
// ("/debts/new") before parameters ("/debts/:id"). Parameters are matched on decoded segments.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace fw {

// What a route is given: the location, its decoded path and query parameters, and the record passed along with
// the navigation (not part of the path).
struct RouteState {
    QUrl uri;                                // the full address as navigated (may carry a scheme and host)
    QString location;                        // path and query, as encoded in the address
    QString path;                            // the path, still encoded
    QString pattern;                         // the matched pattern, empty when nothing matched
    QMap<QString, QString> pathParameters;   // decoded
    QMap<QString, QString> queryParameters;  // decoded; the first value of a repeated name
    std::any extra;

    std::optional<QString> param(const QString& name) const;
    std::optional<QString> query(const QString& name) const;
    // The passed record when it has type T; a record of any other type counts as absent.
    template <typename T>
    const T* extraAs() const {
        return std::any_cast<T>(&extra);
    }
};

struct RouteDef {
    QString pattern;        // "/debts/:id"
    QString screen;         // what the host builds for it
    int branch = -1;        // shell branch, or -1 for the root navigator
    bool formPage = false;  // a modal dialog in the desktop layout
    int formWidth = 600;
    // A go to this route while it is its tab's only page keeps that page (and its key) and gives it the new
    // state, so a live screen receives new inputs; without it the tab's stack is built anew.
    bool keepPageOnGo = false;
    // Runs after the global redirect; an answer other than the location itself sends the navigation there.
    std::function<std::optional<QString>(const RouteState&)> redirect;
    QString name;  // the screen's name, for placeholders and logs
    // The data keys the screen revalidates while it is current (their text forms); none when unset.
    std::function<QStringList(const RouteState&)> revalidateKeys;
    // The record the screen cannot be shown without: when set and the passed record fails it, the navigation
    // goes to withoutRecord's location instead (after the route's own redirect).
    std::function<bool(const std::any&)> requiresRecord;
    std::function<QString(const RouteState&)> withoutRecord;
};

// The path of a location (no query, no fragment), still encoded. "/" for an empty path.
QString locationPath(const QUrl& uri);
// Path and query of an address, dropping scheme, host and fragment.
QString locationOf(const QUrl& uri);
// The path split into decoded segments (empty segments dropped).
QStringList decodedSegments(const QString& encodedPath);

class RouteTable {
public:
    RouteTable() = default;
    explicit RouteTable(std::vector<RouteDef> routes) : routes_(std::move(routes)) {}

    const std::vector<RouteDef>& routes() const { return routes_; }
    const RouteDef& at(int index) const { return routes_.at(index); }

    struct Match {
        int index = -1;
        QMap<QString, QString> parameters;
    };
    std::optional<Match> match(const QString& encodedPath) const;

    // The state of a location for its matched route (pattern empty and index -1 when nothing matches).
    RouteState stateFor(const QUrl& uri, std::any extra, int* index = nullptr) const;

private:
    std::vector<RouteDef> routes_;
};

}  // namespace fw
