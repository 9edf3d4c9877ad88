#pragma once
// The panes of a window that F6 and Shift+F6 move between (sidebar, list, detail): an item becomes one with
// `Panes.pane: true`. Only the innermost shown panes count (a content area that holds a list and a detail is not a
// pane of its own while they show), by `Panes.order`, then in the item tree's order. Moving gives the keyboard to the
// place the user left in that pane, else to its first Tab stop.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class PanesAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool pane READ pane WRITE setPane NOTIFY paneChanged)
    Q_PROPERTY(int order READ order WRITE setOrder NOTIFY paneChanged)
public:
    explicit PanesAttached(QObject* parent);

    bool pane() const { return pane_; }
    void setPane(bool pane);
    int order() const { return order_; }
    void setOrder(int order);
    QQuickItem* item() const { return item_; }

    // Moves the window's keyboard focus to the next pane (the previous one with `backwards`). False when the
    // window has no other pane.
    Q_INVOKABLE bool move(bool backwards = false);
    // Gives the keyboard to this pane: the place the user left in it, else its first Tab stop. False when it has
    // none shown.
    Q_INVOKABLE bool enter();

    QPointer<QQuickItem> lastFocus;

signals:
    void paneChanged();

private:
    QQuickItem* item_;
    bool pane_ = false;
    int order_ = 0;
};

class Panes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Panes is only an attached property")
    QML_ATTACHED(PanesAttached)
public:
    static PanesAttached* qmlAttachedProperties(QObject* object) { return new PanesAttached(object); }

    // The shown innermost panes under `root`, in tree order.
    static QList<QQuickItem*> panesUnder(QQuickItem* root);
    // Moves the focus of `window` as PanesAttached::move does.
    static bool move(QQuickWindow* window, bool backwards);
};
