// The cleared-debt celebration: its sentence by debt type, the confetti pieces (the same every time, every value in
// its range), where a piece is at a point of the run, and the shapes drawn for it.
#include "app/features/debt_detail/presentation/celebration/celebration.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/presentation/celebration/confetti.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

TEST(Celebration, AnOpenAccountIsClosedAndALoanIsPaidOff) {
    Debt d;
    d.title = QStringLiteral("Rent");
    d.otherParty.name = QStringLiteral("Aram");
    const QString title = isolate(QStringLiteral("Rent")), name = isolate(QStringLiteral("Aram"));
    for (DebtType type : {DebtType::oneTime, DebtType::installment}) {
        d.type = type;
        EXPECT_EQ(celebrationBody(d, en()), en().frameTexts().celebrateBody(title, name));
    }
    d.type = DebtType::open;
    EXPECT_EQ(celebrationBody(d, en()), en().frameTexts().celebrateBodyClosed(title, name));
}

TEST(Confetti, PiecesAreTheSameEveryTimeAndInTheirRanges) {
    const QList<ConfettiPiece> pieces = ConfettiPiece::scatter(70, 7);
    ASSERT_EQ(pieces.size(), 70);
    EXPECT_EQ(pieces, ConfettiPiece::scatter(70, 7));
    EXPECT_NE(pieces, ConfettiPiece::scatter(70, 8));
    QSet<int> colours;
    for (const ConfettiPiece& p : pieces) {
        EXPECT_GE(p.x, 0.0);
        EXPECT_LT(p.x, 1.0);
        EXPECT_GE(p.drift, -0.15);
        EXPECT_LT(p.drift, 0.15);
        EXPECT_GE(p.fall, 0.7);
        EXPECT_LT(p.fall, 1.2);
        EXPECT_GE(p.spin, -4.0);
        EXPECT_LT(p.spin, 4.0);
        EXPECT_GE(p.size, 5.0);
        EXPECT_LT(p.size, 10.0);
        EXPECT_GE(p.colorIndex, 0);
        EXPECT_LE(p.colorIndex, 5);
        colours.insert(p.colorIndex);
    }
    EXPECT_EQ(colours.size(), 6);
    // splitmix64's published first output for seed 0: the generator is ours, not a platform's.
    EXPECT_EQ(ConfettiRandom(0).next(), 0xE220A8397B1DCDAFull);
}

TEST(Confetti, APieceFallsFromAboveFadesInTheLastQuarterAndTurns) {
    const ConfettiPiece p{.x = 0.5, .drift = 0.1, .fall = 1.0, .spin = 2.0, .size = 8.0};
    const QSizeF canvas(400, 800);
    const ConfettiPose start = confettiPose(p, 0, canvas);
    EXPECT_DOUBLE_EQ(start.centre.x(), 200);
    EXPECT_DOUBLE_EQ(start.centre.y(), -20);
    EXPECT_DOUBLE_EQ(start.angle, 0);
    EXPECT_DOUBLE_EQ(start.opacity, 1);
    EXPECT_DOUBLE_EQ(start.size.width(), 8);
    EXPECT_DOUBLE_EQ(start.size.height(), 8 * 0.55);
    const ConfettiPose end = confettiPose(p, 1, canvas);
    EXPECT_NEAR(end.centre.x(), (0.5 + 0.1) * 400, 1e-9);
    EXPECT_NEAR(end.centre.y(), 800 - 20, 1e-9);
    EXPECT_NEAR(end.angle, 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(end.opacity, 0);
    EXPECT_DOUBLE_EQ(confettiPose(p, 0.75, canvas).opacity, 1);
    EXPECT_NEAR(confettiPose(p, 0.875, canvas).opacity, 0.5, 1e-9);
    // Eased: more than half the fall at half the time.
    EXPECT_GT(confettiPose(p, 0.5, canvas).centre.y() + 20, 400);
}

TEST(Confetti, ThePainterDrawsNothingOnceTheRunIsOverAndRepaintsOnlyForANewProgress) {
    ConfettiPainter painter;
    painter.setSize(QSizeF(200, 300));
    painter.setColors({Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta});
    const auto drawn = [&](double t) {
        painter.setProgress(t);
        QImage image(200, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paint(&p);
        p.end();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0) return true;
        return false;
    };
    EXPECT_TRUE(drawn(0.3));
    EXPECT_FALSE(drawn(1.0));
    QSignalSpy changes(&painter, &ConfettiPainter::progressChanged);
    painter.setProgress(1.0);
    EXPECT_EQ(changes.count(), 0);
}

// The sheet the scene graph draws the pieces from: every piece once, upright, in its colour, in a cell of its own
// with a clear margin (the soft edge, then filtering when it turns), at the window's pixel ratio.
TEST(Confetti, TheSheetHoldsEachPieceInItsColourInACellOfItsOwn) {
    const QList<ConfettiPiece> pieces = ConfettiPiece::scatter(70, 7);
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    EXPECT_TRUE(confettiSheet(pieces, {}, 1).image.isNull());
    for (const qreal ratio : {1.0, 2.0}) {
        const ConfettiSheet sheet = confettiSheet(pieces, colours, ratio);
        ASSERT_FALSE(sheet.image.isNull()) << ratio;
        ASSERT_EQ(sheet.cells.size(), pieces.size());
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QRect cell = sheet.cells[i];
            EXPECT_TRUE(sheet.image.rect().contains(cell)) << i;
            for (qsizetype j = 0; j < i; ++j) EXPECT_FALSE(cell.intersects(sheet.cells[j])) << i << " " << j;
            // The piece's size in device pixels, and a clear margin all round.
            EXPECT_NEAR(cell.width() - 4, pieces[i].size * ratio, 1.0) << i;
            EXPECT_NEAR(cell.height() - 4, pieces[i].size * 0.55 * ratio, 1.0) << i;
            const QColor centre = sheet.image.pixelColor(cell.center());
            EXPECT_EQ(centre, colours[pieces[i].colorIndex]) << i << " at " << ratio;
            for (const QPoint corner : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()})
                EXPECT_EQ(qAlpha(sheet.image.pixel(corner)), 0) << i;
            // The rounded corner: the piece's own corner pixel is only partly covered.
            EXPECT_LT(qAlpha(sheet.image.pixel(cell.topLeft() + QPoint(2, 2))), 255) << i;
        }
    }
}

// Each frame the pieces are quads over their cells, turned to their pose round its centre at the piece's size, all at
// the run's opacity; nothing before or after the run.
TEST(Confetti, EachFrameIsAQuadAPieceTurnedToItsPoseOverItsCell) {
    const ConfettiPiece p{.x = 0.5, .drift = 0.05, .fall = 1.0, .spin = 0.9, .size = 10.0};
    const QSizeF canvas(400, 800);
    const qreal ratio = 2;
    const ConfettiSheet sheet = confettiSheet({p, p}, {QColor(255, 0, 0)}, ratio);
    const QRectF area(0.25, 0.5, 0.5, 0.25);  // the sheet as part of a bigger texture
    ConfettiQuads quads;
    for (const double t : {0.0, 1.0}) {
        confettiQuadsInto(quads, {p, p}, t, canvas, sheet, ratio, area);
        EXPECT_TRUE(quads.vertices.isEmpty()) << t;
    }
    confettiQuadsInto(quads, {p, p}, 0.5, canvas, ConfettiSheet(), ratio, area);
    EXPECT_TRUE(quads.vertices.isEmpty());

    const double t = 0.875;  // half faded
    confettiQuadsInto(quads, {p, p}, t, canvas, sheet, ratio, area);
    ASSERT_EQ(quads.vertices.size(), 8);
    ASSERT_EQ(quads.indices.size(), 12);
    EXPECT_NEAR(quads.opacity, 0.5, 1e-9);
    const ConfettiPose pose = confettiPose(p, t, canvas);
    const QRect cell = sheet.cells[1];
    const double ax = std::cos(pose.angle), ay = std::sin(pose.angle);
    const QList<quint16> second(quads.indices.begin() + 6, quads.indices.end());
    EXPECT_EQ(second, (QList<quint16>{4, 5, 6, 4, 6, 7}));
    for (int k = 4; k < 8; ++k) {
        const ConfettiQuads::Vertex v = quads.vertices[k];
        // Along and across the piece's own axes: the cell's half sides at the piece's scale.
        const double dx = v.x - pose.centre.x(), dy = v.y - pose.centre.y();
        EXPECT_NEAR(std::abs(dx * ax + dy * ay), cell.width() / (2 * ratio), 1e-3) << k;
        EXPECT_NEAR(std::abs(-dx * ay + dy * ax), cell.height() / (2 * ratio), 1e-3) << k;
        // Its corner of the cell, in the texture's coordinates.
        const double u = (v.u - area.x()) / area.width() * sheet.image.width();
        const double w = (v.v - area.y()) / area.height() * sheet.image.height();
        EXPECT_NEAR(u, (k == 4 || k == 7) ? cell.left() : cell.left() + cell.width(), 1e-3) << k;
        EXPECT_NEAR(w, k < 6 ? cell.top() : cell.top() + cell.height(), 1e-3) << k;
    }
}

}  // namespace
