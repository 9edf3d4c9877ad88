/*
 * Turns a text into a module matrix with libqrencode and paints it as filled rectangles. A new
 * payload or level rebuilds the matrix through encode(), while the quiet zone and the colours only
 * announce the change and ask for a repaint, because the modules stay the same. paint() works from
 * the stored matrix; without one it draws nothing, not even the light background.
 */
#include "qr_code.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>
#include <memory>
#include <qrencode.h>

std::optional<QrMatrix> encodeQr(const QByteArray& utf8, QrLevel level) {
    if (utf8.isEmpty()) return std::nullopt;
    // The unique_ptr returns the library's allocation through QRcode_free on each way out. Version
    // 0 lets libqrencode choose the smallest version that fits the data.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char*>(utf8.constData()), 0,
                          level == QrLevel::L ? QR_ECLEVEL_L : QR_ECLEVEL_M),
        QRcode_free);
    if (!code || code->width <= 0) return std::nullopt;
    QrMatrix m;
    m.size = code->width;
    m.dark.resize(m.size * m.size);
    // Only the lowest bit of a module's byte means dark; the others carry libqrencode's own flags.
    for (int i = 0; i < m.size * m.size; ++i) m.dark[i] = (code->data[i] & 1) != 0;
    return m;
}

namespace {
bool inFinder(int x, int y, int size) {
    // Half-open range of seven modules: with a size of 21 the finders span 0 to 6 and 14 to 20.
    const auto in = [](int v, int start) { return v >= start && v < start + 7; };
    return (in(x, 0) && in(y, 0)) || (in(x, size - 7) && in(y, 0)) || (in(x, 0) && in(y, size - 7));
}
}  // namespace

QrCode::QrCode(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(false); }

void QrCode::setPayload(const QString& v) {
    if (v == payload_) return;
    payload_ = v;
    encode();
}
void QrCode::setLevel(Level v) {
    if (v == level_) return;
    level_ = v;
    encode();
}
void QrCode::setQuietZone(int v) {
    // Clamped before the comparison, so a negative value on a zero zone is no change.
    v = qMax(0, v);
    if (v == quietZone_) return;
    quietZone_ = v;
    emit changed();
    update();
}
void QrCode::setLight(const QColor& v) {
    if (v == light_) return;
    light_ = v;
    emit changed();
    update();
}
void QrCode::setDark(const QColor& v) {
    if (v == dark_) return;
    dark_ = v;
    emit changed();
    update();
}
void QrCode::setFinder(const QColor& v) {
    if (v == finder_) return;
    finder_ = v;
    emit changed();
    update();
}

void QrCode::encode() {
    matrix_ = encodeQr(payload_.toUtf8(), level_ == L ? QrLevel::L : QrLevel::M);
    emit changed();
    update();
}

void QrCode::paint(QPainter* painter) {
    if (!matrix_) return;
    // A 21-module code with a zone of 4 is laid out over 29.
    const int modules = matrix_->size + 2 * quietZone_;
    const qreal side = qMin(width(), height());
    if (side <= 0) return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const qreal unit = side / modules;
    // Module edges on device pixels, so neighbours never leave a seam.
    const auto edge = [&](int i) { return std::round((i * unit) * dpr) / dpr; };
    painter->setPen(Qt::NoPen);
    painter->fillRect(QRectF(0, 0, edge(modules), edge(modules)), light_);
    const QColor finderColour = finder();
    for (int y = 0; y < matrix_->size; ++y) {
        for (int x = 0; x < matrix_->size; ++x) {
            if (!matrix_->at(x, y)) continue;
            const int mx = x + quietZone_, my = y + quietZone_;
            const QRectF r(QPointF(edge(mx), edge(my)), QPointF(edge(mx + 1), edge(my + 1)));
            painter->fillRect(r, inFinder(x, y, matrix_->size) ? finderColour : dark_);
        }
    }
}
