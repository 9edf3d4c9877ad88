#pragma once
// The one router: a root stack above a stateful shell of branches, each branch with its own stack, built when
// first shown and kept alive afterwards. Every navigation runs the global redirect and then the matched route's
// own redirect, repeatedly up to a limit; an unknown location shows the error page.
#include "framework/async/completer.h"
#include "framework/routing/route_table.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <any>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace fw {

// How a location may appear in a log line: the matched route's pattern ("/pq/:token"), or for an unknown location
// only its first path segment; never a parameter or the query, which can carry a link token.
QString loggableLocation(const RouteTable& table, const QUrl& uri);

struct RoutePage {
    quint64 key = 0;      // stays the same for as long as the page is shown
    int routeIndex = -1;  // -1 for the error page
    RouteState state;
    QString error;  // the error page's reason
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
    // Whoever still awaits a page's result gets none.
    ~Router() override;

    const RouteTable& table() const { return table_; }

    // Shows the location alone: a branch route shows the shell with that branch's stack reset to it; any other
    // route replaces the whole stack, and the shell's branches are dropped with the shell.
    void go(const QString& location, std::any extra = {});
    // Adds the location on top: a root route above everything, a branch route on top of its branch.
    void push(const QString& location, std::any extra = {});
    // Replaces the top page.
    void replace(const QString& location, std::any extra = {});
    // Pushes the location and ends, on a later turn, with the value the page is popped with; empty when the page
    // was never shown (redirected to a tab) or went another way (replaced, dropped by go, popped without one).
    QCoro::Task<std::any> pushForResult(const QString& location, std::any extra = {});
    // Removes the top page, handing value to whoever awaits it; false when there is nothing to go back to. Asks
    // no guard: the page's own code decided to leave.
    bool pop(std::any value = {});
    // The user's way back (Escape, the mouse's back button, a back button): asks the top page's guard first;
    // false when the guard keeps the page or there is nothing to go back to.
    bool back();
    // True when pop() would remove a page.
    bool canPop() const;
    // Asked by back() while the page is on a stack; true lets it go. An empty guard removes it.
    void setPopGuard(quint64 key, std::function<bool()> guard);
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
    // Ends what belongs to pages no longer on a stack (their results and guards), then tells the views.
    void notifyChanged();

    RouteTable table_;
    RouterOptions options_;
    std::vector<std::vector<RoutePage>> branches_;
    std::vector<RoutePage> root_;
    bool shellShown_ = false;
    int currentBranch_ = 0;
    int refreshCount_ = 0;
    quint64 nextKey_ = 1;
    std::unordered_map<quint64, Completer<std::any>> results_;
    std::unordered_map<quint64, std::function<bool()>> guards_;
};

}  // namespace fw
