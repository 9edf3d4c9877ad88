/*
 * Keeps the stacks of pages on show and moves between them. go and push send a location through
 * resolve, which follows redirects until one page or an error page is left, and show then places
 * that page on the root stack or a branch's stack. The other navigations change a stack directly
 * where they can and otherwise fall back on show. Changes to the stacks finish in notifyChanged,
 * which uses page keys to drop the results and guards of vanished pages before it emits changed.
 */
#include "framework/routing/router.h"

#include <QDebug>

namespace fw {

QString loggableLocation(const RouteTable& table, const QUrl& uri) {
    const QString path = locationPath(uri);
    if (const auto m = table.match(path)) return table.at(m->index).pattern;
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty()) return QStringLiteral("/");
    return QLatin1Char('/') + segments.front() + (segments.size() > 1 ? QStringLiteral("/...") : QString());
}

Router::Router(RouteTable table, RouterOptions options, QObject* parent)
    : QObject(parent), table_(std::move(table)), options_(std::move(options)) {
    // Sized before the first go, because branchOf treats a branch number outside branches_ as a
    // root route. That go already calls the redirect callbacks, while the router is still being
    // constructed.
    branches_.resize(options_.branchLocations.size());
    go(options_.initialLocation);
}

Router::~Router() {
    for (auto& [key, result] : results_) result.complete({});
}

RoutePage Router::makePage(RouteState state, int index, const RoutePage* keep) {
    RoutePage p;
    p.routeIndex = index;
    p.state = std::move(state);
    // Keys start at 1, so 0 can stand for no page. A new page uses one up even if it is never
    // shown.
    p.key = keep ? keep->key : nextKey_++;
    return p;
}

Router::Resolved Router::resolve(QString location, std::any extra) {
    bool redirected = false;
    // With a limit of 10 there are 11 passes: ten redirects can still settle on the last pass,
    // while an eleventh ends in the error page below.
    for (int step = 0; step <= options_.redirectLimit; ++step) {
        const QUrl uri(location);
        if (options_.redirect) {
            const auto answer = options_.redirect({uri, locationPath(uri)});
            if (answer && *answer != location) {
                location = *answer;
                extra.reset();  // a record belongs to the location it was passed with
                redirected = true;
                continue;
            }
        }
        int index = -1;
        RouteState state = table_.stateFor(uri, extra, &index);
        // Once through the redirect, an outside address is shown by its in-app location.
        if (uri.scheme().size() || uri.host().size()) { state.uri = QUrl(state.location); }
        if (index < 0) {
            RoutePage p = makePage(std::move(state), -1);
            p.error = QStringLiteral("No route for ") + p.state.location;
            return {std::move(p), true, redirected};
        }
        const RouteDef& def = table_.at(index);
        std::optional<QString> answer;
        if (def.redirect) answer = def.redirect(state);
        // The record is checked only when the route's own redirect lets the location stand. Any
        // earlier redirect has emptied extra, so a route reached through one is checked with an
        // empty record.
        if ((!answer || *answer == location) && def.requiresRecord && !def.requiresRecord(state.extra))
            answer = def.withoutRecord ? def.withoutRecord(state) : QStringLiteral("/");
        if (answer && *answer != location) {
            location = *answer;
            extra.reset();
            redirected = true;
            continue;
        }
        return {makePage(std::move(state), index), false, redirected};
    }
    RoutePage p = makePage(table_.stateFor(QUrl(location), {}), -1);
    p.routeIndex = -1;
    p.error = QStringLiteral("Too many redirects at ") + location;
    // A location can carry a link token in its path or query: the log names only the route or the first segment.
    qWarning().noquote() << "[router] Too many redirects at" << loggableLocation(table_, QUrl(location));
    return {std::move(p), true, true};
}

int Router::branchOf(const RoutePage& p) const {
    if (p.routeIndex < 0) return -1;
    const int b = table_.at(p.routeIndex).branch;
    return b >= 0 && b < int(branches_.size()) ? b : -1;
}

void Router::show(Resolved r, bool pushing) {
    const int b = branchOf(r.page);
    // A push sent on to a tab's page by a redirect shows that tab as it is, not a second copy on its stack.
    if (b >= 0 && r.redirected) pushing = false;
    if (b >= 0) {
        auto& stack = branches_[b];
        root_.clear();
        shellShown_ = true;
        currentBranch_ = b;
        if (pushing) {
            stack.push_back(std::move(r.page));
        } else if (stack.size() == 1 && stack.front().state.location == r.page.state.location) {
            // The same page again: keep it alive, only its record may be new.
            stack.front().state.extra = std::move(r.page.state.extra);
        } else if (stack.size() == 1 && r.page.routeIndex >= 0 && stack.front().routeIndex == r.page.routeIndex &&
                   table_.at(r.page.routeIndex).keepPageOnGo) {
            // Saved first, because the assignment replaces the whole page. Keeping the old key
            // leaves the page's guard and awaited result attached to it.
            const quint64 key = stack.front().key;
            stack.front() = std::move(r.page);
            stack.front().key = key;
        } else {
            stack.clear();
            stack.push_back(std::move(r.page));
        }
    } else if (pushing && (shellShown_ || !root_.empty())) {
        // An error page pushed from a tab goes above it, so going back returns to the tab as it was.
        root_.push_back(std::move(r.page));
    } else {
        // The index is compared too, since a redirect loop can leave an error page (-1) at the
        // same location as a real page.
        if (root_.size() == 1 && !shellShown_ && root_.front().state.location == r.page.state.location &&
            root_.front().routeIndex == r.page.routeIndex) {
            root_.front().state.extra = std::move(r.page.state.extra);
        } else {
            root_.clear();
            root_.push_back(std::move(r.page));
        }
        leaveShell();
    }
    notifyChanged();
}

void Router::leaveShell() {
    // The shell is no longer in the tree: its branches go with it (a tab's filter or pushed pages must not
    // reappear for the next account), and are built again when the shell is next shown.
    shellShown_ = false;
    for (auto& stack : branches_) stack.clear();
    currentBranch_ = 0;
}

void Router::go(const QString& location, std::any extra) { show(resolve(location, std::move(extra)), false); }

void Router::push(const QString& location, std::any extra) { show(resolve(location, std::move(extra)), true); }

void Router::replace(const QString& location, std::any extra) {
    Resolved r = resolve(location, std::move(extra));
    // Swapping in place needs something underneath. With the shell shown and root pages [A], A is
    // swapped; with no shell and only [A], the call falls through to show and acts like go.
    if (branchOf(r.page) < 0 && !r.error && (shellShown_ ? !root_.empty() : root_.size() > 1)) {
        root_.back() = std::move(r.page);
        notifyChanged();
        return;
    }
    if (branchOf(r.page) >= 0 && root_.empty() && shellShown_ && branchOf(r.page) == currentBranch_ &&
        branches_[currentBranch_].size() > 1) {
        branches_[currentBranch_].back() = std::move(r.page);
        notifyChanged();
        return;
    }
    show(std::move(r), false);
}

namespace {
// Takes the completer by value, so the coroutine frame holds its own copy after pushForResult's
// local one is gone.
QCoro::Task<std::any> awaitResult(Completer<std::any> result) { co_return co_await result.wait(); }
}  // namespace

QCoro::Task<std::any> Router::pushForResult(const QString& location, std::any extra) {
    const RoutePage* before = currentPage();
    const quint64 previousTop = before ? before->key : 0;
    push(location, std::move(extra));
    Completer<std::any> result;
    const RoutePage* top = currentPage();
    // The pushed page is on top only if the top key is the last one handed out. With nextKey_ at
    // 5, a push builds page 5 and leaves nextKey_ at 6, so a top key of 5 matches. If a redirect
    // ended on a tab page that was kept, with key 3, page 5 was discarded and the result is empty
    // at once.
    if (top && top->key != previousTop && top->key == nextKey_ - 1) results_.emplace(top->key, result);
    else result.complete({});
    return awaitResult(result);
}

void Router::setPopGuard(quint64 key, std::function<bool()> guard) {
    if (guard && page(key)) guards_[key] = std::move(guard);
    else guards_.erase(key);
}

bool Router::back() {
    const RoutePage* top = currentPage();
    if (!top || !canPop()) return false;
    if (auto it = guards_.find(top->key); it != guards_.end() && !it->second()) return false;
    return pop();
}

void Router::notifyChanged() {
    // The stacks must already be changed here, since page() decides what is gone. A result
    // completed by pop has left the map before this loop.
    for (auto it = results_.begin(); it != results_.end();) {
        if (page(it->first)) {
            ++it;
        } else {
            it->second.complete({});
            it = results_.erase(it);
        }
    }
    std::erase_if(guards_, [this](const auto& entry) { return page(entry.first) == nullptr; });
    emit changed();
}

bool Router::canPop() const {
    // A single root page can go when the shell lies beneath it; without the shell it is the base
    // page and stays.
    if (!root_.empty()) return shellShown_ || root_.size() > 1;
    return shellShown_ && branches_[currentBranch_].size() > 1;
}

bool Router::pop(std::any value) {
    if (!canPop()) return false;
    // Completed before the page is removed, because notifyChanged would otherwise end the result
    // with an empty value.
    if (auto it = results_.find(currentPage()->key); it != results_.end()) {
        it->second.complete(std::move(value));
        results_.erase(it);
    }
    if (!root_.empty()) {
        root_.pop_back();
    } else {
        branches_[currentBranch_].pop_back();
    }
    notifyChanged();
    return true;
}

void Router::goBranch(int branch, bool initialLocation) {
    if (branch < 0 || branch >= int(branches_.size())) return;
    auto& stack = branches_[branch];
    if (stack.empty() || initialLocation) {
        go(options_.branchLocations.at(branch));
        return;
    }
    // The branch's pages as they were, after the gates had their say about its top location.
    const QString location = stack.back().state.location;
    Resolved r = resolve(location, stack.back().state.extra);
    // The resolved page serves only as a check. If it agrees with the branch's top page it is
    // discarded, and the branch's own pages return with their keys and state; if not, it is shown
    // as go would show it.
    if (r.error || r.page.state.location != location || branchOf(r.page) != branch) {
        show(std::move(r), false);
        return;
    }
    root_.clear();
    shellShown_ = true;
    currentBranch_ = branch;
    notifyChanged();
}

void Router::refresh() {
    ++refreshCount_;
    const RoutePage* top = currentPage();
    if (!top) return;
    const QString location = top->state.location;
    Resolved r = resolve(location, top->state.extra);
    // Nothing is emitted when the page stays. An error page does not stop here but goes on to
    // show, which keeps a lone one if its location and index are unchanged.
    if (!r.error && r.page.state.location == location && r.page.routeIndex == top->routeIndex) return;  // stays
    show(std::move(r), false);
}

const RoutePage* Router::currentPage() const {
    if (!root_.empty()) return &root_.back();
    if (shellShown_ && !branches_[currentBranch_].empty()) return &branches_[currentBranch_].back();
    return nullptr;
}

QString Router::currentLocation() const {
    const RoutePage* p = currentPage();
    return p ? p->state.location : QString();
}

bool Router::isCurrentAndVisible(quint64 key) const {
    const RoutePage* p = currentPage();
    return p && p->key == key;
}

const RoutePage* Router::page(quint64 key) const {
    for (const auto& p : root_)
        if (p.key == key) return &p;
    // Branches that are not on screen count as well, so guards and awaited results of their pages
    // survive a switch of tabs.
    for (const auto& stack : branches_)
        for (const auto& p : stack)
            if (p.key == key) return &p;
    return nullptr;
}

}  // namespace fw
