/*
 * Finds a window's panes and moves the keyboard focus among them. Panes::move lists the panes
 * through panesUnder, finds the one holding the focus, saves the Tab stop being left in its
 * lastFocus, and focuses the nearest pane that offers a target, wrapping at the ends.
 * PanesAttached::enter picks its target the same way for one pane. The list is rebuilt on each
 * move, so shown and hidden panes need no bookkeeping.
 */
#include "app/core/widgets/keyboard_panes.h"

#include <QQuickWindow>
#include <QSet>
#include <QtQml/qqml.h>
#include <algorithm>

namespace {

PanesAttached* attachedOf(QQuickItem* item) {
    // `false` keeps the lookup from creating an attached object on every item walked; items
    // without one give null.
    return qobject_cast<PanesAttached*>(qmlAttachedPropertiesObject<Panes>(item, false));
}

bool isPane(QQuickItem* item) {
    PanesAttached* attached = attachedOf(item);
    return attached && attached->pane();
}

bool shownAndEnabled(QQuickItem* item) {
    return item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0;
}

// Collects the innermost panes; true when `item` holds one.
bool collect(QQuickItem* item, QList<QQuickItem*>& out) {
    // A hidden, disabled or zero-sized item cuts off its whole subtree, panes inside included.
    if (!shownAndEnabled(item)) return false;
    const qsizetype before = out.size();
    for (QQuickItem* child : item->childItems()) collect(child, out);
    // A longer list means a descendant is a pane, which rules this item out.
    if (out.size() > before) return true;
    if (isPane(item)) {
        out << item;
        return true;
    }
    return false;
}

bool within(QQuickItem* item, QQuickItem* ancestor) {
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (up == ancestor) return true;
    return false;
}

// The pane itself when it is a Tab stop, else the first stop of the focus chain inside it.
QQuickItem* firstStopIn(QQuickItem* pane) {
    if (pane->activeFocusOnTab()) return pane;
    // The focus chain is circular and can leave the pane, so the walk ends at the first item met
    // twice.
    QSet<QQuickItem*> seen;
    for (QQuickItem* at = pane->nextItemInFocusChain(true); at && !seen.contains(at);
         at = at->nextItemInFocusChain(true)) {
        seen.insert(at);
        if (within(at, pane) && shownAndEnabled(at)) return at;
    }
    return nullptr;
}

}  // namespace

// item_ is null when attached to something other than a QQuickItem; move and enter then return
// false.
PanesAttached::PanesAttached(QObject* parent) : QObject(parent), item_(qobject_cast<QQuickItem*>(parent)) {}

void PanesAttached::setPane(bool pane) {
    if (pane_ == pane) return;
    pane_ = pane;
    emit paneChanged();
}

void PanesAttached::setOrder(int order) {
    if (order_ == order) return;
    order_ = order;
    emit paneChanged();
}

bool PanesAttached::move(bool backwards) { return item_ && Panes::move(item_->window(), backwards); }

bool PanesAttached::enter() {
    if (!item_ || !shownAndEnabled(item_)) return false;
    // The remembered item may since have been deleted, moved out, hidden or taken off the Tab
    // chain, so it is checked again before use.
    QQuickItem* target = lastFocus;
    if (!target || !within(target, item_) || !shownAndEnabled(target) || !target->activeFocusOnTab())
        target = firstStopIn(item_);
    if (!target) return false;
    target->forceActiveFocus(Qt::ShortcutFocusReason);
    return true;
}

QList<QQuickItem*> Panes::panesUnder(QQuickItem* root) {
    QList<QQuickItem*> out;
    if (root) collect(root, out);
    // attachedOf is never null here, since collect adds only panes. The stable sort keeps tree
    // order among equal orders.
    std::stable_sort(out.begin(), out.end(),
                     [](QQuickItem* a, QQuickItem* b) { return attachedOf(a)->order() < attachedOf(b)->order(); });
    return out;
}

bool Panes::move(QQuickWindow* window, bool backwards) {
    if (!window) return false;
    const QList<QQuickItem*> panes = panesUnder(window->contentItem());
    if (panes.isEmpty()) return false;
    QQuickItem* focus = window->activeFocusItem();
    // Stays -1 when the focus is outside every pane: forwards then starts at the first pane,
    // backwards at the last.
    qsizetype current = -1;
    for (qsizetype i = 0; i < panes.size(); ++i)
        if (focus && within(focus, panes[i])) current = i;
    if (current >= 0) {
        // The Tab stop that holds the focus (a list's current row holds it inside the list).
        QQuickItem* stop = focus;
        while (stop && stop != panes[current] && !stop->activeFocusOnTab()) stop = stop->parentItem();
        attachedOf(panes[current])->lastFocus = stop && stop->activeFocusOnTab() ? stop : focus;
    }
    const qsizetype count = panes.size();
    for (qsizetype step = 1; step <= count; ++step) {
        // Adding count after the first remainder keeps the index non-negative: with 3 panes, going
        // back from 0 gives -1, then 2.
        const qsizetype next = current < 0 ? (backwards ? count - step : step - 1)
                                           : ((current + (backwards ? -step : step)) % count + count) % count;
        // Back at the starting pane: no other pane took the focus.
        if (next == current) break;
        QQuickItem* pane = panes[next];
        PanesAttached* attached = attachedOf(pane);
        QQuickItem* target = attached->lastFocus;
        if (!target || !within(target, pane) || !shownAndEnabled(target) || !target->activeFocusOnTab())
            target = firstStopIn(pane);
        // A pane without a shown Tab stop is passed over for the next one.
        if (!target) continue;
        target->forceActiveFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return false;
}
