/*
 * Keeps the photo and the crop frame as two rectangles in view coordinates and converts the frame
 * to photo pixels on request. A new photo, a new view size or a turn goes through layout(), which
 * fits the photo again at zoom 1 and restores the kept pixels if there are any. Gestures then
 * change the rectangles directly. Whatever resizes the photo must change zoom_ by the same factor,
 * because scale() derives view pixels per photo pixel from it.
 */
#include "app/core/images/crop_geometry.h"

#include <algorithm>
#include <cmath>

namespace {
// Clamps without asking lo <= hi of numbers that came from floating-point sums.
double within(double value, double lo, double hi) { return std::max(std::min(value, hi), std::min(lo, hi)); }
}  // namespace

// The parked frame is dropped because its pixels belong to the previous photo. The chosen ratio
// stays, back in its uninverted form.
void CropGeometry::setImageSize(QSizeF size) {
    image_ = size;
    turns_ = 0;
    inverted_ = false;
    parked_.reset();
    layout(std::nullopt);
}

void CropGeometry::setViewSize(QSizeF size) {
    if (size == view_) return;
    // Must come before view_ changes, since the conversion to pixels uses the scale of the old
    // view.
    std::optional<QRectF> kept = frameInImagePixels();
    if (!kept) kept = parked_;
    view_ = size;
    layout(kept);
    // A view that has no room for a moment (while its layout settles) gets the same frame back afterwards.
    parked_ = hasFrame() ? std::nullopt : kept;
}

// The insets take 48 from each direction, so a view 48 wide or less has no frame.
bool CropGeometry::hasFrame() const {
    const QRectF b = bounds();
    return image_.width() > 0 && image_.height() > 0 && b.width() > 0 && b.height() > 0;
}

QRectF CropGeometry::bounds() const { return QRectF(QPointF(0, 0), view_).adjusted(kInset, kInset, -kInset, -kInset); }

QSizeF CropGeometry::turnedSize() const { return turns_ % 2 ? image_.transposed() : image_; }

// Both callers check hasFrame() first, which rules out a division by zero. Bounds of 352 × 552 and
// a 4000 × 3000 photo give min(0.088, 0.184) = 0.088.
double CropGeometry::baseScale() const {
    const QSizeF turned = turnedSize();
    const QRectF b = bounds();
    return std::min(b.width() / turned.width(), b.height() / turned.height());
}

double CropGeometry::scale() const { return hasFrame() ? baseScale() * zoom_ : 0; }

void CropGeometry::layout(std::optional<QRectF> keepPixels) {
    zoom_ = 1;
    if (!hasFrame()) {
        imageRect_ = frame_ = QRectF();
        return;
    }
    // The base scale alone is right here because zoom_ is 1 again. imageRect_ has to be set before
    // reshaped() runs, which reads it through region().
    const double s = baseScale();
    const QSizeF shown = turnedSize() * s;
    imageRect_ = QRectF(bounds().center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
    const std::optional<double> ratio = fixedRatio();
    if (keepPixels && !keepPixels->isEmpty()) {
        QRectF f(imageRect_.topLeft() + keepPixels->topLeft() * s, keepPixels->size() * s);
        f = f.intersected(imageRect_);
        if (f.isEmpty()) f = imageRect_;
        frame_ = ratio ? reshaped(f.center(), f.width() * f.height(), *ratio) : f;
    } else {
        // The whole photo, within the fixed ratio.
        frame_ = ratio ? reshaped(imageRect_.center(), imageRect_.width() * imageRect_.height(), *ratio) : imageRect_;
    }
}

QRectF CropGeometry::reshaped(QPointF centre, double area, double ratio) const {
    const QRectF r = region();
    // The product w × h is the area and w / h the ratio: 40000 at ratio 4 gives 400 × 100. If the
    // region is only 352 wide, k = 0.88 makes that 352 × 88, and the position then shifts just
    // enough to stay inside.
    double w = std::sqrt(area * ratio), h = w / ratio;
    const double k = std::min({1.0, r.width() / w, r.height() / h});
    w *= k;
    h *= k;
    const double x = within(centre.x() - w / 2, r.left(), r.right() - w);
    const double y = within(centre.y() - h / 2, r.top(), r.bottom() - h);
    return QRectF(x, y, w, h);
}

void CropGeometry::setFixedRatio(std::optional<double> ratio) {
    preset_ = ratio;
    inverted_ = false;
    if (!ratio || !hasFrame() || frame_.isEmpty()) return;
    frame_ = reshaped(frame_.center(), frame_.width() * frame_.height(), *fixedRatio());
}

std::optional<double> CropGeometry::fixedRatio() const {
    if (!preset_) return std::nullopt;
    // The photo's own ratio is taken from the turned size, so it follows each turn without
    // inverted_. A preset of 4:3 reads as 0.75 while inverted.
    if (*preset_ <= 0) {
        const QSizeF turned = turnedSize();
        return turned.width() > 0 && turned.height() > 0 ? turned.width() / turned.height() : 1.0;
    }
    return inverted_ ? 1.0 / *preset_ : *preset_;
}

// Relies on the photo being at least as large as the frame in both directions; one shift per axis
// is then enough. A left photo edge at 70 over a frame edge at 50 moves the photo by -20.
void CropGeometry::keepCovered() {
    double dx = 0, dy = 0;
    if (imageRect_.left() > frame_.left()) dx = frame_.left() - imageRect_.left();
    else if (imageRect_.right() < frame_.right()) dx = frame_.right() - imageRect_.right();
    if (imageRect_.top() > frame_.top()) dy = frame_.top() - imageRect_.top();
    else if (imageRect_.bottom() < frame_.bottom()) dy = frame_.bottom() - imageRect_.bottom();
    imageRect_.translate(dx, dy);
}

void CropGeometry::zoomBy(double factor, QPointF focus) {
    if (!hasFrame() || !(factor > 0) || !std::isfinite(factor)) return;
    // This k is the step from the present zoom: at zoom 4 a factor of 2 is held to 6, giving k =
    // 1.5.
    double k = std::clamp(zoom_ * factor, 1.0, kMaxZoom) / zoom_;
    // Never smaller than what still covers the frame.
    k = std::max({k, frame_.width() / imageRect_.width(), frame_.height() / imageRect_.height()});
    // Scaling about the focus keeps that photo point in place; keepCovered() may still shift it
    // when zooming out bares an edge of the frame.
    imageRect_ = QRectF(focus + (imageRect_.topLeft() - focus) * k, imageRect_.size() * k);
    zoom_ *= k;
    keepCovered();
}

void CropGeometry::panBy(QPointF delta) {
    if (!hasFrame()) return;
    imageRect_.translate(delta);
    keepCovered();
}

void CropGeometry::moveCornerTo(CropCorner corner, QPointF point) {
    if (!hasFrame()) return;
    const bool right = corner == CropCorner::topRight || corner == CropCorner::bottomRight;
    const bool bottom = corner == CropCorner::bottomLeft || corner == CropCorner::bottomRight;
    const QPointF anchor(right ? frame_.left() : frame_.right(), bottom ? frame_.top() : frame_.bottom());
    const QRectF r = region();
    const double maxW = std::max(0.0, right ? r.right() - anchor.x() : anchor.x() - r.left());
    const double maxH = std::max(0.0, bottom ? r.bottom() - anchor.y() : anchor.y() - r.top());
    // Measured away from the anchor, so a drag past the opposite corner gives a negative size,
    // which the lower limit raises again.
    double w = right ? point.x() - anchor.x() : anchor.x() - point.x();
    double h = bottom ? point.y() - anchor.y() : anchor.y() - point.y();
    const double least = std::min({kMinFrameSide, r.width(), r.height()});
    // Here side is the height. At ratio 2 a drag to 300 × 100 gives (600 + 100) / 5 = 140, so the
    // frame becomes 280 × 140.
    if (const std::optional<double> ratio = fixedRatio()) {
        // The point's nearest size of the ratio: both directions of the drag count.
        const double side = (w * *ratio + h) / (*ratio * *ratio + 1);
        const double cap = std::min(maxW, maxH * *ratio);
        // The minimum holds for both sides: with least at 60, ratio 2 needs a width of 120, and
        // ratio 0.5 a width of 60 with height 120. A smaller cap wins over it.
        w = within(side * *ratio, std::max(least, least * *ratio), cap);
        h = w / *ratio;
    } else {
        w = within(w, least, maxW);
        h = within(h, least, maxH);
    }
    frame_ = QRectF(right ? anchor.x() : anchor.x() - w, bottom ? anchor.y() : anchor.y() - h, w, h);
}

void CropGeometry::rotate() {
    // Pixels and size are taken before the turn is counted. On a 4000 × 3000 photo a 1000 × 500
    // frame at (100, 200) ends at y = 700, so it moves to (2300, 100) as 500 × 1000.
    const std::optional<QRectF> pixels = frameInImagePixels();
    const QSizeF before = turnedSize();
    ++turns_;
    if (preset_ && *preset_ > 0 && *preset_ != 1.0) inverted_ = !inverted_;
    std::optional<QRectF> kept;
    // Clockwise: a pixel at (x, y) of a w × h photo goes to (h − y, x).
    if (pixels)
        kept = QRectF(QPointF(before.height() - pixels->bottom(), pixels->left()),
                      QSizeF(pixels->height(), pixels->width()));
    layout(kept);
}

void CropGeometry::settle() {
    if (!hasFrame() || frame_.isEmpty()) return;
    const QRectF b = bounds();
    // A 176 × 100 frame in 352 × 552 bounds at zoom 1 gives min(2, 5.52, 6) = 2. Frame and photo
    // get the same scaling and shift, so the framed pixels stay the same.
    const double k = std::min({b.width() / frame_.width(), b.height() / frame_.height(), kMaxZoom / zoom_});
    const QPointF from = frame_.center(), to = b.center();
    frame_ = QRectF(to - QPointF(frame_.width() * k / 2, frame_.height() * k / 2), frame_.size() * k);
    imageRect_ = QRectF(to + (imageRect_.topLeft() - from) * k, imageRect_.size() * k);
    zoom_ *= k;
}

std::optional<QRectF> CropGeometry::frameInImagePixels() const {
    if (!hasFrame() || frame_.isEmpty()) return std::nullopt;
    const double s = scale();
    const QRectF pixels((frame_.topLeft() - imageRect_.topLeft()) / s, frame_.size() / s);
    return pixels.intersected(QRectF(QPointF(0, 0), turnedSize()));
}
