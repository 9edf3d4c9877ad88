#pragma once
// The crop view's geometry: the photo fitted and centred in the view, zoomed (1 to 6 times) about a point and
// panned under a crop frame that always stays covered by the photo and 24 px inside the view's edges; corner
// drags with a minimum frame size; a fixed frame ratio or a free frame; quarter turns clockwise. Everything on
// screen is in view coordinates; the frame is handed over in pixels of the upright photo after its turns.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

enum class CropCorner { topLeft, topRight, bottomLeft, bottomRight };

class CropGeometry {
public:
    static constexpr double kInset = 24;
    static constexpr double kMaxZoom = 6;
    // Two handles' length, so the corners never overlap (smaller only when the photo itself is smaller on screen).
    static constexpr double kMinFrameSide = 60;

    // The photo's size after its EXIF orientation; an empty size: nothing is shown.
    void setImageSize(QSizeF size);
    // A new view size keeps the frame on the same pixels and fits the photo again (zoom 1).
    void setViewSize(QSizeF size);
    QSizeF imageSize() const { return image_; }
    QSizeF viewSize() const { return view_; }

    // False while the photo or the view has no size.
    bool hasFrame() const;
    // The area the frame may take: the view less 24 px on every side.
    QRectF bounds() const;
    // The turned photo on screen, and the frame.
    QRectF imageRect() const { return imageRect_; }
    QRectF frame() const { return frame_; }
    double zoom() const { return zoom_; }
    // View pixels per photo pixel.
    double scale() const;

    // Clockwise quarter turns so far, and the same in degrees (90, 180, 270, 360, …).
    int quarterTurns() const { return turns_; }
    double rotation() const { return 90.0 * turns_; }
    // The photo's size after the turns.
    QSizeF turnedSize() const;

    // none: a free frame that keeps its present size; 0: the photo's own ratio after its present turns; any
    // other width-to-height ratio reshapes the frame about its centre.
    void setFixedRatio(std::optional<double> ratio);
    // The frame's width over its height while fixed (it turns with the photo), none while free.
    std::optional<double> fixedRatio() const;

    // Zooms by the factor about a point of the view, within 1 to 6 times and never below what covers the frame.
    void zoomBy(double factor, QPointF focus);
    // Moves the photo, as far as it still covers the frame.
    void panBy(QPointF delta);
    // Drags a corner of the frame towards a point (the opposite corner stays), within the bounds and the photo,
    // at least the minimum size, keeping a fixed ratio.
    void moveCornerTo(CropCorner corner, QPointF point);
    // A quarter turn clockwise about the view's centre; the frame keeps its pixels and turns with the photo.
    void rotate();
    // After an interaction: the frame grows to fill the bounds (within the maximum zoom) and is centred, the photo
    // with it, so the same pixels stay framed.
    void settle();

    // The frame in pixels of the turned photo (none while there is no frame).
    std::optional<QRectF> frameInImagePixels() const;

private:
    void layout(std::optional<QRectF> keepPixels);
    double baseScale() const;
    // Where the frame may be: the bounds within the photo.
    QRectF region() const { return bounds().intersected(imageRect_); }
    // A rectangle of the ratio with the given area about a centre, as large as fits the region up to that area.
    QRectF reshaped(QPointF centre, double area, double ratio) const;
    void keepCovered();

    QSizeF image_, view_;
    QRectF imageRect_, frame_;
    double zoom_ = 1;
    int turns_ = 0;
    std::optional<double> preset_;
    bool inverted_ = false;         // the fixed ratio turned with the photo an odd number of times
    std::optional<QRectF> parked_;  // the frame's pixels while the view has no room
};
