#pragma once
// Loads a QML screen or component into an offscreen window, records every QML warning and error, and sends real
// input to items found by objectName.
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>

namespace qml_support {

class QmlHarness {
public:
    explicit QmlHarness(QSize size = {800, 700});
    ~QmlHarness();

    QQmlEngine& engine() { return *engine_; }
    QQuickWindow& window() { return *window_; }

    // Creates the component with its initial properties as the window's content. Null on failure (see warnings()).
    QQuickItem* load(const QUrl& url, const QVariantMap& properties = {});
    // Compiles only (for components whose required properties have no fixture).
    bool compiles(const QUrl& url);

    QQuickItem* root() const { return root_; }
    QQuickItem* find(const QString& objectName) const;
    void click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key press followed by settle().
    void keySettled(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The object name of the item that holds the keyboard focus (empty when none).
    QString focusedObjectName() const;
    void resize(QSize size);
    // Processes pending events (bindings, loaders, polish) a bounded number of times, moving animations on by
    // 100 ms after each round, so every finite animation has ended when it returns.
    void settle(int rounds = 20);
    // Moves Qt Quick's animations on; they never move by themselves while a harness exists.
    static void advanceAnimations(std::chrono::milliseconds by);
    // Waits (bounded) until no image of the window is still loading: pictures arrive through the engine's loader
    // thread, which settle() does not wait for. False when some are still loading at the end.
    bool waitForImages(int timeoutMs = 10000);
    QImage grab();

    const QStringList& warnings() const { return warnings_; }

    // Every QML file of the app's modules, as qrc URLs.
    static QList<QUrl> allQmlFiles();

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* root_ = nullptr;
    QStringList warnings_;
};

// Finds an item by objectName in the visual item tree: items made by repeaters and by the sheet host are not
// QObject children of the root, so find() misses them.
QQuickItem* findItem(QQuickItem* from, const QString& objectName);
// As findItem, through shown items only: a hidden branch (a step not current, a closed pane) is skipped.
QQuickItem* findVisibleItem(QQuickItem* from, const QString& objectName);
// Every item of that objectName in the visual item tree below and including `from`, shown or not.
QList<QQuickItem*> findItems(QQuickItem* from, const QString& objectName);
// Every item below and including `from` that `match` takes, in tree order (a parent before its children).
QList<QQuickItem*> findItems(QQuickItem* from, const std::function<bool(QQuickItem*)>& match);
// Every shown item of that objectName below and including `from` (null `from`: none).
QList<QQuickItem*> findVisibleItems(QQuickItem* from, const QString& objectName);
// Every item that `match` takes through the branches a user sees, in tree order: a hidden or fully transparent
// item is skipped with all below it (opacity, unlike visibility, is not inherited by the children's own value).
QList<QQuickItem*> findShownItems(QQuickItem* from, const std::function<bool(QQuickItem*)>& match);

}  // namespace qml_support
