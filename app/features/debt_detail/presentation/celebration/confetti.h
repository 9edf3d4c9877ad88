#pragma once
// The cleared-debt confetti: 70 pieces scattered once from a fixed seed by our own generator (library
// distributions differ between platforms, so the burst would not be the same everywhere), posed at each progress
// of one 1.4 s run, and painted as small rounded rectangles.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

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

class ConfettiPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged FINAL)
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY piecesChanged FINAL)
    Q_PROPERTY(int seed READ seed WRITE setSeed NOTIFY piecesChanged FINAL)
public:
    explicit ConfettiPainter(QQuickItem* parent = nullptr);

    double progress() const { return progress_; }
    // Repaints only for a new progress.
    void setProgress(double t);
    QList<QColor> colors() const { return colors_; }
    void setColors(const QList<QColor>& colors);
    int count() const { return count_; }
    void setCount(int count);
    int seed() const { return seed_; }
    void setSeed(int seed);
    const QList<ConfettiPiece>& pieces();
    int repaints() const { return repaints_; }

    void paint(QPainter* painter) override;

signals:
    void progressChanged();
    void colorsChanged();
    void piecesChanged();

private:
    double progress_ = 0;
    QList<QColor> colors_;
    int count_ = 70;
    int seed_ = 7;
    bool scattered_ = false;
    QList<ConfettiPiece> pieces_;
    int repaints_ = 0;
};
