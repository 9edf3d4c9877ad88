#pragma once
// A drawn item as a bitmap at a chosen pixel ratio (the share cards capture at 3: 300 logical pixels give 900).
#include <QCoro/QCoroTask>
#include <QImage>

class QQuickItem;

namespace fw {

// The item at its size times ratio, as its window renders it; PlatformError("capture") without a window, without
// a size, or when the grab fails.
QCoro::Task<QImage> captureItem(QQuickItem* item, qreal ratio);

}  // namespace fw
