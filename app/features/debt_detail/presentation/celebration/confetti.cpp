/*
 * Draws a burst of confetti in which each frame follows from the pieces and a progress between 0
 * and 1. A seed scatters the pieces once, and confettiPose places each of them for a given moment.
 * On a hardware scene graph the pieces are painted upright into one sheet, and a frame only
 * rewrites the quads that move and turn its cells; the software backend paints a whole picture
 * through paint() instead. The setters mark the scatter or the sheet as stale, and the next frame
 * rebuilds it.
 */
#include "app/features/debt_detail/presentation/celebration/confetti.h"

#include "app/core/widgets/brand_art.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QSGTextureMaterial>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

// SplitMix64: a fixed step moves the state, and the shifts and multiplications mix it. Unsigned
// overflow wraps and is part of the method, so a seed gives the same sequence on every platform.
std::uint64_t ConfettiRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd: the
// result runs from 0 to just under 1.
double ConfettiRandom::unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

// A zero or negative n gives 0 without taking a number from the sequence, and avoids a division by
// zero.
int ConfettiRandom::below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }

QList<ConfettiPiece> ConfettiPiece::scatter(int count, std::uint64_t seed) {
    ConfettiRandom random(seed);
    QList<ConfettiPiece> out;
    out.reserve(std::max(0, count));
    for (int i = 0; i < count; ++i) {
        // Each piece takes six numbers in a fixed order, these five and one for the colour.
        // Changing the order or the number of draws changes the burst of every seed; raising the
        // count leaves the earlier pieces as they were.
        const double u1 = random.unit(), u2 = random.unit(), u3 = random.unit(), u4 = random.unit(), u5 = random.unit();
        ConfettiPiece p;
        p.x = u1;
        // Drift is a share of the width from -0.15 to 0.15 (u2 = 0.9 gives 0.12), fall a share of
        // the height from 0.7 to 1.2, spin -4 to 4 radians over the run, and size 5 to 10.
        p.drift = (u2 - 0.5) * 0.3;
        p.fall = u3 * 0.5 + 0.7;
        p.spin = (u4 - 0.5) * 8;
        p.size = u5 * 5 + 5;
        // Runs from 0 to 5 whatever the palette. The drawing code wraps it by the number of
        // colours: with four colours, index 5 takes colour 1.
        p.colorIndex = random.below(6);
        out.append(p);
    }
    return out;
}

ConfettiPose confettiPose(const ConfettiPiece& piece, double t, QSizeF canvas) {
    t = std::clamp(t, 0.0, 1.0);
    const double e = cubicBezier(0.25, 0.46, 0.45, 0.94, t);
    ConfettiPose pose;
    // Full until three quarters of the run, then a straight fade: t = 0.9 gives 1 - 0.15 / 0.25 =
    // 0.4.
    pose.opacity = t < 0.75 ? 1.0 : std::max(0.0, 1.0 - (t - 0.75) / 0.25);
    // Pieces start 20 above the top edge. On a canvas 600 high, a fall of 0.7 ends at 400 and one
    // of 1.2 at 700, below the bottom edge.
    pose.centre = QPointF((piece.x + piece.drift * e) * canvas.width(), piece.fall * canvas.height() * e - 20);
    pose.angle = piece.spin * e;
    // Does not depend on t or the canvas, which is why confettiSheet can ask for a pose with t = 0
    // and an empty size.
    pose.size = QSizeF(piece.size, piece.size * 0.55);
    return pose;
}

namespace {

constexpr double kCorner = 1.5;
constexpr int kMargin = 2;  // clear device pixels round a piece in its cell: its soft edge, then filtering
constexpr int kSheetWidth = 256;

// One piece upright, centred on the painter's origin.
void paintPiece(QPainter* painter, QSizeF size, const QColor& colour) {
    painter->setBrush(colour);
    painter->drawRoundedRect(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), kCorner,
                             kCorner);
}

}  // namespace

// Lays out all the cells first, because the image's height is known only after the last row, and
// then paints them. Without pieces, colours or a positive ratio the image stays null, and
// confettiQuadsInto makes no quads from it.
ConfettiSheet confettiSheet(const QList<ConfettiPiece>& pieces, const QList<QColor>& colors, qreal ratio) {
    ConfettiSheet sheet;
    if (colors.isEmpty() || pieces.isEmpty() || ratio <= 0) return sheet;
    // Rows of cells, left to right.
    sheet.cells.reserve(pieces.size());
    int x = 0, y = 0, rowHeight = 0;
    for (const ConfettiPiece& piece : pieces) {
        const ConfettiPose upright = confettiPose(piece, 0, QSizeF());
        // The cell is in device pixels: a piece of size 8 at ratio 2 needs 16 + 4 = 20 across and,
        // being 4.4 high, 9 + 4 = 13 down.
        const int w = int(std::ceil(upright.size.width() * ratio)) + 2 * kMargin;
        const int h = int(std::ceil(upright.size.height() * ratio)) + 2 * kMargin;
        // A cell that would pass the right edge opens a new row under the tallest cell of this
        // one: at x = 240 a cell 20 wide would end at 260, so it moves to x = 0.
        if (x + w > kSheetWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        sheet.cells.append(QRect(x, y, w, h));
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    sheet.image = QImage(kSheetWidth, y + rowHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.image.fill(Qt::transparent);
    QPainter painter(&sheet.image);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const ConfettiPose upright = confettiPose(pieces[i], 0, QSizeF());
        painter.save();
        // The piece sits at its cell's centre because the quads turn the cell about that point.
        painter.translate(QRectF(sheet.cells[i]).center());
        painter.scale(ratio, ratio);
        paintPiece(&painter, upright.size, colors[pieces[i].colorIndex % colors.size()]);
        painter.restore();
    }
    return sheet;
}

void confettiQuadsInto(ConfettiQuads& quads, const QList<ConfettiPiece>& pieces, double t, QSizeF canvas,
                       const ConfettiSheet& sheet, qreal ratio, const QRectF& sheetArea) {
    // Cleared before the checks, so an early return leaves nothing to draw rather than the last
    // frame. The comparison of sizes guards the lookup of a cell for each piece.
    quads.vertices.clear();
    quads.indices.clear();
    quads.opacity = 0;
    if (t <= 0 || t >= 1 || sheet.image.isNull() || sheet.cells.size() != pieces.size() || ratio <= 0) return;
    quads.vertices.reserve(pieces.size() * 4);
    quads.indices.reserve(pieces.size() * 6);
    // Texture units per sheet pixel. The texture may fill only part of a larger one: if sheetArea
    // starts at 0 and is 0.5 wide, pixel 128 of 256 lies at 0.25.
    const double du = sheetArea.width() / sheet.image.width(), dv = sheetArea.height() / sheet.image.height();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const ConfettiPose pose = confettiPose(pieces[i], t, canvas);
        quads.opacity = pose.opacity;  // the same for every piece
        const QRect cell = sheet.cells[i];
        // The whole cell, margin and all, at the piece's scale: the piece sits at its centre.
        const double hw = cell.width() / (2 * ratio), hh = cell.height() / (2 * ratio);
        const double c = std::cos(pose.angle), s = std::sin(pose.angle);
        const auto base = quint16(quads.vertices.size());
        const double u0 = sheetArea.x() + cell.x() * du, u1 = sheetArea.x() + (cell.x() + cell.width()) * du;
        const double v0 = sheetArea.y() + cell.y() * dv, v1 = sheetArea.y() + (cell.y() + cell.height()) * dv;
        const double corners[4][4] = {{-hw, -hh, u0, v0}, {hw, -hh, u1, v0}, {hw, hh, u1, v1}, {-hw, hh, u0, v1}};
        for (const auto& k : corners)
            quads.vertices.append({float(pose.centre.x() + k[0] * c - k[1] * s),
                                   float(pose.centre.y() + k[0] * s + k[1] * c), float(k[2]), float(k[3])});
        // Two triangles share the diagonal from the first corner to the third; the second piece,
        // with base 4, gives 4, 5, 6 and 4, 6, 7.
        quads.indices.append({base, quint16(base + 1), quint16(base + 2), base, quint16(base + 2), quint16(base + 3)});
    }
}

namespace {

// The hardware scene graph's burst: the painted sheet as a texture, the pieces' quads over it, and the run's fade.
class ConfettiNode : public QSGOpacityNode {
public:
    ConfettiNode() {
        auto* quads =
            new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0, 0, QSGGeometry::UnsignedShortType);
        quads->setDrawingMode(QSGGeometry::DrawTriangles);
        // Stream, because vertices and indices are written again on each frame of the run.
        quads->setVertexDataPattern(QSGGeometry::StreamPattern);
        quads->setIndexDataPattern(QSGGeometry::StreamPattern);
        pieces.setGeometry(quads);
        pieces.setFlag(QSGNode::OwnsGeometry);
        material.setFiltering(QSGTexture::Linear);
        material.setMipmapFiltering(QSGTexture::None);
        material.setHorizontalWrapMode(QSGTexture::ClampToEdge);
        material.setVerticalWrapMode(QSGTexture::ClampToEdge);
        pieces.setMaterial(&material);
        appendChildNode(&pieces);
        // pieces is a member and not a heap node, so the parent must not delete it. The destructor
        // takes it out of the child list before the members go.
        pieces.setFlag(QSGNode::OwnedByParent, false);
    }
    ~ConfettiNode() override { removeChildNode(&pieces); }

    QSGGeometryNode pieces;
    QSGTextureMaterial material;
    std::unique_ptr<QSGTexture> texture;
    ConfettiSheet sheet;
    qreal ratio = 0;
};

}  // namespace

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

// The colours are painted into the sheet, so it has to be made again; the scattered pieces hold
// only indices and stay.
void ConfettiPainter::setColors(const QList<QColor>& colors) {
    if (colors == colors_) return;
    colors_ = colors;
    sheetStale_ = true;
    emit colorsChanged();
    update();
}

// A new count changes the pieces and with them the cells, so scatter and sheet both go stale; the
// same holds for a new seed.
void ConfettiPainter::setCount(int count) {
    if (count == count_) return;
    count_ = count;
    scattered_ = false;
    sheetStale_ = true;
    emit piecesChanged();
    update();
}

void ConfettiPainter::setSeed(int seed) {
    if (seed == seed_) return;
    seed_ = seed;
    scattered_ = false;
    sheetStale_ = true;
    emit piecesChanged();
    update();
}

// Positions are shares of the item's size, so a resize needs a new frame, while a mere move does
// not. The sheet does not depend on the size.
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
        // The fade multiplies the colour's own alpha: 0.8 at a pose opacity of 0.5 is drawn at
        // 0.4.
        colour.setAlphaF(colour.alphaF() * pose.opacity);
        painter->save();
        painter->translate(pose.centre);
        // The pose's angle is in radians, but QPainter turns by degrees.
        painter->rotate(pose.angle * 180.0 / M_PI);
        paintPiece(painter, pose.size, colour);
        painter->restore();
    }
}

// Qt calls this on the render thread while the GUI thread is blocked, so the item's members can be
// read, and pieces() filled, without a lock.
QSGNode* ConfettiPainter::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!drawing() || !window()) {
        delete old;
        return nullptr;
    }
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        auto* node = static_cast<QSGImageNode*>(old);
        if (!node) node = window()->createImageNode();
        const qreal ratio = window()->effectiveDevicePixelRatio();
        // Sized in device pixels, 200 by 100 for an item of 100 by 50 at ratio 2. The ratio set on
        // the picture lets paint() go on working in item units.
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
    auto* node = static_cast<ConfettiNode*>(old);
    if (!node) node = new ConfettiNode;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    // Cells are measured in device pixels, so a window moved to another ratio needs a new sheet. A
    // new node has no texture yet and gets one here even when sheetStale_ is false.
    if (sheetStale_ || !node->texture || node->ratio != ratio) {
        node->sheet = confettiSheet(pieces(), colors_, ratio);
        node->ratio = ratio;
        node->texture.reset(node->sheet.image.isNull() ? nullptr : window()->createTextureFromImage(node->sheet.image));
        // The material does not own its texture, and the reset above has just freed the old one,
        // so it must be given the new pointer before anything is drawn.
        node->material.setTexture(node->texture.get());
        node->pieces.markDirty(QSGNode::DirtyMaterial);
        sheetStale_ = false;
    }
    const QRectF area = node->texture ? node->texture->normalizedTextureSubRect() : QRectF(0, 0, 1, 1);
    confettiQuadsInto(quads_, pieces(), progress_, QSizeF(width(), height()), node->sheet, ratio, area);
    QSGGeometry* geometry = node->pieces.geometry();
    // The counts stay the same through the run, so the node's buffers are reused frame after frame.
    if (geometry->vertexCount() != quads_.vertices.size() || geometry->indexCount() != quads_.indices.size())
        geometry->allocate(int(quads_.vertices.size()), int(quads_.indices.size()));
    // The copy needs Vertex to match Qt's point: position, then texture coordinates, as floats.
    // The assertion compares only the size; the order of the fields has to be kept by hand.
    static_assert(sizeof(ConfettiQuads::Vertex) == sizeof(QSGGeometry::TexturedPoint2D));
    std::memcpy(geometry->vertexData(), quads_.vertices.constData(),
                quads_.vertices.size() * sizeof(ConfettiQuads::Vertex));
    std::memcpy(geometry->indexData(), quads_.indices.constData(), quads_.indices.size() * sizeof(quint16));
    // The buffers were changed in place, and the scene graph uploads them again only when told so.
    node->pieces.markDirty(QSGNode::DirtyGeometry);
    // All pieces fade alike, so one opacity on the parent node does for them all and the sheet's
    // colours stay as painted.
    node->setOpacity(quads_.opacity);
    return node;
}
