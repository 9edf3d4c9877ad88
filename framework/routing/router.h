#pragma once
// The one router: a root stack above a stateful shell of branches, each branch with its own stack, built when
// first shown and kept alive afterwards. Every navigation runs the global redirect and then the matched route's
// own redirect, repeatedly up to a limit; an unknown location shows the error page.
#include "framework/routing/route_table.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace fw {

// How a location may appear in a log line: the matched route's pattern ("/pq/:token"), or for an unknown location
// only its first path segment; never a parameter or the query, which can carry a link token.
QString loggableLocation(const RouteTable& table, const QUrl& uri);

struct RoutePage {
    quint64 key = 0;      // stays the same for as long as the page is shown
    int routeIndex = -1;  // -1 for the error page
    RouteState state;
    QString error;        // the error page's reason
};

struct RedirectContext {
    QUrl uri;                 // the full address (scheme, host and query when it came from a link)
    QString matchedLocation;  // its path, without the query
};

struct RouterOptions {
    // Before every navigation; an answer other than the location itself navigates there instead.
    std::function<std::optional<QString>(const RedirectContext&)> redirect;
    int redirectLimit = 10;
    // The first location of each shell branch, in branch order.
    QStringList branchLocations;
    QString initialLocation = QStringLiteral("/");
};

class Router : public QObject {
    Q_OBJECT
public:
    Router(RouteTable table, RouterOptions options, QObject* parent = nullptr);

    const RouteTable& table() const { return table_; }

    // Shows the location alone: a branch route shows the shell with that branch's stack reset to it; any other
    // route replaces the whole stack, and the shell's branches are dropped with the shell.
    void go(const QString& location, std::any extra = {});
    // Adds the location on top: a root route above everything, a branch route on top of its branch.
    void push(const QString& location, std::any extra = {});
    // Replaces the top page.
    void replace(const QString& location, std::any extra = {});
    // Removes the top page; false when there is nothing to go back to.
    bool pop();
    // True when pop() would remove a page.
    bool canPop() const;
    // Shows a branch with its pages as they were (built now if it never was); with initialLocation the branch goes
    // back to its first page.
    void goBranch(int branch, bool initialLocation = false);

    // The refresh counter: every change runs the redirect again for the current location.
    int refreshCount() const { return refreshCount_; }
    void refresh();

    QString currentLocation() const;
    const RoutePage* currentPage() const;
    // True when the page is the top one, the one the user sees.
    bool isCurrentAndVisible(quint64 key) const;
    const RoutePage* page(quint64 key) const;

    bool shellShown() const { return shellShown_; }
    int currentBranch() const { return currentBranch_; }
    int branchCount() const { return int(branches_.size()); }
    bool branchBuilt(int branch) const { return !branches_.at(branch).empty(); }
    const std::vector<RoutePage>& branchStack(int branch) const { return branches_.at(branch); }
    // Pages of the root navigator: above the shell when it is shown, else the first one is the base page.
    const std::vector<RoutePage>& rootStack() const { return root_; }

signals:
    void changed();

private:
    struct Resolved {
        RoutePage page;
        bool error = false;
        bool redirected = false;
    };
    Resolved resolve(QString location, std::any extra);
    RoutePage makePage(RouteState state, int index, const RoutePage* keep = nullptr);
    int branchOf(const RoutePage& p) const;
    void show(Resolved r, bool pushing);
    void leaveShell();

    RouteTable table_;
    RouterOptions options_;
    std::vector<std::vector<RoutePage>> branches_;
    std::vector<RoutePage> root_;
    bool shellShown_ = false;
    int currentBranch_ = 0;
    int refreshCount_ = 0;
    quint64 nextKey_ = 1;
};

}  // namespace fw
