#pragma once
// The cleared-debt confetti: 70 pieces scattered once from a fixed seed by our own generator (library
// distributions differ between platforms, so the burst would not be the same everywhere), posed at each progress
// of one 1.4 s run, and drawn as small rounded rectangles.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

class QPainter;

struct ConfettiPiece {
    double x = 0;      // start across the width, 0..1
    double drift = 0;  // sideways travel, -0.15..0.15 of the width
    double fall = 0;   // distance fallen, 0.7..1.2 of the height
    double spin = 0;   // rotation, -4..4 radians
    double size = 0;   // width in logical pixels, 5..10; the height is 0.55 of it
    int colorIndex = 0;

    // Per piece: five uniform doubles from 53 bits each, then one integer in 0..5.
    static QList<ConfettiPiece> scatter(int count, std::uint64_t seed);
    bool operator==(const ConfettiPiece&) const = default;
};

// splitmix64: small, and the same on every platform.
class ConfettiRandom {
public:
    explicit ConfettiRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, 1) from the top 53 bits.
    double unit();
    // Uniform in 0..n-1.
    int below(int n);

private:
    std::uint64_t state_;
};

struct ConfettiPose {
    QPointF centre;
    double angle = 0;  // radians
    QSizeF size;
    double opacity = 1;
};

// Where a piece is at progress t (0..1) on a canvas of the size: eased fall from 20 above the top, fading out over
// the last quarter.
ConfettiPose confettiPose(const ConfettiPiece& piece, double t, QSizeF canvas);

// Every piece painted once, upright and in its colour, each into its own cell of one small picture (device
// pixels at `ratio`, with a clear margin for the soft edge and for filtering when turned); empty without colours.
struct ConfettiSheet {
    QImage image;
    QList<QRect> cells;  // one a piece, in the pieces' order
};
ConfettiSheet confettiSheet(const QList<ConfettiPiece>& pieces, const QList<QColor>& colors, qreal ratio);

// The burst at progress t as the scene graph's texture material takes it: each piece its cell of the sheet as a
// quad turned to its pose around its centre, at its size; all pieces share the run's opacity. Empty before the run
// and once it is over.
struct ConfettiQuads {
    struct Vertex {
        float x, y, u, v;
    };
    QList<Vertex> vertices;
    QList<quint16> indices;  // two triangles a piece
    double opacity = 1;
};
// `sheetArea`: where the sheet lies in its texture's coordinates (the whole of 0..1 unless it sits in an atlas).
void confettiQuadsInto(ConfettiQuads& quads, const QList<ConfettiPiece>& pieces, double t, QSizeF canvas,
                       const ConfettiSheet& sheet, qreal ratio, const QRectF& sheetArea = QRectF(0, 0, 1, 1));

// Draws the burst at its progress. On the hardware scene graph the pieces are painted once into a small sheet and
// each frame only moves 70 textured quads (two triangles a piece, drawn as any picture is, so the burst brings no
// pipeline of its own); the software renderer, which has no custom geometry, gets the same pieces painted into a
// window-sized picture.
class ConfettiPainter : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged FINAL)
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY piecesChanged FINAL)
    Q_PROPERTY(int seed READ seed WRITE setSeed NOTIFY piecesChanged FINAL)
public:
    explicit ConfettiPainter(QQuickItem* parent = nullptr);

    double progress() const { return progress_; }
    // Redraws only for a new progress.
    void setProgress(double t);
    QList<QColor> colors() const { return colors_; }
    void setColors(const QList<QColor>& colors);
    int count() const { return count_; }
    void setCount(int count);
    int seed() const { return seed_; }
    void setSeed(int seed);
    const QList<ConfettiPiece>& pieces();

    // The pieces with a painter, on a canvas of the item's size.
    void paint(QPainter* painter);

signals:
    void progressChanged();
    void colorsChanged();
    void piecesChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;

private:
    bool drawing() const;

    double progress_ = 0;
    QList<QColor> colors_;
    int count_ = 70;
    int seed_ = 7;
    bool scattered_ = false;
    QList<ConfettiPiece> pieces_;
    bool sheetStale_ = true;  // pieces or colours changed since the sheet was painted
    ConfettiQuads quads_;     // the last frame's, reused
};
