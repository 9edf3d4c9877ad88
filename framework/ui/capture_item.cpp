/*
 * Grabs an item into an image asynchronously, reporting a failed step as a PlatformError.
 */
#include "framework/ui/capture_item.h"

#include "framework/platform/platform_error.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <cmath>

namespace fw {

QCoro::Task<QImage> captureItem(QQuickItem* item, qreal ratio) {
    if (!item || !item->window()) throw PlatformError(QStringLiteral("capture"), QStringLiteral("no window"));
    // Rounded to whole pixels: 300.4 wide at ratio 3 gives 901. A side that rounds to 0 makes the
    // size empty.
    const QSize size(qRound(item->width() * ratio), qRound(item->height() * ratio));
    if (size.isEmpty()) throw PlatformError(QStringLiteral("capture"), QStringLiteral("no size"));
    QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage(size);
    if (!grab) throw PlatformError(QStringLiteral("capture"), QStringLiteral("grab refused"));
    // The image is there only after ready; the shared pointer keeps the grab alive across the
    // wait.
    co_await qCoro(grab.data(), &QQuickItemGrabResult::ready);
    QImage image = grab->image();
    if (image.isNull()) throw PlatformError(QStringLiteral("capture"), QStringLiteral("empty image"));
    co_return image;
}

}  // namespace fw
