#pragma once
// The accessibility tree as a screen reader gets it: every node the platform bridge would show, with its role,
// name, states and actions, in reading order. For tests that check what a screen says and for the dump tool.
#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class QObject;
class QQuickWindow;

namespace qml_support {

struct AccessibleNode {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QAccessible::State state;
    QStringList actions;
    int depth = 0;
    QObject* object = nullptr;
    QString roleName() const;
    // "role "name" [states] {actions}", one line of a dump.
    QString describe() const;
};

// The nodes below the window that are showing (not invisible, nor below an invisible node).
QList<AccessibleNode> accessibleTree(QQuickWindow& window);
// The first node of `role` named `name` (exactly), or null.
const AccessibleNode* findNode(const QList<AccessibleNode>& nodes, QAccessible::Role role, const QString& name);
// A name without its bidi marks and isolates, as a phrase in a test is written.
QString withoutBidiMarks(const QString& name);
// The nodes whose name, without bidi marks, contains `phrase`.
QList<const AccessibleNode*> nodesSaying(const QList<AccessibleNode>& nodes, const QString& phrase);
QString dumpTree(const QList<AccessibleNode>& nodes, int limit = -1);

// A fact a screen must give screen readers: a node of `role` whose name (or description), without bidi marks,
// contains `phrase`.
struct SpokenFact {
    QAccessible::Role role;
    QString phrase;
    bool inDescription = false;
};
// The facts of `facts` that no node of `nodes` gives, described for a failure message.
QStringList missingFacts(const QList<AccessibleNode>& nodes, const std::vector<SpokenFact>& facts);
// The names of the page tabs that are selected.
QStringList selectedTabs(const QList<AccessibleNode>& nodes);

}  // namespace qml_support
