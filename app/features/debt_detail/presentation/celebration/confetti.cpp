#include "app/features/debt_detail/presentation/celebration/confetti.h"

#include "app/core/widgets/brand_art.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>
#include <algorithm>
#include <cmath>
#include <cstring>

std::uint64_t ConfettiRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double ConfettiRandom::unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

int ConfettiRandom::below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }

QList<ConfettiPiece> ConfettiPiece::scatter(int count, std::uint64_t seed) {
    ConfettiRandom random(seed);
    QList<ConfettiPiece> out;
    out.reserve(std::max(0, count));
    for (int i = 0; i < count; ++i) {
        const double u1 = random.unit(), u2 = random.unit(), u3 = random.unit(), u4 = random.unit(),
                     u5 = random.unit();
        ConfettiPiece p;
        p.x = u1;
        p.drift = (u2 - 0.5) * 0.3;
        p.fall = u3 * 0.5 + 0.7;
        p.spin = (u4 - 0.5) * 8;
        p.size = u5 * 5 + 5;
        p.colorIndex = random.below(6);
        out.append(p);
    }
    return out;
}

ConfettiPose confettiPose(const ConfettiPiece& piece, double t, QSizeF canvas) {
    t = std::clamp(t, 0.0, 1.0);
    const double e = cubicBezier(0.25, 0.46, 0.45, 0.94, t);
    ConfettiPose pose;
    pose.opacity = t < 0.75 ? 1.0 : std::max(0.0, 1.0 - (t - 0.75) / 0.25);
    pose.centre = QPointF((piece.x + piece.drift * e) * canvas.width(), piece.fall * canvas.height() * e - 20);
    pose.angle = piece.spin * e;
    pose.size = QSizeF(piece.size, piece.size * 0.55);
    return pose;
}

namespace {

constexpr double kCorner = 1.5;
constexpr double kFeather = 0.5;  // half the soft edge, in logical pixels
constexpr int kArcSteps = 3;      // segments per rounded corner
constexpr int kRim = 4 * (kArcSteps + 1);

}  // namespace

ConfettiMesh confettiMesh(const QList<ConfettiPiece>& pieces, double t, QSizeF canvas, const QList<QColor>& colors) {
    ConfettiMesh mesh;
    confettiMeshInto(mesh, pieces, t, canvas, colors);
    return mesh;
}

void confettiMeshInto(ConfettiMesh& mesh, const QList<ConfettiPiece>& pieces, double t, QSizeF canvas,
                      const QList<QColor>& colors) {
    mesh.vertices.clear();
    mesh.indices.clear();
    if (t <= 0 || t >= 1 || colors.isEmpty() || pieces.isEmpty()) return;
    mesh.vertices.reserve(pieces.size() * (1 + 2 * kRim));
    mesh.indices.reserve(pieces.size() * 9 * kRim);
    // The corner directions are the same for every piece.
    double cosA[kArcSteps + 1], sinA[kArcSteps + 1];
    for (int i = 0; i <= kArcSteps; ++i) {
        const double a = (M_PI / 2) * i / kArcSteps;
        cosA[i] = std::cos(a);
        sinA[i] = std::sin(a);
    }
    // Corner centres' signs, going round: bottom right, bottom left, top left, top right (y down).
    const int sx[4] = {1, -1, -1, 1}, sy[4] = {1, 1, -1, -1};
    for (const ConfettiPiece& piece : pieces) {
        const ConfettiPose pose = confettiPose(piece, t, canvas);
        const QColor colour = colors[piece.colorIndex % colors.size()];
        const double alpha = colour.alphaF() * pose.opacity;
        if (alpha <= 0) continue;
        const auto channel = [alpha](double c) { return static_cast<unsigned char>(std::lround(c * alpha * 255)); };
        const ConfettiMesh::Vertex solid{0, 0, channel(colour.redF()), channel(colour.greenF()), channel(colour.blueF()),
                                         static_cast<unsigned char>(std::lround(alpha * 255))};
        const double c = std::cos(pose.angle), s = std::sin(pose.angle);
        const double hw = pose.size.width() / 2, hh = pose.size.height() / 2;
        const double radius = std::min({kCorner, hw, hh});
        const auto place = [&](double x, double y, const ConfettiMesh::Vertex& look) {
            ConfettiMesh::Vertex v = look;
            v.x = float(pose.centre.x() + x * c - y * s);
            v.y = float(pose.centre.y() + x * s + y * c);
            mesh.vertices.append(v);
        };
        const auto base = quint16(mesh.vertices.size());
        place(0, 0, solid);
        // The rim twice: half a pixel inside at full colour, half a pixel outside transparent.
        for (const double grow : {-kFeather, kFeather}) {
            const ConfettiMesh::Vertex look = grow < 0 ? solid : ConfettiMesh::Vertex{0, 0, 0, 0, 0, 0};
            const double r = std::max(0.0, radius + grow);
            for (int corner = 0; corner < 4; ++corner) {
                const double cx = sx[corner] * (hw - radius), cy = sy[corner] * (hh - radius);
                for (int i = 0; i <= kArcSteps; ++i) {
                    // Each corner turns a quarter further, starting from the bottom right's right edge.
                    const double a = corner * (M_PI / 2);
                    const double dx = cosA[i] * std::cos(a) - sinA[i] * std::sin(a);
                    const double dy = cosA[i] * std::sin(a) + sinA[i] * std::cos(a);
                    place(cx + r * dx, cy + r * dy, look);
                }
            }
        }
        for (int i = 0; i < kRim; ++i) {
            const auto inner = quint16(base + 1 + i), innerNext = quint16(base + 1 + (i + 1) % kRim);
            const auto outer = quint16(inner + kRim), outerNext = quint16(innerNext + kRim);
            mesh.indices.append({base, inner, innerNext, inner, outer, outerNext, inner, outerNext, innerNext});
        }
    }
}

ConfettiPainter::ConfettiPainter(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void ConfettiPainter::setProgress(double t) {
    if (t == progress_) return;
    progress_ = t;
    emit progressChanged();
    update();
}

void ConfettiPainter::setColors(const QList<QColor>& colors) {
    if (colors == colors_) return;
    colors_ = colors;
    emit colorsChanged();
    update();
}

void ConfettiPainter::setCount(int count) {
    if (count == count_) return;
    count_ = count;
    scattered_ = false;
    emit piecesChanged();
    update();
}

void ConfettiPainter::setSeed(int seed) {
    if (seed == seed_) return;
    seed_ = seed;
    scattered_ = false;
    emit piecesChanged();
    update();
}

void ConfettiPainter::geometryChange(const QRectF& now, const QRectF& before) {
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size()) update();
}

const QList<ConfettiPiece>& ConfettiPainter::pieces() {
    // Made once and reused on every frame.
    if (!scattered_) {
        pieces_ = ConfettiPiece::scatter(count_, std::uint64_t(seed_));
        scattered_ = true;
    }
    return pieces_;
}

bool ConfettiPainter::drawing() const {
    // Nothing once the run is over (and nothing before it starts).
    return progress_ > 0 && progress_ < 1 && !colors_.isEmpty() && width() > 0 && height() > 0;
}

void ConfettiPainter::paint(QPainter* painter) {
    if (!drawing()) return;
    const QSizeF canvas(width(), height());
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing);
    for (const ConfettiPiece& piece : pieces()) {
        const ConfettiPose pose = confettiPose(piece, progress_, canvas);
        QColor colour = colors_[piece.colorIndex % colors_.size()];
        colour.setAlphaF(colour.alphaF() * pose.opacity);
        painter->save();
        painter->translate(pose.centre);
        painter->rotate(pose.angle * 180.0 / M_PI);
        painter->setBrush(colour);
        painter->drawRoundedRect(QRectF(-pose.size.width() / 2, -pose.size.height() / 2, pose.size.width(),
                                        pose.size.height()),
                                 kCorner, kCorner);
        painter->restore();
    }
}

QSGNode* ConfettiPainter::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!drawing() || !window()) {
        delete old;
        return nullptr;
    }
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        auto* node = static_cast<QSGImageNode*>(old);
        if (!node) node = window()->createImageNode();
        const qreal ratio = window()->effectiveDevicePixelRatio();
        QImage picture((QSizeF(width(), height()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        paint(&p);
        p.end();
        // The node owns its picture; the one it replaces goes here, whichever way the backend would treat it.
        QSGTexture* before = node->texture();
        node->setOwnsTexture(false);
        node->setTexture(window()->createTextureFromImage(picture));
        node->setOwnsTexture(true);
        delete before;
        node->setRect(boundingRect());
        return node;
    }
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                                         QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        geometry->setVertexDataPattern(QSGGeometry::StreamPattern);
        geometry->setIndexDataPattern(QSGGeometry::StreamPattern);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    confettiMeshInto(mesh_, pieces(), progress_, QSizeF(width(), height()), colors_);
    const ConfettiMesh& mesh = mesh_;
    QSGGeometry* geometry = node->geometry();
    // The counts stay the same through the run, so the node's buffers are reused frame after frame.
    if (geometry->vertexCount() != mesh.vertices.size() || geometry->indexCount() != mesh.indices.size())
        geometry->allocate(int(mesh.vertices.size()), int(mesh.indices.size()));
    static_assert(sizeof(ConfettiMesh::Vertex) == sizeof(QSGGeometry::ColoredPoint2D));
    std::memcpy(geometry->vertexData(), mesh.vertices.constData(), mesh.vertices.size() * sizeof(ConfettiMesh::Vertex));
    std::memcpy(geometry->indexData(), mesh.indices.constData(), mesh.indices.size() * sizeof(quint16));
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
