/*
 * Copies a window's live accessibility interfaces into a flat list of plain nodes and answers
 * questions about that list. accessibleTree() has walk() add the showing nodes, parents before
 * their children, with the nesting kept as a depth number. The lookups work on the copy and do not
 * go back to the interfaces, so they tell what held at the moment of the walk; after the screen
 * changes a test takes a new tree. nodesSaying() and missingFacts() match phrases through
 * withoutBidiMarks(), while findNode() compares names as they are.
 */
#include "tests/support/qml/accessible_tree.h"

#include <QMetaEnum>
#include <QQuickWindow>

namespace qml_support {

namespace {

// Goes depth first: a child's own children follow it before its next sibling. The node passed in
// is not added, only what lies below it, and a null one adds nothing.
void walk(QAccessibleInterface* iface, int depth, QList<AccessibleNode>& out) {
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || !child->isValid()) continue;
        const QAccessible::State state = child->state();
        // Leaves out the whole branch, since the recursion below is not reached for an invisible
        // child.
        if (state.invisible) continue;
        AccessibleNode node;
        node.role = child->role();
        node.name = child->text(QAccessible::Name);
        node.description = child->text(QAccessible::Description);
        node.state = state;
        if (QAccessibleActionInterface* actions = child->actionInterface()) node.actions = actions->actionNames();
        node.depth = depth;
        node.object = child->object();
        out << node;
        walk(child, depth + 1, out);
    }
}

}  // namespace

QString AccessibleNode::roleName() const {
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char* key = roles.valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(role);
}

QString AccessibleNode::describe() const {
    QStringList states;
    if (state.focusable) states << "focusable";
    if (state.focused) states << "focused";
    if (state.checkable) states << "checkable";
    if (state.checked) states << "checked";
    if (state.selectable) states << "selectable";
    if (state.selected) states << "selected";
    if (state.disabled) states << "disabled";
    if (state.editable) states << "editable";
    if (state.modal) states << "modal";
    // The three values go in with one arg() call, so a "%1" inside a name stays as it is. A
    // checked box at depth 2 can read, after four spaces: CheckBox "Gifts" [checkable checked].
    QString line = QStringLiteral("%1%2 \"%3\"").arg(QString(depth * 2, u' '), roleName(), name);
    if (!description.isEmpty()) line += QStringLiteral(" (%1)").arg(description);
    if (!states.isEmpty()) line += QStringLiteral(" [%1]").arg(states.join(u' '));
    if (!actions.isEmpty()) line += QStringLiteral(" {%1}").arg(actions.join(u' '));
    return line;
}

QList<AccessibleNode> accessibleTree(QQuickWindow& window) {
    QList<AccessibleNode> out;
    walk(QAccessible::queryAccessibleInterface(&window), 0, out);
    return out;
}

// The pointer leads into `nodes`, so the caller keeps that list alive and unchanged while using
// it; the same holds for nodesSaying().
const AccessibleNode* findNode(const QList<AccessibleNode>& nodes, QAccessible::Role role, const QString& name) {
    for (const AccessibleNode& node : nodes)
        if (node.role == role && node.name == name) return &node;
    return nullptr;
}

QString withoutBidiMarks(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // The isolates, the embeddings and overrides, then the three single direction marks. Each
        // is one UTF-16 unit, so looking at one QChar at a time is enough.
        if ((u >= 0x2066 && u <= 0x2069) || (u >= 0x202A && u <= 0x202E) || u == 0x200E || u == 0x200F || u == 0x061C)
            continue;
        out += c;
    }
    return out;
}

QList<const AccessibleNode*> nodesSaying(const QList<AccessibleNode>& nodes, const QString& phrase) {
    QList<const AccessibleNode*> out;
    for (const AccessibleNode& node : nodes)
        if (withoutBidiMarks(node.name).contains(phrase)) out << &node;
    return out;
}

QStringList missingFacts(const QList<AccessibleNode>& nodes, const std::vector<SpokenFact>& facts) {
    QStringList missing;
    for (const SpokenFact& fact : facts) {
        const QString& phrase = fact.phrase;
        bool found = false;
        // Role and phrase must meet in the same node: a button and a separate label with the right
        // words do not make up a fact.
        for (const AccessibleNode& node : nodes)
            found = found || (node.role == fact.role &&
                              withoutBidiMarks(fact.inDescription ? node.description : node.name).contains(phrase));
        if (!found)
            missing << QStringLiteral("%1 %2 \"%3\"")
                           .arg(AccessibleNode{fact.role}.roleName(), fact.inDescription ? "described" : "saying",
                                phrase);
    }
    return missing;
}

QStringList selectedTabs(const QList<AccessibleNode>& nodes) {
    QStringList out;
    for (const AccessibleNode& node : nodes)
        if (node.role == QAccessible::PageTab && node.state.selected) out << node.name;
    return out;
}

QString dumpTree(const QList<AccessibleNode>& nodes, int limit) {
    QStringList lines;
    for (const AccessibleNode& node : nodes) {
        // A negative limit prints the whole list; 0 prints nothing.
        if (limit >= 0 && lines.size() >= limit) break;
        lines << node.describe();
    }
    return lines.join(u'\n');
}

}  // namespace qml_support
