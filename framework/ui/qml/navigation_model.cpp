/*
 * Mirrors the router's stacks into list models for QML. On each router change sync describes the
 * pages of the root stack and of every branch as maps, hands them to the lists, drops the contexts
 * of pages that are gone, and then announces the change. Contexts are kept by page key, so a page
 * described again gets the one it had. Navigation calls go straight to the router and do not touch
 * the lists themselves.
 */
#include "framework/ui/qml/navigation_model.h"

namespace fw {

QVariant PageListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(pages_.size())) return {};
    const QVariantMap& p = pages_[index.row()];
    switch (role) {
    case KeyRole: return p.value(QStringLiteral("key"));
    case LocationRole: return p.value(QStringLiteral("location"));
    case NameRole: return p.value(QStringLiteral("name"));
    case SourceRole: return p.value(QStringLiteral("source"));
    // The whole description, including the entries without a role of their own, such as params,
    // query and context.
    case RouteRole: return p;
    case FormRole: return p.value(QStringLiteral("isForm"));
    case FormWidthRole: return p.value(QStringLiteral("formWidth"));
    }
    return {};
}

QHash<int, QByteArray> PageListModel::roleNames() const {
    return {{KeyRole, "pageKey"}, {LocationRole, "location"}, {NameRole, "name"},          {SourceRole, "source"},
            {RouteRole, "route"}, {FormRole, "isForm"},       {FormWidthRole, "formWidth"}};
}

void PageListModel::setPages(std::vector<QVariantMap> pages) {
    // Length of the common start, compared by key alone. From keys 1, 2, 3 to 1, 2, 5, 6 it is 2:
    // row 2 is removed, then rows 2 to 3 are inserted.
    size_t same = 0;
    while (same < pages_.size() && same < pages.size() &&
           pages_[same].value(QStringLiteral("key")) == pages[same].value(QStringLiteral("key")))
        ++same;
    const int oldCount = count();
    // A kept page may have a new state (its location and query): its row changes in place.
    for (size_t i = 0; i < same; ++i) {
        // An equal description emits nothing, so the bindings of an untouched page are not
        // evaluated again.
        if (pages_[i] == pages[i]) continue;
        pages_[i] = pages[i];
        emit dataChanged(index(int(i)), index(int(i)));
    }
    if (same < pages_.size()) {
        // The last row is inclusive, and the vector may change only between the begin and end
        // calls, as views rely on the count matching in between.
        beginRemoveRows({}, int(same), int(pages_.size()) - 1);
        pages_.resize(same);
        endRemoveRows();
    }
    if (same < pages.size()) {
        beginInsertRows({}, int(same), int(pages.size()) - 1);
        for (size_t i = same; i < pages.size(); ++i) pages_.push_back(pages[i]);
        endInsertRows();
    }
    // topIsForm shares this signal, so it is also sent when the top page is replaced at equal
    // count, as from keys 1, 2 to 1, 3.
    if (oldCount != count() || same < pages.size()) emit countChanged();
}

NavigationModel::NavigationModel(Router* router, QObject* parent)
    : QObject(parent), router_(router), root_(new PageListModel(this)) {
    // One list per branch, made once: the number of branches is taken here and not followed
    // afterwards.
    for (int i = 0; i < router->branchCount(); ++i) branches_.push_back(new PageListModel(this));
    connect(router, &Router::changed, this, &NavigationModel::sync);
    // Fills the lists right away, without waiting for the router's first change.
    sync();
}

QVariantMap NavigationModel::describe(const RoutePage& page) {
    const Router& router = *router_;
    // A new key gets a null slot here, filled on the next line. For a known page, update may emit
    // recordChanged, which listeners receive before the lists have changed.
    PageContext*& context = contexts_[page.key];
    if (!context) context = new PageContext(router_, page, this);
    else context->update(page);
    QVariantMap params;
    for (auto it = page.state.pathParameters.begin(); it != page.state.pathParameters.end(); ++it)
        params.insert(it.key(), it.value());
    QVariantMap query;
    for (auto it = page.state.queryParameters.begin(); it != page.state.queryParameters.end(); ++it)
        query.insert(it.key(), it.value());
    // A negative index means no route matched the description: the page then gets the name Error,
    // the placeholder screen and a form width of 600.
    const RouteDef* def = page.routeIndex >= 0 ? &router.table().at(page.routeIndex) : nullptr;
    const QStringList keys = def && def->revalidateKeys ? def->revalidateKeys(page.state) : QStringList();
    // The key travels as text, since a JavaScript number holds whole numbers exactly only up to
    // 2^53.
    return {
        {QStringLiteral("key"), QString::number(page.key)},
        {QStringLiteral("location"), page.state.location},
        {QStringLiteral("pattern"), page.state.pattern},
        {QStringLiteral("name"), def ? def->name : QStringLiteral("Error")},
        {QStringLiteral("source"), def ? def->screen : QStringLiteral("qrc:/qt/qml/Kivora/Ui/RoutePlaceholder.qml")},
        {QStringLiteral("params"), params},
        {QStringLiteral("query"), query},
        {QStringLiteral("hasRecord"), page.state.extra.has_value()},
        {QStringLiteral("isForm"), def && def->formPage},
        {QStringLiteral("formWidth"), def ? def->formWidth : 600},
        {QStringLiteral("revalidateKeys"), keys},
        {QStringLiteral("error"), page.error},
        {QStringLiteral("context"), QVariant::fromValue<QObject*>(context)}};
}

void NavigationModel::sync() {
    if (!router_) return;
    std::vector<QVariantMap> root;
    for (const auto& p : router_->rootStack()) root.push_back(describe(p));
    root_->setPages(std::move(root));
    for (int b = 0; b < int(branches_.size()); ++b) {
        std::vector<QVariantMap> pages;
        for (const auto& p : router_->branchStack(b)) pages.push_back(describe(p));
        branches_[b]->setPages(std::move(pages));
    }
    // A page gone from every stack takes its context with it (after its item, which may still read it).
    for (auto it = contexts_.begin(); it != contexts_.end();) {
        // Checked after all stacks were described, so a page that moved from one stack to another
        // keeps its context.
        if (router_->page(it->first)) {
            ++it;
        } else {
            it->second->deleteLater();
            it = contexts_.erase(it);
        }
    }
    // Sent last, so that handlers find the lists and contexts already up to date.
    emit changed();
}

// The same text form as the pageKey role, so QML can compare the two directly; empty when there is
// no current page.
QString NavigationModel::currentKey() const {
    const RoutePage* p = router_ ? router_->currentPage() : nullptr;
    return p ? QString::number(p->key) : QString();
}

QVariantList NavigationModel::builtBranches() const {
    QVariantList out;
    // Entry b belongs to branch b; the list is empty once the router is gone.
    for (int b = 0; router_ && b < router_->branchCount(); ++b) out.push_back(router_->branchBuilt(b));
    return out;
}

// Null for a branch out of range; otherwise the same list object for the model's whole life, so
// QML may hold on to it.
PageListModel* NavigationModel::branchPages(int branch) const {
    if (branch < 0 || branch >= int(branches_.size())) return nullptr;
    return branches_[branch];
}

void NavigationModel::go(const QString& location) {
    if (router_) router_->go(location);
}
void NavigationModel::push(const QString& location) {
    if (router_) router_->push(location);
}
bool NavigationModel::back() { return router_ && router_->back(); }

PageContext* NavigationModel::context(quint64 key) const {
    // A lookup with [] would leave a null entry for an unknown key, which sync would then
    // dereference when clearing up.
    auto it = contexts_.find(key);
    return it == contexts_.end() ? nullptr : it->second;
}
void NavigationModel::goBranch(int branch, bool initialLocation) {
    if (router_) router_->goBranch(branch, initialLocation);
}

}  // namespace fw
