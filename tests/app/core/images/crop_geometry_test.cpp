// The crop view's geometry on a 4000 × 3000 photo in a view whose bounds (24 px inside) are 800 × 600, so one view
// pixel is five photo pixels at zoom 1.
#include "app/core/images/crop_geometry.h"
#include "app/core/images/crop_edit.h"

#include <gtest/gtest.h>

namespace {

CropGeometry landscape() {
    CropGeometry g;
    g.setViewSize({848, 648});
    g.setImageSize({4000, 3000});
    return g;
}

QRectF pixels(const CropGeometry& g) { return g.frameInImagePixels().value_or(QRectF(-1, -1, -1, -1)); }

void expectNear(const QRectF& a, const QRectF& b, double eps = 0.5) {
    EXPECT_NEAR(a.left(), b.left(), eps) << "left";
    EXPECT_NEAR(a.top(), b.top(), eps) << "top";
    EXPECT_NEAR(a.width(), b.width(), eps) << "width";
    EXPECT_NEAR(a.height(), b.height(), eps) << "height";
}

// The frame lies inside the bounds and on the photo.
void expectInside(const CropGeometry& g) {
    const QRectF f = g.frame(), b = g.bounds(), i = g.imageRect();
    const double e = 1e-6;
    EXPECT_GE(f.left(), std::max(b.left(), i.left()) - e);
    EXPECT_GE(f.top(), std::max(b.top(), i.top()) - e);
    EXPECT_LE(f.right(), std::min(b.right(), i.right()) + e);
    EXPECT_LE(f.bottom(), std::min(b.bottom(), i.bottom()) + e);
}

}  // namespace

TEST(CropGeometry, NoFrameUntilBothThePhotoAndTheViewHaveASize) {
    CropGeometry g;
    EXPECT_FALSE(g.hasFrame());
    g.setImageSize({4000, 3000});
    EXPECT_FALSE(g.hasFrame());
    EXPECT_FALSE(g.frameInImagePixels());
    g.setViewSize({40, 40});  // nothing left inside the 24 px margins
    EXPECT_FALSE(g.hasFrame());
    g.setViewSize({848, 648});
    ASSERT_TRUE(g.hasFrame());
    // Fitted and centred, the frame starting as the whole photo.
    EXPECT_EQ(g.imageRect(), QRectF(24, 24, 800, 600));
    expectNear(pixels(g), {0, 0, 4000, 3000});
}

TEST(CropGeometry, EveryPresetOnALandscapePhoto) {
    struct Case {
        const char* name;
        std::optional<double> ratio;
        QRectF pixels;
    };
    const Case cases[] = {
        {"Free", std::nullopt, {0, 0, 4000, 3000}}, {"Original", 0.0, {0, 0, 4000, 3000}},
        {"Square", 1.0, {500, 0, 3000, 3000}},      {"4:3", 4.0 / 3, {0, 0, 4000, 3000}},
        {"3:4", 3.0 / 4, {875, 0, 2250, 3000}},     {"16:9", 16.0 / 9, {0, 375, 4000, 2250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CropGeometry g = landscape();
        g.setFixedRatio(c.ratio);
        expectNear(pixels(g), c.pixels);
        // A corner drag keeps the ratio (or, free, follows the pointer on both axes).
        g.moveCornerTo(CropCorner::bottomRight, g.frame().bottomRight() - QPointF(200, 60));
        const QRectF f = g.frame();
        if (c.ratio) EXPECT_NEAR(f.width() / f.height(), *g.fixedRatio(), 1e-9);
        else EXPECT_NEAR(f.width() / f.height(), 600.0 / 540, 1e-9);
        expectInside(g);
    }
}

TEST(CropGeometry, OriginalFixesThePhotosRatioAndFreeReleasesIt) {
    CropGeometry g = landscape();
    g.moveCornerTo(CropCorner::topLeft, {224, 124});  // a free frame of 600 × 500
    g.setFixedRatio(0.0);
    EXPECT_NEAR(g.frame().width() / g.frame().height(), 4.0 / 3, 1e-9);
    const QRectF fixed = g.frame();
    g.setFixedRatio(std::nullopt);
    EXPECT_EQ(g.frame(), fixed);  // free keeps the present size
    g.moveCornerTo(CropCorner::bottomRight, fixed.bottomRight() - QPointF(0, 100));
    EXPECT_NEAR(g.frame().width(), fixed.width(), 1e-9);
    EXPECT_NEAR(g.frame().height(), fixed.height() - 100, 1e-9);
}

TEST(CropGeometry, QuarterTurnsAccumulateAndFourOfThemLeaveTheFrameWhereItWas) {
    CropGeometry g = landscape();
    g.moveCornerTo(CropCorner::topLeft, {124, 74});  // pixels 500, 250 to 4000, 3000
    const QRectF start = pixels(g);
    expectNear(start, {500, 250, 3500, 2750});
    g.rotate();
    EXPECT_EQ(g.rotation(), 90);
    EXPECT_EQ(g.turnedSize(), QSizeF(3000, 4000));
    // The frame turned with the photo: its top-left corner now at the top right.
    expectNear(pixels(g), {0, 500, 2750, 3500});
    expectInside(g);
    for (double expected : {180.0, 270.0, 360.0}) {
        g.rotate();
        EXPECT_EQ(g.rotation(), expected);
        expectInside(g);
    }
    EXPECT_EQ(g.turnedSize(), QSizeF(4000, 3000));
    expectNear(pixels(g), start);
}

TEST(CropGeometry, AFixedRatioTurnsWithThePhotoExceptASquare) {
    CropGeometry g = landscape();
    g.setFixedRatio(4.0 / 3);
    g.rotate();
    EXPECT_NEAR(*g.fixedRatio(), 3.0 / 4, 1e-9);
    expectNear(pixels(g), {0, 0, 3000, 4000});
    g.moveCornerTo(CropCorner::topLeft, g.frame().topLeft() + QPointF(40, 40));
    EXPECT_NEAR(g.frame().width() / g.frame().height(), 3.0 / 4, 1e-9);
    g.rotate();
    EXPECT_NEAR(*g.fixedRatio(), 4.0 / 3, 1e-9);

    // The circle's square frame stays square through turns, drags and zooms.
    CropGeometry circle = landscape();
    circle.setFixedRatio(1.0);
    for (int i = 0; i < 3; ++i) {
        circle.rotate();
        circle.moveCornerTo(CropCorner::bottomLeft, circle.frame().bottomLeft() + QPointF(30, -10 * i));
        circle.zoomBy(1.5, circle.frame().center());
        circle.settle();
        EXPECT_NEAR(circle.frame().width(), circle.frame().height(), 1e-9);
        const QRectF p = pixels(circle);
        EXPECT_NEAR(p.width(), p.height(), 1e-6);
        expectInside(circle);
    }
}

TEST(CropGeometry, CornersStayInsideTheBoundsAndThePhotoAndKeepTheMinimumSize) {
    CropGeometry g = landscape();
    g.zoomBy(2, {424, 324});  // the photo now reaches past the view on every side
    g.moveCornerTo(CropCorner::bottomRight, {5000, 5000});
    EXPECT_EQ(g.frame().right(), 848 - 24);
    EXPECT_EQ(g.frame().bottom(), 648 - 24);
    g.moveCornerTo(CropCorner::topLeft, {-100, -100});
    EXPECT_EQ(g.frame(), g.bounds());
    // Dragged past its opposite corner, the frame keeps its minimum size.
    g.moveCornerTo(CropCorner::topLeft, {2000, 2000});
    EXPECT_EQ(g.frame().size(), QSizeF(CropGeometry::kMinFrameSide, CropGeometry::kMinFrameSide));
    EXPECT_EQ(g.frame().bottomRight(), QPointF(824, 624));
    expectInside(g);

    // At zoom 1 the photo's own edges hold the frame, and the pixels it hands over are on the photo.
    CropGeometry fitted = landscape();
    fitted.setViewSize({848, 848});  // the photo is 600 high in a 800 high bounds
    fitted.moveCornerTo(CropCorner::bottomRight, {900, 900});
    expectInside(fitted);
    const QRectF p = pixels(fitted);
    EXPECT_LE(p.right(), 4000 + 1e-6);
    EXPECT_LE(p.bottom(), 3000 + 1e-6);
    const QRect area = cropArea(p, QSize(4000, 3000));
    EXPECT_GE(area.width(), 1);
    EXPECT_LE(area.right(), 3999);
    EXPECT_LE(area.bottom(), 2999);
}

TEST(CropGeometry, ZoomStaysBetweenOneAndSixAboutItsFocusAndPanningKeepsTheFrameCovered) {
    CropGeometry g = landscape();
    const QPointF focus(300, 200);
    const QPointF photoPoint = (focus - g.imageRect().topLeft()) / g.scale();
    g.zoomBy(2, focus);
    EXPECT_DOUBLE_EQ(g.zoom(), 2);
    // The photo's point under the focus stays under it.
    const QPointF after = g.imageRect().topLeft() + photoPoint * g.scale();
    EXPECT_NEAR(after.x(), focus.x(), 1e-9);
    EXPECT_NEAR(after.y(), focus.y(), 1e-9);
    g.zoomBy(100, focus);
    EXPECT_DOUBLE_EQ(g.zoom(), 6);
    g.zoomBy(0.001, focus);
    EXPECT_DOUBLE_EQ(g.zoom(), 1);
    EXPECT_EQ(g.imageRect(), QRectF(24, 24, 800, 600));

    g.zoomBy(3, {424, 324});
    g.panBy({10000, -10000});
    // The photo's left and bottom edges stop at the frame's.
    EXPECT_DOUBLE_EQ(g.imageRect().left(), g.frame().left());
    EXPECT_DOUBLE_EQ(g.imageRect().bottom(), g.frame().bottom());
    expectInside(g);
}

TEST(CropGeometry, ZoomingOutStopsWhereThePhotoStillCoversTheFrame) {
    CropGeometry g = landscape();
    g.setViewSize({848, 848});  // bounds 800 × 800; the photo 800 × 600 at zoom 1
    g.zoomBy(2, {424, 424});
    g.moveCornerTo(CropCorner::topLeft, {24, 24});
    g.moveCornerTo(CropCorner::bottomRight, {824, 824});  // a frame of 800 × 800 on a photo 1600 × 1200
    g.zoomBy(0.1, {424, 424});
    EXPECT_NEAR(g.zoom(), 800.0 / 600, 1e-9);
    expectInside(g);
}

TEST(CropGeometry, SettlingFillsTheBoundsWithTheSamePixels) {
    CropGeometry g = landscape();
    g.moveCornerTo(CropCorner::bottomRight, {224, 124});  // 200 × 100 in the top-left corner
    const QRectF before = pixels(g);
    g.settle();
    expectNear(g.frame(), {24, 124, 800, 400}, 1e-9);
    EXPECT_DOUBLE_EQ(g.zoom(), 4);
    expectNear(pixels(g), before, 1e-6);
    expectInside(g);
    // Never beyond six times.
    g.moveCornerTo(CropCorner::bottomRight, g.frame().topLeft() + QPointF(60, 60));
    g.settle();
    EXPECT_DOUBLE_EQ(g.zoom(), 6);
    expectInside(g);
}

TEST(CropGeometry, ANewViewSizeKeepsTheFramedPixels) {
    CropGeometry g = landscape();
    g.moveCornerTo(CropCorner::topLeft, {124, 74});
    g.zoomBy(2, {424, 324});
    const QRectF before = pixels(g);
    g.setViewSize({1328, 848});
    EXPECT_DOUBLE_EQ(g.zoom(), 1);
    expectNear(pixels(g), before, 1e-6);
    expectInside(g);
    // Also through a moment without room.
    g.setViewSize({1328, 0});
    EXPECT_FALSE(g.hasFrame());
    g.setViewSize({848, 648});
    expectNear(pixels(g), before, 1e-6);
}
