/*
 * Defers a callback until the item's window swaps a frame, or to the event loop when no frame can
 * be expected.
 */
#include "framework/ui/after_next_frame.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <memory>

namespace fw {

void afterNextFrame(QQuickItem* item, std::function<void()> work) {
    if (!item) return;
    QQuickWindow* window = item->window();
    if (!window || !window->isExposed()) {
        QTimer::singleShot(0, item, std::move(work));
        return;
    }
    // Shared, because connect returns the handle only after the lambda that has to hold it is
    // built.
    auto connection = std::make_shared<QMetaObject::Connection>();
    // frameSwapped may come from the render thread: queued to the item's thread.
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, item,
        [connection, work = std::move(work)] {
            QObject::disconnect(*connection);
            work();
        },
        Qt::QueuedConnection);
    window->update();
}

}  // namespace fw
