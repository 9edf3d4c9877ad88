// The cleared-debt celebration: its sentence by debt type, the confetti pieces (the same every time, every value in
// its range), where a piece is at a point of the run, and the shapes drawn for it.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/presentation/celebration/celebration.h"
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
        EXPECT_EQ(celebrationBody(d, en()), en().celebrateBody(title, name));
    }
    d.type = DebtType::open;
    EXPECT_EQ(celebrationBody(d, en()), en().celebrateBodyClosed(title, name));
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
    ConfettiPiece p;
    p.x = 0.5;
    p.drift = 0.1;
    p.fall = 1.0;
    p.spin = 2.0;
    p.size = 8.0;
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

// One piece as the scene graph gets it: a rounded rectangle turned to its pose's angle, solid half a pixel inside its
// edge and clear half a pixel outside, in premultiplied colour at the run's opacity; nothing outside the run.
TEST(Confetti, TheMeshIsEachPieceTurnedToItsPoseSoftEdgedAndPremultiplied) {
    ConfettiPiece p;
    p.x = 0.5;
    p.drift = 0.05;
    p.fall = 1.0;
    p.spin = 0.9;
    p.size = 10.0;
    const QSizeF canvas(400, 800);
    const QList<QColor> red{QColor(255, 0, 0)};
    for (const double t : {0.0, 1.0}) EXPECT_TRUE(confettiMesh({p}, t, canvas, red).vertices.isEmpty()) << t;
    EXPECT_TRUE(confettiMesh({p}, 0.5, canvas, {}).vertices.isEmpty());

    const double t = 0.875;  // half faded
    const ConfettiPose pose = confettiPose(p, t, canvas);
    const ConfettiMesh mesh = confettiMesh({p}, t, canvas, red);
    ASSERT_FALSE(mesh.vertices.isEmpty());
    ASSERT_EQ(mesh.indices.size() % 3, 0);
    for (const quint16 i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
    // Extents along the piece's own axes: solid to half a pixel inside its edges, clear to half a pixel outside.
    const double ax = std::cos(pose.angle), ay = std::sin(pose.angle);
    double solidAlong = 0, solidAcross = 0, clearAlong = 0, clearAcross = 0;
    for (const ConfettiMesh::Vertex& v : mesh.vertices) {
        const double dx = v.x - pose.centre.x(), dy = v.y - pose.centre.y();
        const double along = std::abs(dx * ax + dy * ay), across = std::abs(-dx * ay + dy * ax);
        if (v.a == 0) {
            EXPECT_EQ(v.r, 0);
            clearAlong = std::max(clearAlong, along);
            clearAcross = std::max(clearAcross, across);
        } else {
            EXPECT_EQ(v.a, 128);
            EXPECT_EQ(v.r, 128);
            EXPECT_EQ(v.g + v.b, 0);
            solidAlong = std::max(solidAlong, along);
            solidAcross = std::max(solidAcross, across);
        }
    }
    EXPECT_NEAR(solidAlong, pose.size.width() / 2 - 0.5, 1e-3);
    EXPECT_NEAR(solidAcross, pose.size.height() / 2 - 0.5, 1e-3);
    EXPECT_NEAR(clearAlong, pose.size.width() / 2 + 0.5, 1e-3);
    EXPECT_NEAR(clearAcross, pose.size.height() / 2 + 0.5, 1e-3);
}

}  // namespace
