/*
 * Answers accessibility queries for a text input from its displayText, reaching the field by
 * property and method names because its type is private to Qt Quick. The factory plants an
 * EchoWatch in the field, which marks it as handled and listens for echo mode changes. A field
 * that already hides its text gets its PasswordAccessible from the factory at once; one that hides
 * it later gets it registered by the watch. The interface stores no text or state of its own and
 * reads the field on each query.
 */
#include "framework/ui/password_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace fw {
namespace {

// The field's `Accessible` attached object (a child of the field), whose type is private to Qt Quick.
QObject* attachedAccessible(const QObject* item) {
    for (QObject* child : item->children())
        if (child->inherits("QQuickAccessibleAttached")) return child;
    return nullptr;
}

// Any mode other than Normal counts as hiding, the one that shows nothing at all included.
bool hidesText(const QObject* input) {
    return input->property("echoMode").toInt() != 0;  // TextInput.Normal
}

// A text input as a screen reader needs it, reading `displayText` wherever Qt Quick reads `text`.
class PasswordAccessible final : public QAccessibleObject,
                                 public QAccessibleTextInterface,
                                 public QAccessibleActionInterface {
public:
    explicit PasswordAccessible(QQuickItem* item) : QAccessibleObject(item) {}

    // The cast rests on the factory's type check: only a QQuickTextInput gets this interface.
    // object() turns null once the field is destroyed, so isValid() has to hold before the other
    // methods are called.
    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }
    // The one source of text for the value, the text ranges and the character count, which keeps
    // their offsets in agreement. Reading `text` in any of them would give away the typed
    // password.
    QString shown() const { return item()->property("displayText").toString(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The casts are needed before the pointer becomes void*: with several base classes each
        // interface lies at its own address inside the object.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }

    QWindow* window() const override { return item()->window(); }
    QAccessibleInterface* parent() const override {
        QQuickItem* p = item()->parentItem();
        QQuickWindow* w = item()->window();
        // Climbs to the nearest ancestor that has an interface, passing over plain layout items.
        // The content item stands for the window itself, so reaching it answers with the window.
        for (; p; p = p->parentItem()) {
            if (w && p == w->contentItem()) return QAccessible::queryAccessibleInterface(w);
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(p)) return iface;
        }
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QRect rect() const override {
        const QQuickItem* i = item();
        if (!i->window()) return {};
        // Rounds outwards to whole pixels, so the field is fully covered: a left edge at 10.4 with
        // width 5.3 spans 10 to 16.
        return QRectF(i->mapToGlobal(QPointF(0, 0)), QSizeF(i->width(), i->height())).toAlignedRect();
    }
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override {
        const QQuickItem* i = item();
        QAccessible::State s;
        s.editable = !i->property("readOnly").toBool();
        s.focusable = i->isEnabled();
        s.focused = i->hasActiveFocus();
        s.disabled = !i->isEnabled();
        s.invisible = !i->isVisible();
        // Asked anew each time, so the flag follows a "show password" switch although the
        // interface object stays the same.
        s.passwordEdit = hidesText(i);
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        const QObject* attached = attachedAccessible(item());
        switch (t) {
        // Label and description come from the attached object; a field without one has both empty.
        case QAccessible::Name: return attached ? attached->property("name").toString() : QString();
        case QAccessible::Description: return attached ? attached->property("description").toString() : QString();
        case QAccessible::Value: return shown();
        default: return {};
        }
    }

    // Text: what the screen shows.
    QString text(int startOffset, int endOffset) const override {
        // The end offset is exclusive: 2 to 5 gives the three characters from index 2. A negative
        // end means up to the end of the text.
        return shown().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return item()->property("cursorPosition").toInt(); }
    void setCursorPosition(int position) override { item()->setProperty("cursorPosition", position); }
    // The field has a single selection, so the count is 0 or 1, and equal start and end mean none.
    int selectionCount() const override {
        return item()->property("selectionStart").toInt() != item()->property("selectionEnd").toInt() ? 1 : 0;
    }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = index == 0 ? item()->property("selectionStart").toInt() : 0;
        *endOffset = index == 0 ? item()->property("selectionEnd").toInt() : 0;
    }
    // With only one selection possible, adding one replaces the current one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { QMetaObject::invokeMethod(item(), "deselect"); }
    void setSelection(int, int startOffset, int endOffset) override {
        QMetaObject::invokeMethod(item(), "select", Q_ARG(int, startOffset), Q_ARG(int, endOffset));
    }
    QRect characterRect(int offset) const override {
        QRectF r;
        // The rectangle comes back in the field's coordinates and is moved to the screen's below;
        // it stays empty if the call cannot be made.
        QMetaObject::invokeMethod(item(), "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, offset));
        return QRectF(item()->mapToGlobal(r.topLeft()), r.size()).toAlignedRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPointF local = item()->mapFromGlobal(QPointF(point));
        int position = -1;
        QMetaObject::invokeMethod(item(), "positionAt", Q_RETURN_ARG(int, position), Q_ARG(qreal, local.x()),
                                  Q_ARG(qreal, local.y()));
        return position;
    }
    void scrollToSubstring(int, int) override {}
    // No formatting is reported: the run is empty, starting and ending at the offset asked for.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString& name) override {
        if (name == setFocusAction()) item()->forceActiveFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Qt Quick's own factory is asked first and answers for a field once it is accessible; it returns nothing only
// while the field is being made, before its echo mode is set. So this factory, asked then, waits for the echo
// mode to hide the text and registers the field's interface itself: the registered one is what every later
// query finds.
class EchoWatch final : public QObject {
    Q_OBJECT
public:
    // The field is the parent, so the watch dies with it and the plain input_ pointer cannot
    // outlive its target.
    EchoWatch(QQuickItem* input, bool registered) : QObject(input), input_(input), registered_(registered) {}
public Q_SLOTS:
    void check() {
        // Registers once at most. Going back to Normal does not take the interface away;
        // displayText then simply is the typed text.
        if (registered_ || !hidesText(input_)) return;
        registered_ = true;
        QAccessible::registerAccessibleInterface(new PasswordAccessible(input_));
    }

private:
    QQuickItem* input_;
    bool registered_;
};

QAccessibleInterface* passwordFactory(const QString&, QObject* object) {
    if (!object || !object->inherits("QQuickTextInput")) return nullptr;
    auto* input = static_cast<QQuickItem*>(object);
    // A watch already present means the field was handled before; without this test each further
    // query would add another watch and connection.
    if (input->findChild<EchoWatch*>(QString(), Qt::FindDirectChildrenOnly)) return nullptr;
    const bool hidden = hidesText(input);
    // A field hidden from the start counts as registered, because Qt keeps the interface returned
    // below; the watch must not register a second one.
    auto* watch = new EchoWatch(input, hidden);
    const QMetaObject* meta = input->metaObject();
    const QMetaMethod changed = meta->property(meta->indexOfProperty("echoMode")).notifySignal();
    // The signal is found at run time, so the slot has to be as well: check() must stay a slot
    // without arguments, under this exact name.
    QObject::connect(input, changed, watch, watch->metaObject()->method(watch->metaObject()->indexOfSlot("check()")));
    return hidden ? new PasswordAccessible(input) : nullptr;
}

}  // namespace

void installPasswordAccessibility() { QAccessible::installFactory(passwordFactory); }

}  // namespace fw

#include "password_accessible.moc"
